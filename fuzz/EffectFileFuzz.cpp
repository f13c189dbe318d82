// Opens arbitrary bytes as an effect file and uses whatever opened: every channel of the
// first frames is read, and for small files the lock is toggled, frames are written and
// appended and the file is rebuilt for another count; a file that rebuilt must open again
// with the same frames.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formats/EffectAccess.h"
#include "formats/EffectFile.h"
#include "fuzz/FuzzInput.h"

namespace {

constexpr uint32_t kSmallCount = 4096;
constexpr uint32_t kSmallFrames = 64;

uint32_t LoadBigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// An old-form file converts into a file of its particle count, which may be huge: real
// work, but more than a short run should write for one input.
bool IsLargeOldForm(const uint8_t* data, size_t size) {
    return size >= 24 && std::memcmp(data + 8, "ZDMD", 4) == 0 && LoadBigEndian32(data + 20) > kSmallCount;
}

void ReadEverything(EffectFile& file) {
    static const ChunkId kIds[] = {kChannelPosition, kChannelFlags, kChannelColour, kChannelSize,
                                   kChannelLink,     kChannelAge,   kChannelOrientation, kChannelVelocity};
    std::vector<uint8_t> buffer(1 << 16);
    EffectAccess* reader = file.OpenAccess(AccessKind::kReader);
    for (uint32_t frame = 0; frame < file.FrameCount() && frame < kSmallFrames; ++frame)
        for (ChunkId id : kIds) reader->Read(frame, id, buffer);
    file.CloseAccess(reader);
}

void ChangeAndRebuild(EffectFile& file, const std::string& path) {
    const bool locked = file.IsLocked();
    file.SetLocked(LockState::kLocked);
    file.SetLocked(locked ? LockState::kLocked : LockState::kUnlocked);
    const std::vector<uint8_t> data(12 * size_t{kSmallCount}, 0x5a);
    EffectAccess* writer = file.OpenAccess(AccessKind::kWriter);
    writer->Write(0, kChannelFlags, data);
    writer->Write(file.FrameCount(), kChannelPosition, data);
    file.CloseAccess(writer);
    file.DefineChannel(kChannelPosition, 12);
    file.SetParticleCount(file.ParticleCount() + 1);
    if (!file.Rebuild()) return;
    EffectFile reopened;
    if (!reopened.Open(path.c_str()) || reopened.FrameCount() != file.FrameCount()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (IsLargeOldForm(data, size)) return 0;
    const InputFolder folder("effect");
    const std::string path = folder.Write("input.zdm", data, size);
    if (path.empty()) return 0;

    EffectFile file;
    if (!file.Open(path.c_str())) return 0;
    ReadEverything(file);
    if (file.ParticleCount() < kSmallCount && file.FrameCount() < kSmallFrames) ChangeAndRebuild(file, path);
    return 0;
}
