#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/EffectFile.h"

class EffectAccess;
class ParticleBuffer;

// Records the particles of one group into its effect file, one frame at a time: eight
// channels per frame, every 32-bit value and every float stored big-endian (most significant
// byte first), floats single precision. The staging buffers are sized for the group's count
// and reused for every frame; only a change of the count reallocates them.
//
// Per particle: POSN position x, y, z; COLR the final colour; FLAG bit 0 set while the birth
// time is not -1, bit 1 while the death time is not -1; PLNK the chain link, or -1 when it
// names no record of the group; PSIZ the size; PAGE the age at the recording time, or -1 for
// a record never born; ORIE orientation w, x, y, z; VELO velocity x, y, z.
class ParticleFrameRecorder {
public:
    // The channels with their bytes per particle, in the order a recording group defines them
    // in its file (and so the order of the chunks in every frame the file appends).
    static constexpr std::array<EffectChannel, 8> kChannels{{
        {kChannelPosition, 12},
        {kChannelFlags, 1},
        {kChannelColour, 4},
        {kChannelSize, 4},
        {kChannelLink, 4},
        {kChannelAge, 4},
        {kChannelOrientation, 16},
        {kChannelVelocity, 12},
    }};

    // Defines the eight channels in the file; the file follows at its next Rebuild, which
    // the caller runs before recording.
    static void DefineChannels(EffectFile& file);

    // Writes the group's first n records as frame `frame` of the file, n being the smaller
    // of the file's and the group's particle counts; the file's other particles keep what
    // they hold. `time` is the Simulation time the frame was reached at, in seconds: ages
    // count from it. A frame past the file's end first appends empty frames up to it.
    //
    // kEffectOk when written, or when there is nothing to write (no records, or a file of no
    // particles); kEffectRefused when the file is locked, read-only or busy with a writer;
    // otherwise the code of the first channel write that failed.
    int WriteFrame(EffectFile& file, uint32_t frame, const ParticleBuffer& group, double time);

private:
    void Stage(const ParticleBuffer& group, uint32_t n, double time);
    std::span<const uint8_t> StagedBytes(size_t channel, uint32_t n) const;
    int WriteChannels(EffectAccess& access, uint32_t frame, uint32_t n);
    int AppendChannels(EffectAccess& access, uint32_t n);

    // One staging buffer per channel, in the order the channels are written.
    enum Staged { kPosition, kColour, kFlags, kLink, kSize, kAge, kOrientation, kVelocity, kStagedCount };
    std::array<std::vector<uint8_t>, kStagedCount> staged_;
};
