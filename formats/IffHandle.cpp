/*
 * Reads and writes nested IFF chunks with a stack of open chunks and one running byte total,
 * moved_. WriteBytes and ReadRaw add what they transfer to that total, and skipping adds what it
 * passes over, so a chunk's count is the total less its value where the chunk's data began.
 * Writing goes from Attach through PushChunk, the data calls and PopChunk to Close; a size unknown
 * at the push is filled in by seeking back at the pop. Reading repeats ParseStep, which opens the
 * next chunk or closes a consumed one, with PopChunk to leave a chunk early.
 */
#include "formats/IffHandle.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

namespace {

// The largest value the 32-bit size field can hold. Counts are kept in 64 bits, so a chunk that
// outgrows the field is noticed instead of wrapping.
constexpr int64_t kMaxChunkSize = std::numeric_limits<uint32_t>::max();

// Each byte is widened before its shift: a uint8_t would promote to int, and a top byte of 0x80 or
// more would reach the sign bit. The bytes 00 00 01 02 give 258.
uint32_t LoadBigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

void StoreBigEndian32(uint8_t* bytes, uint32_t value) {
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
}

// Low byte first, unlike sizes, so that the result equals the MakeChunkId constants on a machine
// of either byte order: the letters FORM give 0x4d524f46.
ChunkId LoadId(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void StoreId(uint8_t* bytes, ChunkId id) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(id >> (8 * i));
}

}  // namespace

bool IsGroupId(ChunkId id) { return id == kIdForm || id == kIdList || id == kIdCat || id == kIdProp; }

uint16_t ByteSwap16(uint16_t value) { return static_cast<uint16_t>(value << 8 | value >> 8); }

// Moves each byte to its mirrored place: 0x11223344 becomes 0x44000000 | 0x330000 | 0x2200 | 0x11,
// which is 0x44332211.
uint32_t ByteSwap32(uint32_t value) {
    return value << 24 | (value & 0xff00) << 8 | (value >> 8 & 0xff00) | value >> 24;
}

// The start of an open chunk is a value of the old total, so the stack has to be emptied whenever
// the total restarts.
void IffHandle::Attach(std::FILE* stream, IffMode mode) {
    stream_ = stream;
    mode_ = mode;
    stack_.clear();
    moved_ = 0;
}

const IffContext* IffHandle::CurrentChunk() {
    if (stack_.empty()) return nullptr;
    current_ = stack_.back().context;
    // The count in a stack entry stays 0; the real one is worked out here, so the result is a
    // snapshot that later reads and writes do not update.
    current_.count = CountOf(stack_.back());
    return &current_;
}

// ---- Writing ----

int IffHandle::PushChunk(ChunkId type, ChunkId id, int64_t size) {
    assert(stream_ != nullptr && mode_ == IffMode::kWrite);
    assert(size >= kIffUnknownSize && size <= kMaxChunkSize);
    OpenChunk chunk{{id, type, size, 0}, 0, -1};
    // Inside another chunk a plain chunk takes the type recorded there, and the type argument is
    // ignored.
    if (!IsGroupId(id) && !stack_.empty()) chunk.context.type = stack_.back().context.type;
    const long here = std::ftell(stream_);
    // The size field follows the four identifier bytes. On a stream that cannot tell its position
    // the offset stays -1, which matters only if the size has to be patched.
    if (here >= 0) chunk.sizeOffset = here + 4;

    IffChunkHeader header;
    StoreId(header.id, id);
    StoreBigEndian32(header.size, size == kIffUnknownSize ? 0xffffffffu : static_cast<uint32_t>(size));
    int code = WriteBytes(&header, sizeof header);
    // Must stand between the two writes: the header is then left out of this chunk's count and the
    // group type is included, so a group holding nothing but its type has a count of 4.
    chunk.start = moved_;
    if (IsGroupId(id)) {
        uint8_t typeBytes[4];
        StoreId(typeBytes, type);
        const int typeCode = WriteBytes(typeBytes, sizeof typeBytes);
        if (code == kIffOk) code = typeCode;
    }
    // Pushed even after a failed write, so that each PushChunk still pairs with one PopChunk.
    stack_.push_back(chunk);
    return code;
}

int IffHandle::PadToEven() {
    assert(mode_ == IffMode::kWrite && !stack_.empty());
    // This pad byte becomes part of the chunk's data and size, unlike the one written on closing:
    // a count of 5 becomes 6.
    if (CountOf(stack_.back()) % 2 == 0) return kIffOk;
    const uint8_t zero = 0;
    return WriteBytes(&zero, 1);
}

int IffHandle::PopChunk() {
    assert(stream_ != nullptr && !stack_.empty());
    const OpenChunk chunk = stack_.back();
    // The chunk must still be on the stack here, because SkipUnreadRest looks for the enclosing
    // chunk one below the top.
    const int code = mode_ == IffMode::kWrite ? FinishWrittenChunk(chunk) : SkipUnreadRest(chunk);
    // The pad byte, counted while the chunk was still open, belongs to the enclosing
    // chunks only; the popped chunk's count no longer matters.
    stack_.pop_back();
    return code;
}

int IffHandle::FinishWrittenChunk(const OpenChunk& chunk) {
    // Taken before the pad byte is written, since the stored size leaves it out: five data bytes
    // store a size of 5 and occupy six.
    const int64_t count = CountOf(chunk);
    int code = kIffOk;
    if (chunk.context.size == kIffUnknownSize) {
        code = count > kMaxChunkSize ? kIffIoError : PatchSize(chunk, static_cast<uint32_t>(count));
    }
    if (count % 2 != 0) {
        const uint8_t zero = 0;
        const int padCode = WriteBytes(&zero, 1);
        if (code == kIffOk) code = padCode;
    }
    return code;
}

// Seeks back to the size field, writes the size and returns to the end of the data.
int IffHandle::PatchSize(const OpenChunk& chunk, uint32_t size) {
    const long end = std::ftell(stream_);
    if (chunk.sizeOffset < 0 || end < 0) return kIffIoError;
    uint8_t bytes[4];
    StoreBigEndian32(bytes, size);
    if (std::fseek(stream_, chunk.sizeOffset, SEEK_SET) != 0) return kIffIoError;
    // Written directly and not through WriteBytes, because these four bytes were already counted
    // with the header.
    const bool written = std::fwrite(bytes, 1, sizeof bytes, stream_) == sizeof bytes;
    // The seek comes first in the condition, so the position is restored even when the size could
    // not be written.
    if (std::fseek(stream_, end, SEEK_SET) != 0 || !written) return kIffIoError;
    return kIffOk;
}

int IffHandle::WriteBytes(const void* buffer, size_t n) {
    assert(stream_ != nullptr && mode_ == IffMode::kWrite);
    const size_t written = n == 0 ? 0 : std::fwrite(buffer, 1, n, stream_);
    // A short write still counts the bytes the stream accepted.
    moved_ += static_cast<int64_t>(written);
    return written == n ? kIffOk : kIffIoError;
}

// Converts through a stack block of 256 values, leaving the caller's array untouched: 600 values
// go out as 256, 256 and 88.
int IffHandle::WriteLongs(const uint32_t* values, size_t n) {
    uint8_t block[1024];
    for (size_t done = 0; done < n;) {
        const size_t batch = std::min(n - done, sizeof block / 4);
        for (size_t i = 0; i < batch; ++i) StoreBigEndian32(block + 4 * i, values[done + i]);
        if (WriteBytes(block, 4 * batch) != kIffOk) return kIffIoError;
        done += batch;
    }
    return kIffOk;
}

int IffHandle::WriteWords(const uint16_t* values, size_t n) {
    uint8_t block[1024];
    for (size_t done = 0; done < n;) {
        const size_t batch = std::min(n - done, sizeof block / 2);
        for (size_t i = 0; i < batch; ++i) {
            block[2 * i] = static_cast<uint8_t>(values[done + i] >> 8);
            block[2 * i + 1] = static_cast<uint8_t>(values[done + i]);
        }
        if (WriteBytes(block, 2 * batch) != kIffOk) return kIffIoError;
        done += batch;
    }
    return kIffOk;
}

int IffHandle::Close() {
    int code = kIffOk;
    if (mode_ == IffMode::kWrite) {
        // Innermost first, so the pad bytes of inner chunks are counted before the outer sizes are
        // patched. PopChunk removes its chunk even on failure, so the loop ends.
        while (!stack_.empty()) {
            const int popCode = PopChunk();
            if (code == kIffOk) code = popCode;
        }
        if (stream_ != nullptr && std::fflush(stream_) != 0) code = kIffIoError;
    }
    // Catches earlier stream errors whose result codes the caller did not look at.
    if (stream_ != nullptr && std::ferror(stream_) != 0) code = kIffIoError;
    stack_.clear();
    stream_ = nullptr;
    moved_ = 0;
    return code;
}

// ---- Reading ----

int IffHandle::ParseStep() {
    assert(stream_ != nullptr && mode_ == IffMode::kRead);
    if (!stack_.empty()) {
        const OpenChunk& current = stack_.back();
        const int64_t left = LeftIn(current);
        if (left < 0) return kIffSyntaxError;
        if (left == 0) {
            // Closing also consumes the pad byte. A group of size 4 holds only its type, so it is
            // closed by the step after the one that opened it.
            const int code = PopChunk();
            return code == kIffOk ? kIffEndOfChunk : code;
        }
        // A caller that does not want the rest of a plain chunk has to call PopChunk before the
        // next step.
        if (!IsGroupId(current.context.id)) return kIffSyntaxError;
        // Bytes left in a group that cannot hold a chunk header are junk.
        if (left < static_cast<int64_t>(sizeof(IffChunkHeader))) return kIffSyntaxError;
    }
    // With no chunk open, the end of the file also comes back as kIffSyntaxError, as no header can
    // be read.
    return ReadChunkHeader();
}

int IffHandle::ReadChunkHeader() {
    IffChunkHeader header;
    if (ReadRaw(&header, sizeof header) != kIffOk) return kIffSyntaxError;
    OpenChunk chunk{{LoadId(header.id), 0, LoadBigEndian32(header.size), 0}, moved_, -1};
    // A chunk must fit in what its group has left; nothing bounds a top-level chunk but
    // the end of the file, which the reads find.
    if (!stack_.empty() && chunk.context.size > LeftIn(stack_.back())) return kIffSyntaxError;

    if (IsGroupId(chunk.context.id)) {
        // The new chunk is not on the stack yet, so ReadRaw checks the type only against the
        // enclosing group; this test keeps it inside the chunk itself.
        if (chunk.context.size < 4) return kIffSyntaxError;
        uint8_t type[4];
        if (ReadRaw(type, sizeof type) != kIffOk) return kIffSyntaxError;
        chunk.context.type = LoadId(type);
    } else {
        if (stack_.empty()) return kIffNoGroup;
        chunk.context.type = stack_.back().context.type;
    }
    // Pushed last, so a refused header leaves the stack as it was, though its bytes have been
    // consumed.
    stack_.push_back(chunk);
    return kIffOk;
}

// Skips the unread rest of the chunk (never backwards) and its pad byte. A pad byte that
// is missing at the end of the file or of the enclosing group is tolerated.
int IffHandle::SkipUnreadRest(const OpenChunk& chunk) {
    const int64_t rest = std::max<int64_t>(0, LeftIn(chunk));
    if (rest > 0) {
        if (std::fseek(stream_, static_cast<long>(rest), SEEK_CUR) != 0) return kIffSyntaxError;
        // Skipped bytes count as moved; otherwise the enclosing groups would seem to have more
        // left than they do.
        moved_ += rest;
    }
    if (chunk.context.size % 2 == 0) return kIffOk;
    // With fewer than two open chunks this is a top-level chunk, and no group limits the pad byte.
    const bool roomForPad = stack_.size() < 2 || LeftIn(stack_[stack_.size() - 2]) > 0;
    if (roomForPad && std::getc(stream_) != EOF) ++moved_;
    return kIffOk;
}

int IffHandle::ReadRaw(void* buffer, size_t n) {
    assert(stream_ != nullptr && mode_ == IffMode::kRead);
    if (!stack_.empty() && static_cast<uint64_t>(LeftIn(stack_.back())) < n) return kIffSyntaxError;
    const size_t got = n == 0 ? 0 : std::fread(buffer, 1, n, stream_);
    moved_ += static_cast<int64_t>(got);
    return got == n ? kIffOk : kIffSyntaxError;
}

int IffHandle::ReadBytes(void* buffer, size_t n) { return ReadRaw(buffer, n); }

int IffHandle::ReadRecords(void* buffer, size_t recordSize, size_t n) {
    // Keeps the product from wrapping: with a 32-bit size_t, 357913942 records of 12 bytes would
    // come out as 8 bytes. A record size of 0 skips the division and reads nothing.
    if (recordSize != 0 && n > std::numeric_limits<size_t>::max() / recordSize) return kIffSyntaxError;
    return ReadRaw(buffer, recordSize * n);
}

int IffHandle::ReadLongs(uint32_t* values, size_t n) {
    if (n > std::numeric_limits<size_t>::max() / 4) return kIffSyntaxError;
    // Reads straight into the caller's array and converts in place, so after a failure the array
    // may hold unconverted bytes.
    const int code = ReadRaw(values, 4 * n);
    if (code != kIffOk) return code;
    for (size_t i = 0; i < n; ++i) {
        uint8_t bytes[4];
        std::memcpy(bytes, &values[i], 4);
        values[i] = LoadBigEndian32(bytes);
    }
    return kIffOk;
}

int IffHandle::ReadWords(uint16_t* values, size_t n) {
    if (n > std::numeric_limits<size_t>::max() / 2) return kIffSyntaxError;
    const int code = ReadRaw(values, 2 * n);
    if (code != kIffOk) return code;
    for (size_t i = 0; i < n; ++i) {
        uint8_t bytes[2];
        std::memcpy(bytes, &values[i], 2);
        values[i] = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    }
    return kIffOk;
}
