#pragma once

#include <cstdint>
#include <cstdio>

// The older effect form, FORM "ZDMD": a HEAD (particle count, layout byte, one spare byte),
// then one plain "FRAM" chunk per frame. Layout 0 holds a record per particle in order;
// layout 1 (sparse) holds records with a particle index, and particles a frame does not
// list keep what the frame before gave them (zero before any frame lists them).

struct OldEffectHead {
    uint8_t particleCount[4];  // big-endian
    uint8_t layout;            // 0 dense, 1 sparse
    uint8_t spare;
};
static_assert(sizeof(OldEffectHead) == 6);

// The channels of one particle as the old form stores them, byte for byte as the new
// channels take them: position (POSN), colour (COLR), flags (FLAG).
struct OldParticleRecord {
    uint8_t position[12];
    uint8_t colour[4];
    uint8_t flags;
};
static_assert(sizeof(OldParticleRecord) == 17);

// A record of a sparse frame: the particle's index (big-endian), then its channels.
struct OldSparseRecord {
    uint8_t index[2];
    OldParticleRecord particle;
};
static_assert(sizeof(OldSparseRecord) == 19);

// Reads the old form from `old` and writes the same frames to `out` as a locked FORM
// "ZDM2" whose frames hold the channels POSN (12), FLAG (1) and COLR (4), in that order.
// A FRAM chunk whose size does not fit its layout, or any other chunk, ends the frames;
// those before it are kept. False when `old` is not the old form (no HEAD, an unknown
// layout), when a frame would not fit the new format, or when writing failed.
bool ConvertOldEffectForm(std::FILE* old, std::FILE* out);
