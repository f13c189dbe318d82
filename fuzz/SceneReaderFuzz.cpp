// Feeds arbitrary bytes to the scene file reader; a scene that reads is then sampled
// through every item's world motion, before, inside and after its frame range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/scene/SceneFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostScene scene;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!SceneFileReader::ReadText(text, "fuzz.lws", scene).Ok()) return 0;
    const double fps = scene.FramesPerSecond();
    const double times[] = {-1.0e6, scene.FirstFrame() / fps, 0.37, scene.LastFrame() / fps, 1.0e6};
    for (const auto& item : scene.Items())
        for (double t : times) {
            item->WorldMatrix(t);
            item->WorldPosition(t);
        }
    return 0;
}
