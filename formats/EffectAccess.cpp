/*
 * Forwards transfers to the EffectFile, which does the bounds and lock checks, and answers size
 * queries from its chunk index.
 */
#include "formats/EffectAccess.h"

int EffectAccess::Read(uint32_t frame, ChunkId channel, std::span<uint8_t> buffer) {
    return file_.ReadChannel(frame, channel, buffer);
}

int EffectAccess::Write(uint32_t frame, ChunkId channel, std::span<const uint8_t> data) {
    return file_.WriteChannel(frame, channel, data);
}

int EffectAccess::AppendFrame(std::span<const EffectChannelData> channels) { return file_.AppendFrameData(channels); }

int64_t EffectAccess::ChunkSize(uint32_t frame, ChunkId channel) const {
    const EffectFile::ChunkRef* chunk = file_.FindChunk(frame, channel);
    // The 64-bit result holds any 32-bit size and keeps -1 distinct from an empty chunk's 0.
    return chunk != nullptr ? int64_t{chunk->size} : -1;
}
