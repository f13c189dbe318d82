#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/IffHandle.h"
#include "foundation/String.h"

class EffectAccess;
class FileOperations;

// Result codes of the channel transfers and of appending frames.
constexpr int kEffectOk = 0;
constexpr int kEffectIoError = -4;    // the file refused a read or a write
constexpr int kEffectRefused = -9;    // no such frame or channel, or the file may not change
constexpr int kEffectTooLarge = -10;  // the file would grow past kMaxEffectFileSize

// The largest effect file. Every offset stays within signed 32 bits, so that readers
// that seek with 32-bit offsets reach every byte and the FORM size never wraps.
constexpr int64_t kMaxEffectFileSize = 0x7fffffff;

// The channels that particle groups record, with their bytes per particle.
constexpr ChunkId kChannelPosition = MakeChunkId("POSN");     // 12: three floats
constexpr ChunkId kChannelFlags = MakeChunkId("FLAG");        // 1
constexpr ChunkId kChannelColour = MakeChunkId("COLR");       // 4: packed colour
constexpr ChunkId kChannelSize = MakeChunkId("PSIZ");         // 4: float, 1.0 by default
constexpr ChunkId kChannelLink = MakeChunkId("PLNK");         // 4: signed, -1 by default
constexpr ChunkId kChannelAge = MakeChunkId("PAGE");          // 4: float
constexpr ChunkId kChannelOrientation = MakeChunkId("ORIE");  // 16: four floats
constexpr ChunkId kChannelVelocity = MakeChunkId("VELO");     // 12: three floats

constexpr ChunkId kFormEffect = MakeChunkId("ZDM2");
constexpr ChunkId kFormOldEffect = MakeChunkId("ZDMD");
constexpr ChunkId kFormFrame = MakeChunkId("FRAM");
constexpr ChunkId kChunkHead = MakeChunkId("HEAD");
constexpr ChunkId kChunkFrameFlags = MakeChunkId("FRFL");

// The fixed start of every effect file: the FORM header, then the HEAD chunk. The frames
// (FORM "FRAM" groups) follow at offset 26.
struct EffectFileHead {
    uint8_t form[4];           // "FORM"
    uint8_t formSize[4];       // big-endian: the bytes of the file after this field
    uint8_t formType[4];       // "ZDM2"
    uint8_t head[4];           // "HEAD"
    uint8_t headSize[4];       // big-endian 6
    uint8_t particleCount[4];  // big-endian, the same for every frame
    uint8_t format;            // 0; a file of any other format is read-only to us
    uint8_t lock;              // bit 0: the data is locked
};
static_assert(sizeof(EffectFileHead) == 26);

// The header of a frame: FORM "FRAM" holding "FRFL" (the frame's flags); the channel
// chunks follow, each bytes per particle x particle count long, padded to even.
struct EffectFrameHead {
    uint8_t form[4];       // "FORM"
    uint8_t formSize[4];   // big-endian
    uint8_t formType[4];   // "FRAM"
    uint8_t flagsId[4];    // "FRFL"
    uint8_t flagsSize[4];  // big-endian 4
    uint8_t flags[4];      // big-endian; kept as read, 0 in frames we create
};
static_assert(sizeof(EffectFrameHead) == 24);

enum class AccessKind { kReader, kWriter };
enum class LockState { kUnlocked, kLocked };

struct EffectChannel {
    ChunkId id;
    uint32_t bytesPerParticle;
};

// The bytes of one channel of a frame appended whole (EffectAccess::AppendFrame); they stay
// the caller's and are copied during the call.
struct EffectChannelData {
    ChunkId id;
    std::span<const uint8_t> bytes;
};

// Writes the HEAD chunk (the particle count, format 0 and the lock bit) inside an open
// FORM "ZDM2". An IFF result code.
int WriteEffectHead(IffHandle& iff, uint32_t particleCount, LockState lock);

// What a rebuild reports while it copies frames; the caller shows progress with it.
class RebuildProgress {
public:
    virtual void Start(uint32_t frames) = 0;
    virtual void Step(uint32_t frame) = 0;  // the frame being copied, counted from 1
    virtual void End() = 0;

protected:
    ~RebuildProgress() = default;
};

// The recorded motion of one particle group: for every frame, one block of bytes per
// channel holding a fixed number of bytes for every particle, in an IFF file (FORM "ZDM2")
// that stays open while the object lives. Frames are indexed by file offset when the file
// is opened, so a frame's channel is found without walking the file; channel data is
// read and overwritten in place, stored exactly as the caller hands it over.
//
// Every transfer is bounded by the size its chunk has in the file, so a short chunk or a
// channel redefined since the file was written never reaches a neighbouring chunk.
//
// A file opened read-only, a locked file and a file of an unknown format never change:
// writes, appends, frame-count changes and rebuilds are refused.
class EffectFile {
public:
    EffectFile();
    ~EffectFile();
    EffectFile(const EffectFile&) = delete;
    EffectFile& operator=(const EffectFile&) = delete;

    // Opens the file, creating an empty one (the current particle count, no frames) only
    // when none exists; a file that exists but cannot be written opens read-only. A file
    // of the older form is converted first: the original is kept as name + ".v1" (never
    // over an existing one) and the new file is locked. False, with no file open, when
    // the file cannot be opened or is not an effect file, and while any accessor is open.
    // The channel definitions survive; the frames are those of the new file.
    bool Open(const char* name);
    // The name given to Open; empty while no file is open.
    const String& FileName() const { return name_; }

    // Adds the channel, or changes its bytes per particle; the file follows at Rebuild.
    void DefineChannel(ChunkId id, uint32_t bytesPerParticle);
    // True, and the file follows at Rebuild, when n differs from the current count.
    bool SetParticleCount(uint32_t n);
    uint32_t ParticleCount() const { return particleCount_; }

    uint32_t FrameCount() const { return static_cast<uint32_t>(frames_.size()); }
    // Growing appends empty frames to the file; shrinking drops frames from the end here
    // and from the file at the next Rebuild. True when the count changed.
    bool SetFrameCount(uint32_t n);
    // Appends one frame of zeros for every defined channel. A file whose particle count,
    // channels or frame count changed since it was written is rebuilt first, so that
    // every frame agrees with the file's head. kEffectOk, kEffectRefused (locked,
    // read-only, or the rebuild failed), kEffectTooLarge or kEffectIoError.
    int AppendFrame();

    // A new accessor, or null while a writer is open, and for a writer while any accessor
    // is open. The file owns it; hand it back with CloseAccess.
    EffectAccess* OpenAccess(AccessKind kind);
    void CloseAccess(EffectAccess* access);

    // Sets or clears the lock bit in the file. False when the file may not be written.
    bool SetLocked(LockState state);
    // The lock bit as the file holds it; a file of an unknown format is always locked.
    bool IsLocked();

    // Rewrites the file for the current particle count and channels: each frame's old
    // data is copied to the start of each channel, the rest takes the channel's default.
    // The new file is written beside the old one and renamed over it, so on failure the
    // old file stays open and whole. True when done or when nothing had changed; false
    // when locked, read-only, too large for the format, while any accessor is open, or
    // when writing or renaming failed.
    bool Rebuild(RebuildProgress* progress = nullptr);

    // Replaces the opens, renames and deletions through which the file is opened, rebuilt
    // and converted. Not owned; it must outlive the file.
    void SetFileOperations(FileOperations& operations) { files_ = &operations; }

private:
    friend class EffectAccess;

    // One channel chunk of one frame, as found in the file.
    struct ChunkRef {
        ChunkId id;
        uint32_t size;   // the chunk's data size in the file; no transfer goes past it
        int64_t offset;  // file offset of the data
    };
    struct Frame {
        uint32_t particleCount;
        uint32_t flags;
        uint32_t firstChunk;  // into chunks_
        uint32_t chunkCount;
    };
    // What parsing a file yields; it replaces the object's state only when whole.
    struct Index {
        uint32_t particleCount = 0;
        uint8_t format = 0;
        int64_t lockOffset = 0;
        int64_t dataEnd = 0;  // the end of the last whole frame: appends go here
        int64_t fileSize = 0;
        std::vector<EffectChannel> channels;
        std::vector<Frame> frames;
        std::vector<ChunkRef> chunks;
    };
    enum class ParseResult { kEffectForm, kOldForm, kNotEffectFile };
    enum class OpenMode { kReadWrite, kReadOnly };

    int ReadChannel(uint32_t frame, ChunkId id, std::span<uint8_t> buffer);
    int WriteChannel(uint32_t frame, ChunkId id, std::span<const uint8_t> data);
    const ChunkRef* FindChunk(uint32_t frame, ChunkId id) const;
    const EffectChannel* FindChannel(ChunkId id) const;
    uint64_t TransferSize(uint32_t frame, const ChunkRef& chunk, size_t capacity) const;

    bool OpenStream(const char* name);
    bool CreateEmptyFile(const char* name) const;
    void CloseStream();
    ParseResult Parse(Index& index);
    bool ReadHead(IffHandle& iff, Index& index);
    void ReadFrames(IffHandle& iff, Index& index);
    bool ReadFrame(IffHandle& iff, Index& index);
    bool ReadFrameChunk(IffHandle& iff, Index& index, Frame& frame);
    void Adopt(Index& index);
    bool ImportOldVersion(const char* name);

    int CheckWritable();
    int AppendFrames(uint64_t count);
    int AppendFrameData(std::span<const EffectChannelData> data);
    void BuildFrameImage(uint64_t frameSize, std::span<const EffectChannelData> data);
    uint64_t RoomLeft() const;
    void DropFramesFrom(size_t frames, size_t chunks);
    int WriteEmptyFrames(uint64_t count, uint64_t frameSize);
    int WriteEmptyFrame(IffHandle& iff, uint64_t frameSize);
    int FinishAppend(int64_t end);
    uint64_t FrameSize(uint32_t particleCount) const;
    bool RebuildNow(RebuildProgress* progress);
    bool WriteRebuilt(std::FILE* out, RebuildProgress* progress);
    bool WriteRebuiltFrame(IffHandle& iff, uint32_t frame, std::vector<uint8_t>& content);

    std::FILE* stream_ = nullptr;
    OpenMode mode_ = OpenMode::kReadOnly;
    String name_;
    std::string path_;  // name_ made absolute when the file opened
    std::vector<EffectChannel> channels_;  // in definition order, the order of chunks in new frames
    std::vector<Frame> frames_;            // frame i is frames_[i]
    std::vector<ChunkRef> chunks_;         // every frame's chunks, frame after frame
    uint32_t particleCount_ = 0;
    uint8_t format_ = 0;
    int64_t lockOffset_ = 0;
    int64_t dataEnd_ = 0;  // the end of the last whole frame: appends go here
    std::vector<uint8_t> frameImage_;  // a frame appended whole, as the file holds it; reused
    bool changed_ = false;  // the particle count, channels or frame count differ from the file
    std::vector<std::unique_ptr<EffectAccess>> accesses_;
    bool writerOpen_ = false;
    FileOperations* files_;
};
