// Opens arbitrary bytes as an effect file and plays its first frames back into a group of the
// file's particle count and into a smaller one, as a particle group does on playback: every
// record must come out either free or with a link that names a record of the group.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ParticleBuffer.h"
#include "formats/EffectFile.h"
#include "fuzz/FuzzInput.h"
#include "project/ParticleFrameReader.h"

namespace {

constexpr uint32_t kLargestGroup = 4096;
constexpr uint32_t kFramesRead = 16;

void PlayBack(EffectFile& file, uint32_t count) {
    ParticleBuffer group;
    if (!group.Resize(count)) return;
    ParticleFrameReader reader;
    for (uint32_t frame = 0; frame <= std::min(file.FrameCount(), kFramesRead); ++frame) {
        reader.ReadFrame(file, frame, group, 1.0, 30.0);
        for (const ParticleRecord& r : group.Records())
            if (r.chainLink < -1 || r.chainLink >= static_cast<int64_t>(count)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InputFolder folder("frames");
    const std::string path = folder.Write("input.zdm", data, size);
    if (path.empty()) return 0;
    EffectFile file;
    if (!file.Open(path.c_str())) return 0;
    const uint32_t count = std::min(file.ParticleCount(), kLargestGroup);
    PlayBack(file, std::max<uint32_t>(count, 1));
    PlayBack(file, std::max<uint32_t>(count / 2, 1));
    return 0;
}
