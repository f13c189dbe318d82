#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// A four-character chunk identifier held in file byte order: the first character is the
// lowest byte, so the four bytes of the value, low byte first, are the letters in the file.
using ChunkId = uint32_t;

constexpr ChunkId MakeChunkId(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<unsigned char>(text[0])) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

constexpr ChunkId kIdForm = MakeChunkId("FORM");
constexpr ChunkId kIdList = MakeChunkId("LIST");
constexpr ChunkId kIdCat = MakeChunkId("CAT ");
constexpr ChunkId kIdProp = MakeChunkId("PROP");

// True for the identifiers whose data begins with a four-byte type and holds chunks.
bool IsGroupId(ChunkId id);

// Result codes of the IFF layer.
constexpr int kIffOk = 0;
constexpr int kIffEndOfChunk = -2;   // the current chunk is consumed and was closed
constexpr int kIffIoError = -4;      // a write, seek or flush failed, or the stream is in error
constexpr int kIffNoGroup = -8;      // a plain chunk outside any group
constexpr int kIffSyntaxError = -9;  // truncated or malformed input, or a read past a chunk's end

// A size given to PushChunk when it is not known yet; PopChunk patches it.
constexpr int64_t kIffUnknownSize = -1;

// Every chunk begins with this header: the identifier, then the size of the data that
// follows (big-endian, not counting the pad byte after odd-sized data).
struct IffChunkHeader {
    uint8_t id[4];
    uint8_t size[4];
};
static_assert(sizeof(IffChunkHeader) == 8);

// One open chunk.
struct IffContext {
    ChunkId id;
    ChunkId type;   // a group's own type; for a plain chunk the type of its group
    int64_t size;   // data size as in the file (0 to 2^32 - 1), or kIffUnknownSize while writing
    int64_t count;  // bytes read or written inside the chunk so far; a group's type counts
};

enum class IffMode { kRead, kWrite };

// Reads and writes EA IFF 85 files over a runtime file stream: a stack of open chunks,
// the bytes read or written inside each, sizes patched when a chunk is closed, pad bytes
// after odd-sized chunks, and big-endian numbers. The stream is not owned.
//
// Reading is a depth-first walk with ParseStep. Every chunk's size is checked against what
// its group has left, and a read never goes past the end of the current chunk, so
// malformed input ends the walk with kIffSyntaxError and never reads stale bytes.
class IffHandle {
public:
    IffHandle() = default;
    // Drops the open chunks; callers Close first to patch sizes and flush.
    ~IffHandle() = default;
    IffHandle(const IffHandle&) = delete;
    IffHandle& operator=(const IffHandle&) = delete;

    // Uses the stream (binary, and seekable for writing chunks of unknown size) in mode.
    void Attach(std::FILE* stream, IffMode mode);
    // The innermost open chunk, or null. Do not keep the pointer past the next call.
    const IffContext* CurrentChunk();

    // Writing: opens a chunk with its header (and for a group, its type); the 8 header
    // bytes count in the enclosing chunks, the type in the new one too.
    int PushChunk(ChunkId type, ChunkId id, int64_t size);
    // Closes the current chunk. Writing: patches an unknown size with the count and writes
    // the pad byte after odd data. Reading: skips what is left unread of the chunk and its
    // pad byte.
    int PopChunk();
    // Writing: a zero byte when the current chunk's count is odd.
    int PadToEven();
    // Reading, one step of the walk: kIffOk with a new current chunk, kIffEndOfChunk when
    // the current chunk was consumed and has been closed, kIffNoGroup for a plain chunk
    // with no group around it, kIffSyntaxError for a truncated or malformed chunk or an
    // attempt to look for chunks inside a plain chunk.
    int ParseStep();
    // Writing: closes every open chunk (sizes patched, pads written) and flushes. Reading:
    // drops the open chunks. Detaches the stream and returns kIffIoError when anything
    // failed or the stream is in error, else the first failure of the pops, else kIffOk.
    int Close();

    // Raw bytes, records and big-endian 32-bit and 16-bit values converted to machine
    // order. kIffSyntaxError when the current chunk has fewer bytes left than asked (then
    // nothing is read) or the file ends first.
    int ReadBytes(void* buffer, size_t n);
    int ReadLongs(uint32_t* values, size_t n);
    int ReadWords(uint16_t* values, size_t n);
    int ReadRecords(void* buffer, size_t recordSize, size_t n);
    // kIffIoError when the stream refused the bytes.
    int WriteBytes(const void* buffer, size_t n);
    int WriteLongs(const uint32_t* values, size_t n);
    int WriteWords(const uint16_t* values, size_t n);

private:
    // The counts of all open chunks come from one running total: a chunk's count is the
    // bytes moved since its data began, so a read or write costs the same at any depth.
    struct OpenChunk {
        IffContext context;
        int64_t start;       // the running total where the chunk's data began
        long sizeOffset;     // file offset of the size field, for patching; -1 when unknown
    };

    int64_t CountOf(const OpenChunk& chunk) const { return moved_ - chunk.start; }
    int64_t LeftIn(const OpenChunk& chunk) const { return chunk.context.size - CountOf(chunk); }
    int ReadChunkHeader();
    int ReadRaw(void* buffer, size_t n);
    int FinishWrittenChunk(const OpenChunk& chunk);
    int PatchSize(const OpenChunk& chunk, uint32_t size);
    int SkipUnreadRest(const OpenChunk& chunk);

    IffMode mode_ = IffMode::kRead;
    std::FILE* stream_ = nullptr;
    std::vector<OpenChunk> stack_;  // innermost last
    IffContext current_{};
    int64_t moved_ = 0;             // bytes read or written through this handle since Attach
};

uint16_t ByteSwap16(uint16_t value);
uint32_t ByteSwap32(uint32_t value);
