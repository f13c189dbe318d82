#pragma once

#include <cstdint>

// "LW Scene Info": the host's record of the loaded scene. The host keeps it current; its
// texts live as long as the scene is loaded.
struct SceneInfo {
    static constexpr const char* kName = "LW Scene Info";

    const char* name;      // the scene's name as the host shows it
    const char* fileName;  // path of the scene file
    int32_t firstFrame;
    int32_t lastFrame;
    double framesPerSecond;
};
