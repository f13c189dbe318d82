/*
 * A recorded frame is put back into the leading records of a group. ReadFrame settles how many
 * records take part, ApplyChannels loads and applies one channel after another, and the records
 * that end up free are then reported to the group. An empty span stands for a channel that could
 * not be read and selects its defaults. All spans view the same staging buffer, so each must be
 * used up before the next Load, and later channels refine fields that earlier ones set.
 */
#include "project/ParticleFrameReader.h"

#include <algorithm>

#include "engine/ParticleBuffer.h"
#include "formats/EffectAccess.h"
#include "project/ChannelBytes.h"
#include "project/ParticleFrameRecorder.h"

namespace {

// The id must be one of the recorder's channels, as the search result is dereferenced directly.
const EffectChannel& Channel(ChunkId id) {
    const auto& channels = ParticleFrameRecorder::kChannels;
    return *std::ranges::find(channels, id, &EffectChannel::id);
}

Vec3 GetVec3(const uint8_t* at) { return {GetFloat(at), GetFloat(at + 4), GetFloat(at + 8)}; }

// Each channel's values into the records, or its defaults when `data` is empty.

void ApplyPosition(std::span<ParticleRecord> records, std::span<const uint8_t> data) {
    for (size_t i = 0; i < records.size(); ++i) {
        ParticleRecord& r = records[i];
        r.velocity = {};
        if (!data.empty()) {
            // Three four-byte floats a record, so record 2 starts at byte 24.
            r.position = GetVec3(&data[i * 12]);
            continue;
        }
        r.position = r.acceleration = r.previousPosition = {};
        // Only the frozen bit is cleared; the record's other flags survive.
        r.flags &= ~kFrozenFlag;
    }
}

void ApplyColour(std::span<ParticleRecord> records, std::span<const uint8_t> data) {
    for (size_t i = 0; i < records.size(); ++i) {
        ParticleRecord& r = records[i];
        // Only the final colour is recorded. With data present the base colour and the layers keep
        // what they hold.
        if (!data.empty()) {
            r.finalColor = GetBe32(&data[i * 4]);
            continue;
        }
        r.finalColor = r.baseColor = kFreeParticleColor;
        r.colorLayers.fill(0);
    }
}

void ApplyFlags(std::span<ParticleRecord> records, std::span<ParticleDetails> details, std::span<const uint8_t> data) {
    for (size_t i = 0; i < records.size(); ++i) {
        ParticleRecord& r = records[i];
        if (!data.empty()) {
            // Zero merely marks the record as alive until ApplyAge works out the real birth time;
            // it stays when the frame has no ages.
            r.birthTime = (data[i] & kFlagBorn) != 0 ? 0.0f : kNoTime;
            continue;
        }
        r.birthTime = r.deathTime = kNoTime;
        details[i].birthPosition = {};
    }
}

// A link names a record of the frame or nothing: a value outside 0 .. n - 1 is no link.
void ApplyLinks(std::span<ParticleRecord> records, std::span<ParticleDetails> details, std::span<const uint8_t> data) {
    const auto n = static_cast<int64_t>(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        ParticleRecord& r = records[i];
        if (!data.empty()) {
            // Read back as signed, so the recorder's word with all bits set becomes -1 again.
            const auto link = static_cast<int32_t>(GetBe32(&data[i * 4]));
            // The limit is the number of records being read, not the file's count: with 100
            // particles in the file and 60 in the group, a link to 75 becomes -1.
            r.chainLink = link >= 0 && link < n ? link : -1;
            continue;
        }
        r.chainLink = -1;
        details[i].strandParameter = 0.0f;
    }
}

void ApplySize(std::span<ParticleDetails> details, std::span<const uint8_t> data) {
    for (size_t i = 0; i < details.size(); ++i) details[i].size = data.empty() ? 1.0f : GetFloat(&data[i * 4]);
}

void ApplyAge(std::span<ParticleRecord> records, std::span<const uint8_t> data, double frameTime) {
    // Returning early keeps the birth times that ApplyFlags has just chosen.
    if (data.empty()) return;
    for (size_t i = 0; i < records.size(); ++i) {
        ParticleRecord& r = records[i];
        const float age = GetFloat(&data[i * 4]);
        // An age of no time frees the record even if its flag said it was born. Otherwise a frame
        // at 2.0 s with an age of 0.5 s gives a birth time of 1.5 s.
        if (IsNoTime(age)) r.birthTime = r.deathTime = kNoTime;
        else r.birthTime = static_cast<float>(frameTime - age);
    }
}

void ApplyOrientation(std::span<ParticleDetails> details, std::span<const uint8_t> data) {
    for (size_t i = 0; i < details.size(); ++i) {
        if (data.empty()) {
            details[i].orientation = {};
            continue;
        }
        // Four floats in the order the recorder puts them: w, x, y, z.
        const uint8_t* at = &data[i * 16];
        details[i].orientation = {GetFloat(at), GetFloat(at + 4), GetFloat(at + 8), GetFloat(at + 12)};
    }
}

void ApplyVelocity(std::span<ParticleRecord> records, std::span<const uint8_t> data, double framesPerSecond) {
    for (size_t i = 0; i < records.size(); ++i) {
        ParticleRecord& r = records[i];
        r.velocity = data.empty() ? Vec3{} : GetVec3(&data[i * 12]);
        // Needs the position already applied and a frame rate other than zero. At 24 frames a
        // second, x = 10 with a velocity of 24 gives a previous x of 9; without velocities the
        // previous position equals the current one.
        r.previousPosition = r.position - r.velocity / framesPerSecond;
    }
}

}  // namespace

int ParticleFrameReader::ReadFrame(EffectFile& file, uint32_t frame, ParticleBuffer& group, double frameTime,
                                   double framesPerSecond) {
    EffectAccess* access = file.OpenAccess(AccessKind::kReader);
    if (access == nullptr) return kEffectRefused;
    const uint32_t fileParticles = file.ParticleCount();
    // The smaller count keeps the reads inside both the file's chunks and the group's records.
    const uint32_t n = std::min(fileParticles, group.Count());
    if (n > 0) ApplyChannels(*access, frame, fileParticles, group, n, frameTime, framesPerSecond);
    file.CloseAccess(access);
    // Waits until the channels are all in, because ages can still free a record that the flags
    // left alive.
    for (uint32_t i = 0; i < n; ++i)
        if (IsFree(group.Records()[i])) group.NoteFreed(i);
    return kEffectOk;
}

void ParticleFrameReader::ApplyChannels(EffectAccess& access, uint32_t frame, uint32_t fileParticles,
                                        ParticleBuffer& group, uint32_t n, double frameTime,
                                        double framesPerSecond) {
    const std::span<ParticleRecord> records = group.Records().first(n);
    const std::span<ParticleDetails> details = group.Details().first(n);
    // Each call overwrites staged_, which is why every result goes straight into its Apply
    // function.
    const auto load = [&](ChunkId id) { return Load(access, frame, Channel(id), fileParticles, n); };
    ApplyPosition(records, load(kChannelPosition));
    ApplyColour(records, load(kChannelColour));
    ApplyFlags(records, details, load(kChannelFlags));
    ApplyLinks(records, details, load(kChannelLink));
    ApplySize(details, load(kChannelSize));
    ApplyAge(records, load(kChannelAge), frameTime);
    ApplyOrientation(details, load(kChannelOrientation));
    ApplyVelocity(records, load(kChannelVelocity), framesPerSecond);
}

std::span<const uint8_t> ParticleFrameReader::Load(EffectAccess& access, uint32_t frame, const EffectChannel& channel,
                                                   uint32_t fileParticles, uint32_t n) {
    // The chunk is checked against the whole file, not n: with 1000 particles a position chunk
    // must hold 12000 bytes, even if a group of 200 then reads just the first 2400. The product is
    // formed in 64 bits so that it cannot wrap.
    const uint64_t expected = uint64_t{channel.bytesPerParticle} * fileParticles;
    if (access.ChunkSize(frame, channel.id) != static_cast<int64_t>(expected)) return {};
    const size_t bytes = size_t{channel.bytesPerParticle} * n;
    if (staged_.size() < bytes) staged_.resize(bytes);
    // staged_ may be longer than this channel needs, left so by a wider one, so the span is cut to
    // the exact size.
    const std::span<uint8_t> data(staged_.data(), bytes);
    // A failed read is treated like a missing chunk: the channel takes its defaults and ReadFrame
    // still returns kEffectOk.
    if (access.Read(frame, channel.id, data) != kEffectOk) return {};
    return data;
}
