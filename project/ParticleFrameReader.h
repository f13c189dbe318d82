#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/EffectFile.h"

class EffectAccess;
class ParticleBuffer;
struct ParticleRecord;

// Plays a recorded frame of a group's effect file back into the group: the reading half of
// ParticleFrameRecorder, over the same eight channels. The channels are applied in the
// order they are written, so that FLAG first marks each record free or alive, PAGE then
// gives the live ones their birth time and VELO derives the previous position from the
// velocity over one frame.
//
// A channel is read only when its chunk holds exactly its bytes per particle for every
// particle of the file; a missing or odd-sized chunk (a frame past the end, a file written
// by something else) gives every record that channel's defaults instead.
class ParticleFrameReader {
public:
    // Sets the group's first n records from frame `frame`, n being the smaller of the file's
    // and the group's particle counts; the other records keep what they hold. `frameTime` is
    // the time of the frame itself, in seconds: recorded ages count back from it.
    // kEffectOk when read (a missing frame included), kEffectRefused when no accessor is
    // free; nothing changes then, nor when there is nothing to read.
    int ReadFrame(EffectFile& file, uint32_t frame, ParticleBuffer& group, double frameTime, double framesPerSecond);

private:
    // The channel's values for the first n particles, or an empty span when it cannot be read.
    std::span<const uint8_t> Load(EffectAccess& access, uint32_t frame, const EffectChannel& channel,
                                  uint32_t fileParticles, uint32_t n);
    // The first n records of the group.
    void ApplyChannels(EffectAccess& access, uint32_t frame, uint32_t fileParticles, ParticleBuffer& group, uint32_t n,
                       double frameTime, double framesPerSecond);

    std::vector<uint8_t> staged_;  // one channel at a time; grows to the largest channel once
};
