/*
 * One frame of a group is turned into per-channel byte buffers and handed to the effect file.
 * WriteFrame obtains an accessor, Stage fills the buffers, and these go out either as a new frame
 * or over an existing one. A channel's index in kWriteOrder also selects its buffer in staged_, so
 * table and enumeration must change together.
 */
#include "project/ParticleFrameRecorder.h"

#include <algorithm>
#include <span>

#include "engine/ParticleBuffer.h"
#include "formats/EffectAccess.h"
#include "project/ChannelBytes.h"

namespace {

// The channels in the order they are written, matching the Staged enumeration.
constexpr std::array<EffectChannel, 8> kWriteOrder{{
    {kChannelPosition, 12},
    {kChannelColour, 4},
    {kChannelFlags, 1},
    {kChannelLink, 4},
    {kChannelSize, 4},
    {kChannelAge, 4},
    {kChannelOrientation, 16},
    {kChannelVelocity, 12},
}};

// Twelve bytes, x first, as the reader's GetVec3 takes them.
void PutVec3(uint8_t* at, const Vec3& v) {
    PutFloat(at, v.x);
    PutFloat(at + 4, v.y);
    PutFloat(at + 8, v.z);
}

}  // namespace

void ParticleFrameRecorder::DefineChannels(EffectFile& file) {
    for (const EffectChannel& channel : kChannels) file.DefineChannel(channel.id, channel.bytesPerParticle);
}

int ParticleFrameRecorder::WriteFrame(EffectFile& file, uint32_t frame, const ParticleBuffer& group, double time) {
    // Tested before an accessor is opened, so this refusal has nothing to close.
    if (file.IsLocked()) return kEffectRefused;
    EffectAccess* access = file.OpenAccess(AccessKind::kReader);
    if (access == nullptr) return kEffectRefused;
    int result = kEffectOk;
    // With no particles on either side nothing is written, and the result is still kEffectOk.
    if (const uint32_t n = std::min(file.ParticleCount(), group.Count()); n > 0) {
        Stage(group, n, time);
        // The next frame of a recording is appended whole, in one write; a frame that exists
        // already is overwritten channel by channel.
        result = frame == file.FrameCount() ? AppendChannels(*access, n) : WriteChannels(*access, frame, n);
    }
    file.CloseAccess(access);
    return result;
}

// One pass over the records fills every channel; the buffers only grow or shrink when the
// group's count changed since the last frame.
void ParticleFrameRecorder::Stage(const ParticleBuffer& group, uint32_t n, double time) {
    // Sized for the whole group although only n records are filled: 500 particles recorded to a
    // file of 300 give a position buffer of 6000 bytes, of which 3600 are staged and written.
    for (size_t c = 0; c < kStagedCount; ++c)
        staged_[c].resize(size_t{kWriteOrder[c].bytesPerParticle} * group.Count());
    const std::span<const ParticleRecord> records = group.Records();
    const std::span<const ParticleDetails> details = group.Details();
    const auto linkLimit = static_cast<int64_t>(group.Count());
    for (uint32_t i = 0; i < n; ++i) {
        const ParticleRecord& r = records[i];
        const bool born = !IsNoTime(r.birthTime);
        PutVec3(&staged_[kPosition][i * 12], r.position);
        PutBe32(&staged_[kColour][i * 4], r.finalColor);
        staged_[kFlags][i] = static_cast<uint8_t>((born ? kFlagBorn : 0) | (IsNoTime(r.deathTime) ? 0 : kFlagDies));
        // Checked against the group's count, not n, so a link past the file's last particle is
        // still stored; the reader turns it into -1.
        const bool linked = r.chainLink >= 0 && r.chainLink < linkLimit;
        PutBe32(&staged_[kLink][i * 4], static_cast<uint32_t>(linked ? r.chainLink : -1));
        PutFloat(&staged_[kSize][i * 4], details[i].size);
        // An age does not depend on when the frame is replayed: at time 3.0 a birth at 1.25 is
        // stored as 1.75. An unborn record stores kNoTime, which the reader takes as free.
        PutFloat(&staged_[kAge][i * 4], born ? time - r.birthTime : kNoTime);
        const Quaternion& turn = details[i].orientation;
        uint8_t* orientation = &staged_[kOrientation][i * 16];
        PutFloat(orientation, turn.w);
        PutFloat(orientation + 4, turn.x);
        PutFloat(orientation + 8, turn.y);
        PutFloat(orientation + 12, turn.z);
        PutVec3(&staged_[kVelocity][i * 12], r.velocity);
    }
}

// A view into staged_, valid until Stage next resizes that buffer.
std::span<const uint8_t> ParticleFrameRecorder::StagedBytes(size_t channel, uint32_t n) const {
    return {staged_[channel].data(), size_t{kWriteOrder[channel].bytesPerParticle} * n};
}

int ParticleFrameRecorder::WriteChannels(EffectAccess& access, uint32_t frame, uint32_t n) {
    // Stops at the first failure; the channels before it have already been written by then.
    for (size_t c = 0; c < kStagedCount; ++c)
        if (const int result = access.Write(frame, kWriteOrder[c].id, StagedBytes(c, n)); result != kEffectOk)
            return result;
    return kEffectOk;
}

int ParticleFrameRecorder::AppendChannels(EffectAccess& access, uint32_t n) {
    std::array<EffectChannelData, kStagedCount> channels;
    // The entries only refer to the staged bytes, and the whole frame goes out in one call with
    // one result.
    for (size_t c = 0; c < kStagedCount; ++c) channels[c] = {kWriteOrder[c].id, StagedBytes(c, n)};
    return access.AppendFrame(channels);
}
