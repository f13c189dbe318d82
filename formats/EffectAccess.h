#pragma once

#include <cstdint>
#include <span>

#include "formats/EffectFile.h"

// Reads and writes the channels of an EffectFile; taken with OpenAccess and handed back
// with CloseAccess. The kind governs only exclusivity: both kinds read and write.
class EffectAccess {
public:
    AccessKind Kind() const { return kind_; }

    // Reads the channel of the frame into the buffer: bytes per particle x the frame's
    // particle count, but never more than the chunk holds in the file nor than the buffer
    // takes; the rest of the buffer is left alone. kEffectRefused when the frame or the
    // channel is missing, kEffectIoError when the file cannot be read.
    int Read(uint32_t frame, ChunkId channel, std::span<uint8_t> buffer);
    // Overwrites the channel of the frame in place, bounded as Read is. A frame at or past
    // the frame count first grows the file to frame + 1 frames. kEffectRefused when the
    // file is locked, read-only or of an unknown format, or the channel is missing;
    // kEffectTooLarge or kEffectIoError when growing or writing failed.
    int Write(uint32_t frame, ChunkId channel, std::span<const uint8_t> data);
    // Appends one frame holding the given bytes for the channels named (zeros past them and
    // for the channels not named), built whole and handed to the system in one write before
    // the file's size takes it in: a crash leaves the earlier frames whole and this one out.
    // Codes as Write, and as EffectFile::AppendFrame.
    int AppendFrame(std::span<const EffectChannelData> channels);
    // The size of the channel's chunk in the frame as the file holds it, or -1 when the frame
    // or the channel is missing.
    int64_t ChunkSize(uint32_t frame, ChunkId channel) const;

private:
    friend class EffectFile;  // only the file makes accessors, so that it counts them all
    EffectAccess(EffectFile& file, AccessKind kind) : file_(file), kind_(kind) {}

    EffectFile& file_;
    AccessKind kind_;
};
