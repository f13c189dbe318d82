#include "host/SceneFiles.h"

#include <fstream>

// The scene reader lives in host/scene; this is where lwhost reaches it.
std::unique_ptr<LoadedScene> LoadSceneFile(const std::string& path, const std::string& /*contentDirectory*/,
                                         std::string& error) {
    if (!std::ifstream(path)) {
        error = "cannot open scene '" + path + "'";
        return nullptr;
    }
    error = "scene '" + path + "': this lwhost is built without a scene reader";
    return nullptr;
}
