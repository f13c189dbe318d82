#include "formats/EffectFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "formats/EffectAccess.h"
#include "formats/FileOperations.h"
#include "formats/OldEffectForm.h"

namespace {

constexpr uint32_t kHeadSize = 6;
constexpr int64_t kFirstFrameOffset = sizeof(EffectFileHead);
constexpr int64_t kFormSizeOffset = 4;
constexpr uint8_t kLockBit = 1;
constexpr uint64_t kChunkHeader = 8;   // id and size
constexpr uint64_t kGroupHeader = 12;  // id, size and type

// A chunk with its header and pad byte.
uint64_t PaddedChunk(uint64_t size) { return kChunkHeader + size + (size & 1); }

uint32_t LoadBigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

void StoreBigEndian32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

bool Seek(std::FILE* stream, int64_t offset) { return std::fseek(stream, static_cast<long>(offset), SEEK_SET) == 0; }

// The first failure of a sequence of IFF calls.
void Keep(int& code, int next) {
    if (code == kIffOk) code = next;
}

int WriteZeros(IffHandle& iff, uint64_t n) {
    static const uint8_t kZeros[4096] = {};
    for (uint64_t left = n; left > 0;) {
        const size_t batch = static_cast<size_t>(std::min<uint64_t>(left, sizeof kZeros));
        if (const int code = iff.WriteBytes(kZeros, batch); code != kIffOk) return code;
        left -= batch;
    }
    return kIffOk;
}

// A channel's content before any data is copied into it: links are -1 (no link) and sizes
// the float 1.0, stored big-endian as the particle groups store them; all else is zero.
void FillDefault(ChunkId id, std::span<uint8_t> content) {
    std::fill(content.begin(), content.end(), uint8_t{0});
    static const uint8_t kNoLink[4] = {0xff, 0xff, 0xff, 0xff};
    static const uint8_t kUnitSize[4] = {0x3f, 0x80, 0x00, 0x00};
    const uint8_t* element = id == kChannelLink ? kNoLink : id == kChannelSize ? kUnitSize : nullptr;
    if (element == nullptr) return;
    for (size_t i = 0; i + 4 <= content.size(); i += 4) std::memcpy(content.data() + i, element, 4);
}

// The rebuilt file takes the permissions of the file it replaces.
void KeepPermissions(std::FILE* from, std::FILE* to) {
    struct stat source;
    struct stat target;
    if (fstat(fileno(from), &source) != 0 || fstat(fileno(to), &target) != 0 || !S_ISREG(target.st_mode)) return;
    fchmod(fileno(to), source.st_mode & 07777);
}

bool HasChannel(const std::vector<EffectChannel>& channels, ChunkId id) {
    return std::any_of(channels.begin(), channels.end(), [id](const EffectChannel& c) { return c.id == id; });
}

}  // namespace

int WriteEffectHead(IffHandle& iff, uint32_t particleCount, LockState lock) {
    const uint8_t formatAndLock[2] = {0, static_cast<uint8_t>(lock == LockState::kLocked ? kLockBit : 0)};
    int code = iff.PushChunk(0, kChunkHead, kHeadSize);
    Keep(code, iff.WriteLongs(&particleCount, 1));
    Keep(code, iff.WriteBytes(formatAndLock, sizeof formatAndLock));
    Keep(code, iff.PopChunk());
    return code;
}

EffectFile::EffectFile() : files_(&FileOperations::System()) {}

EffectFile::~EffectFile() { CloseStream(); }

// ---- Opening ----

bool EffectFile::Open(const char* name) {
    assert(name != nullptr);
    if (!accesses_.empty()) return false;
    CloseStream();
    if (!OpenStream(name)) return false;
    Index index;
    ParseResult result = Parse(index);
    if (result == ParseResult::kOldForm) {
        // The conversion puts a new file under the name; the old stream must not outlive it.
        CloseStream();
        result = ImportOldVersion(name) && OpenStream(name) ? Parse(index) : ParseResult::kNotEffectFile;
    }
    if (result != ParseResult::kEffectForm) {
        CloseStream();
        return false;
    }
    Adopt(index);
    name_ = name;
    // Rebuilds put files beside this one even after the current folder has changed.
    std::error_code error;
    path_ = std::filesystem::absolute(name, error).string();
    if (error) path_ = name;
    return true;
}

bool EffectFile::OpenStream(const char* name) {
    mode_ = OpenMode::kReadWrite;
    stream_ = files_->Open(name, "r+b");
    if (stream_ != nullptr) return true;
    mode_ = OpenMode::kReadOnly;
    stream_ = files_->Open(name, "rb");
    if (stream_ != nullptr) return true;
    // Only a missing file is created: one that exists but cannot be opened is left alone.
    if (errno != ENOENT || !CreateEmptyFile(name)) return false;
    mode_ = OpenMode::kReadWrite;
    stream_ = files_->Open(name, "r+b");
    return stream_ != nullptr;
}

bool EffectFile::CreateEmptyFile(const char* name) const {
    std::FILE* file = files_->Open(name, "wbx");  // fails when the file appeared meanwhile
    if (file == nullptr) return false;
    IffHandle iff;
    iff.Attach(file, IffMode::kWrite);
    int code = iff.PushChunk(kFormEffect, kIdForm, kIffUnknownSize);
    Keep(code, WriteEffectHead(iff, particleCount_, LockState::kUnlocked));
    Keep(code, iff.Close());
    const bool closed = std::fclose(file) == 0;
    if (code == kIffOk && closed) return true;
    files_->Remove(name);  // ours, and incomplete
    return false;
}

void EffectFile::CloseStream() {
    if (stream_ != nullptr) std::fclose(stream_);
    stream_ = nullptr;
    name_ = "";
    path_.clear();
    frames_.clear();
    chunks_.clear();
    format_ = 0;
    lockOffset_ = 0;
    dataEnd_ = 0;
}

EffectFile::ParseResult EffectFile::Parse(Index& index) {
    if (std::fseek(stream_, 0, SEEK_END) != 0) return ParseResult::kNotEffectFile;
    index.fileSize = std::ftell(stream_);
    if (index.fileSize < 0 || !Seek(stream_, 0)) return ParseResult::kNotEffectFile;
    index.channels = channels_;
    IffHandle iff;
    iff.Attach(stream_, IffMode::kRead);
    if (iff.ParseStep() != kIffOk || iff.CurrentChunk()->id != kIdForm) return ParseResult::kNotEffectFile;
    const ChunkId type = iff.CurrentChunk()->type;
    if (type == kFormOldEffect) return ParseResult::kOldForm;
    if (type != kFormEffect || !ReadHead(iff, index)) return ParseResult::kNotEffectFile;
    if (index.format == 0) ReadFrames(iff, index);
    return ParseResult::kEffectForm;
}

// The head must come first: a file without one has no lock byte, and its frames no
// particle count.
bool EffectFile::ReadHead(IffHandle& iff, Index& index) {
    if (iff.ParseStep() != kIffOk) return false;
    const IffContext head = *iff.CurrentChunk();
    uint8_t bytes[kHeadSize];
    if (head.id != kChunkHead || head.size < kHeadSize || iff.ReadBytes(bytes, kHeadSize) != kIffOk) return false;
    index.particleCount = LoadBigEndian32(bytes);
    index.format = bytes[4];
    index.lockOffset = std::ftell(stream_) - 1;
    if (iff.PopChunk() != kIffOk) return false;
    index.dataEnd = std::ftell(stream_);
    return index.dataEnd <= index.fileSize;
}

// Frames are read until the group ends or a chunk is not a whole frame: the frames before
// it stay, and appends go right after them.
void EffectFile::ReadFrames(IffHandle& iff, Index& index) {
    while (iff.ParseStep() == kIffOk) {
        const IffContext& chunk = *iff.CurrentChunk();
        if (chunk.id != kIdForm || chunk.type != kFormFrame || !ReadFrame(iff, index)) return;
        index.dataEnd = std::ftell(stream_);
    }
}

bool EffectFile::ReadFrame(IffHandle& iff, Index& index) {
    Frame frame{index.particleCount, 0, static_cast<uint32_t>(index.chunks.size()), 0};
    const size_t channelsBefore = index.channels.size();
    for (;;) {
        const int code = iff.ParseStep();
        if (code == kIffEndOfChunk) break;
        if (code != kIffOk || !ReadFrameChunk(iff, index, frame)) {
            index.chunks.resize(frame.firstChunk);
            index.channels.resize(channelsBefore);
            return false;
        }
    }
    // The chunks' data was skipped, not read: a frame that claims more than the file
    // holds is as broken as one that fails to parse.
    if (std::ftell(stream_) > index.fileSize) {
        index.chunks.resize(frame.firstChunk);
        index.channels.resize(channelsBefore);
        return false;
    }
    index.frames.push_back(frame);
    return true;
}

bool EffectFile::ReadFrameChunk(IffHandle& iff, Index& index, Frame& frame) {
    const IffContext chunk = *iff.CurrentChunk();
    if (IsGroupId(chunk.id)) return false;
    if (chunk.id == kChunkFrameFlags) {
        if (chunk.size < 4 || iff.ReadLongs(&frame.flags, 1) != kIffOk) return false;
    } else {
        index.chunks.push_back({chunk.id, static_cast<uint32_t>(chunk.size), std::ftell(stream_)});
        ++frame.chunkCount;
        if (!HasChannel(index.channels, chunk.id)) {
            const uint32_t n = index.particleCount;
            index.channels.push_back({chunk.id, n == 0 ? 0 : static_cast<uint32_t>(chunk.size / n)});
        }
    }
    return iff.PopChunk() == kIffOk;
}

void EffectFile::Adopt(Index& index) {
    particleCount_ = index.particleCount;
    format_ = index.format;
    lockOffset_ = index.lockOffset;
    dataEnd_ = index.dataEnd;
    channels_ = std::move(index.channels);
    frames_ = std::move(index.frames);
    chunks_ = std::move(index.chunks);
    changed_ = false;
}

// The new file is written under a temporary name and moved into place only when whole;
// the original is kept as name + ".v1" and never replaces an earlier original.
bool EffectFile::ImportOldVersion(const char* name) {
    const String original = String(name) + ".v1";
    const String converted = String(name) + ".tmp";
    std::FILE* old = files_->Open(name, "rb");
    if (old == nullptr) return false;
    std::FILE* out = files_->Open(converted.Text(), "w+b");
    bool done = out != nullptr && ConvertOldEffectForm(old, out);
    std::fclose(old);
    if (out == nullptr) return false;
    done = std::fclose(out) == 0 && done;
    done = done && files_->RenameNoReplace(name, original.Text()) == 0;
    if (done && files_->Rename(converted.Text(), name) != 0) {
        files_->RenameNoReplace(original.Text(), name);
        done = false;
    }
    if (!done) {
        files_->Remove(converted.Text());
        return false;
    }
    DefineChannel(kChannelPosition, 12);
    DefineChannel(kChannelFlags, 1);
    DefineChannel(kChannelColour, 4);
    return true;
}

// ---- Channels, counts and accessors ----

void EffectFile::DefineChannel(ChunkId id, uint32_t bytesPerParticle) {
    for (EffectChannel& channel : channels_) {
        if (channel.id != id) continue;
        if (channel.bytesPerParticle != bytesPerParticle) changed_ = true;
        channel.bytesPerParticle = bytesPerParticle;
        return;
    }
    channels_.push_back({id, bytesPerParticle});
    changed_ = true;
}

bool EffectFile::SetParticleCount(uint32_t n) {
    if (n == particleCount_) return false;
    particleCount_ = n;
    changed_ = true;
    return true;
}

bool EffectFile::SetFrameCount(uint32_t n) {
    if (CheckWritable() != kEffectOk || n == FrameCount()) return false;
    if (n > FrameCount()) return AppendFrames(n - FrameCount()) == kEffectOk;
    frames_.resize(n);
    chunks_.resize(n == 0 ? 0 : frames_.back().firstChunk + frames_.back().chunkCount);
    changed_ = true;
    return true;
}

EffectAccess* EffectFile::OpenAccess(AccessKind kind) {
    if (writerOpen_ || (kind == AccessKind::kWriter && !accesses_.empty())) return nullptr;
    accesses_.push_back(std::unique_ptr<EffectAccess>(new EffectAccess(*this, kind)));
    writerOpen_ = kind == AccessKind::kWriter;
    return accesses_.back().get();
}

void EffectFile::CloseAccess(EffectAccess* access) {
    const auto found = std::find_if(accesses_.begin(), accesses_.end(),
                                    [access](const std::unique_ptr<EffectAccess>& held) { return held.get() == access; });
    if (found == accesses_.end()) return;
    if ((*found)->Kind() == AccessKind::kWriter) writerOpen_ = false;
    accesses_.erase(found);
}

// ---- Lock ----

bool EffectFile::IsLocked() {
    if (stream_ == nullptr) return false;
    if (format_ != 0) return true;
    uint8_t lock = 0;
    // A lock byte that cannot be read cannot be shown to be clear.
    if (!Seek(stream_, lockOffset_) || std::fread(&lock, 1, 1, stream_) != 1) return true;
    return (lock & kLockBit) != 0;
}

bool EffectFile::SetLocked(LockState state) {
    if (stream_ == nullptr || mode_ != OpenMode::kReadWrite || format_ != 0) return false;
    uint8_t lock = 0;
    if (!Seek(stream_, lockOffset_) || std::fread(&lock, 1, 1, stream_) != 1) return false;
    lock = state == LockState::kLocked ? lock | kLockBit : lock & ~kLockBit;
    if (!Seek(stream_, lockOffset_) || std::fwrite(&lock, 1, 1, stream_) != 1) return false;
    return std::fflush(stream_) == 0;
}

int EffectFile::CheckWritable() {
    if (stream_ == nullptr || mode_ != OpenMode::kReadWrite || IsLocked()) return kEffectRefused;
    return kEffectOk;
}

// ---- Channel transfers ----

const EffectFile::ChunkRef* EffectFile::FindChunk(uint32_t frame, ChunkId id) const {
    if (frame >= frames_.size()) return nullptr;
    const Frame& entry = frames_[frame];
    for (uint32_t i = entry.firstChunk; i < entry.firstChunk + entry.chunkCount; ++i)
        if (chunks_[i].id == id) return &chunks_[i];
    return nullptr;
}

const EffectChannel* EffectFile::FindChannel(ChunkId id) const {
    for (const EffectChannel& channel : channels_)
        if (channel.id == id) return &channel;
    return nullptr;
}

uint64_t EffectFile::TransferSize(uint32_t frame, const ChunkRef& chunk, size_t capacity) const {
    const uint64_t wanted = uint64_t{FindChannel(chunk.id)->bytesPerParticle} * frames_[frame].particleCount;
    return std::min<uint64_t>({wanted, chunk.size, capacity});
}

int EffectFile::ReadChannel(uint32_t frame, ChunkId id, std::span<uint8_t> buffer) {
    const ChunkRef* chunk = FindChunk(frame, id);
    if (stream_ == nullptr || chunk == nullptr || FindChannel(id) == nullptr) return kEffectRefused;
    const size_t n = static_cast<size_t>(TransferSize(frame, *chunk, buffer.size()));
    if (n == 0) return kEffectOk;
    if (!Seek(stream_, chunk->offset) || std::fread(buffer.data(), 1, n, stream_) != n) return kEffectIoError;
    return kEffectOk;
}

int EffectFile::WriteChannel(uint32_t frame, ChunkId id, std::span<const uint8_t> data) {
    if (const int code = CheckWritable(); code != kEffectOk) return code;
    if (frame >= FrameCount()) {
        if (const int code = AppendFrames(uint64_t{frame} + 1 - FrameCount()); code != kEffectOk) return code;
    }
    const ChunkRef* chunk = FindChunk(frame, id);
    if (chunk == nullptr || FindChannel(id) == nullptr) return kEffectRefused;
    const size_t n = static_cast<size_t>(TransferSize(frame, *chunk, data.size()));
    if (n == 0) return kEffectOk;
    // Handed to the system at once: a recording survives a crash of the host.
    if (!Seek(stream_, chunk->offset) || std::fwrite(data.data(), 1, n, stream_) != n) return kEffectIoError;
    return std::fflush(stream_) == 0 ? kEffectOk : kEffectIoError;
}

// ---- Appending frames ----

int EffectFile::AppendFrame() { return AppendFrames(1); }

int EffectFile::AppendFrames(uint64_t count) {
    if (const int code = CheckWritable(); code != kEffectOk) return code;
    // Frames appended to a file whose head or frame list no longer matches it would not
    // read back as written: bring the file in line first.
    if (changed_ && !RebuildNow(nullptr)) return kEffectRefused;
    const uint64_t frameSize = FrameSize(particleCount_);
    const uint64_t room = RoomLeft();
    if (frameSize > room || count > room / frameSize) return kEffectTooLarge;
    return WriteEmptyFrames(count, frameSize);
}

uint64_t EffectFile::RoomLeft() const {
    return dataEnd_ < kMaxEffectFileSize ? static_cast<uint64_t>(kMaxEffectFileSize - dataEnd_) : 0;
}

// A recording's frame: one write for the whole frame instead of zeros first and every
// channel over them, and the FORM size patched only once the frame stands.
int EffectFile::AppendFrameData(std::span<const EffectChannelData> data) {
    if (const int code = CheckWritable(); code != kEffectOk) return code;
    if (changed_ && !RebuildNow(nullptr)) return kEffectRefused;
    const uint64_t frameSize = FrameSize(particleCount_);
    if (frameSize > RoomLeft()) return kEffectTooLarge;
    const size_t framesBefore = frames_.size();
    const size_t chunksBefore = chunks_.size();
    BuildFrameImage(frameSize, data);
    const bool written = Seek(stream_, dataEnd_) &&
                         std::fwrite(frameImage_.data(), 1, frameImage_.size(), stream_) == frameImage_.size();
    if (!written || FinishAppend(dataEnd_ + static_cast<int64_t>(frameSize)) != kEffectOk) {
        DropFramesFrom(framesBefore, chunksBefore);
        return kEffectIoError;
    }
    return kEffectOk;
}

// The frame at the data end, laid out as WriteEmptyFrame writes it, and listed with its
// chunks: each defined channel takes the bytes given for it, up to its size.
void EffectFile::BuildFrameImage(uint64_t frameSize, std::span<const EffectChannelData> data) {
    frameImage_.assign(static_cast<size_t>(frameSize), 0);
    uint8_t* image = frameImage_.data();
    auto putId = [](uint8_t* at, ChunkId id) {
        for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(id >> (8 * i));
    };
    putId(image, kIdForm);
    StoreBigEndian32(image + 4, static_cast<uint32_t>(frameSize - kChunkHeader));
    putId(image + 8, kFormFrame);
    putId(image + 12, kChunkFrameFlags);
    StoreBigEndian32(image + 16, 4);
    frames_.push_back({particleCount_, 0, static_cast<uint32_t>(chunks_.size()), static_cast<uint32_t>(channels_.size())});
    uint64_t at = kGroupHeader + PaddedChunk(4);
    for (const EffectChannel& channel : channels_) {
        const uint64_t size = uint64_t{channel.bytesPerParticle} * particleCount_;
        putId(image + at, channel.id);
        StoreBigEndian32(image + at + 4, static_cast<uint32_t>(size));
        chunks_.push_back({channel.id, static_cast<uint32_t>(size), dataEnd_ + static_cast<int64_t>(at + kChunkHeader)});
        const auto given = std::ranges::find(data, channel.id, &EffectChannelData::id);
        if (given != data.end())
            std::memcpy(image + at + kChunkHeader, given->bytes.data(), std::min<size_t>(given->bytes.size(), size));
        at += PaddedChunk(size);
    }
}

void EffectFile::DropFramesFrom(size_t frames, size_t chunks) {
    frames_.resize(frames);
    chunks_.resize(chunks);
}

// The bytes of one frame for the channels as defined; more than kMaxEffectFileSize is
// reported as kMaxEffectFileSize + 1, so that sums and products of it cannot wrap.
uint64_t EffectFile::FrameSize(uint32_t particleCount) const {
    constexpr uint64_t kTooLarge = kMaxEffectFileSize + 1;
    uint64_t size = kGroupHeader + PaddedChunk(4);
    for (const EffectChannel& channel : channels_) {
        const uint64_t data = uint64_t{channel.bytesPerParticle} * particleCount;
        if (data > kTooLarge) return kTooLarge;
        size += PaddedChunk(data);
        if (size > kTooLarge) return kTooLarge;
    }
    return size;
}

// Either every frame is written and listed, or none is listed and the file reads as it
// did: the FORM size is patched only once the frames stand.
int EffectFile::WriteEmptyFrames(uint64_t count, uint64_t frameSize) {
    const size_t framesBefore = frames_.size();
    const size_t chunksBefore = chunks_.size();
    int code = Seek(stream_, dataEnd_) ? kIffOk : kIffIoError;
    IffHandle iff;
    iff.Attach(stream_, IffMode::kWrite);
    for (uint64_t i = 0; i < count && code == kIffOk; ++i) code = WriteEmptyFrame(iff, frameSize);
    Keep(code, iff.Close());
    const int64_t end = dataEnd_ + static_cast<int64_t>(count * frameSize);
    if (code != kIffOk || FinishAppend(end) != kEffectOk) {
        DropFramesFrom(framesBefore, chunksBefore);
        return kEffectIoError;
    }
    return kEffectOk;
}

int EffectFile::WriteEmptyFrame(IffHandle& iff, uint64_t frameSize) {
    const uint32_t flags = 0;
    frames_.push_back({particleCount_, flags, static_cast<uint32_t>(chunks_.size()),
                       static_cast<uint32_t>(channels_.size())});
    int code = iff.PushChunk(kFormFrame, kIdForm, static_cast<int64_t>(frameSize - kChunkHeader));
    Keep(code, iff.PushChunk(0, kChunkFrameFlags, 4));
    Keep(code, iff.WriteLongs(&flags, 1));
    Keep(code, iff.PopChunk());
    for (const EffectChannel& channel : channels_) {
        const uint64_t size = uint64_t{channel.bytesPerParticle} * particleCount_;
        Keep(code, iff.PushChunk(0, channel.id, static_cast<int64_t>(size)));
        chunks_.push_back({channel.id, static_cast<uint32_t>(size), std::ftell(stream_)});
        Keep(code, WriteZeros(iff, size));
        Keep(code, iff.PopChunk());
    }
    Keep(code, iff.PopChunk());
    return code;
}

int EffectFile::FinishAppend(int64_t end) {
    uint8_t formSize[4];
    StoreBigEndian32(formSize, static_cast<uint32_t>(end - 8));
    if (!Seek(stream_, kFormSizeOffset) || std::fwrite(formSize, 1, 4, stream_) != 4) return kEffectIoError;
    if (std::fflush(stream_) != 0) return kEffectIoError;
    // Whatever followed the last whole frame (a damaged frame, a chunk that is not a frame)
    // now lies inside the new frames or past them; cut it off, so that the file holds
    // exactly the frames listed.
    struct stat info;
    const int descriptor = fileno(stream_);
    if (fstat(descriptor, &info) != 0) return kEffectIoError;
    if (info.st_size > end && ftruncate(descriptor, end) != 0) return kEffectIoError;
    dataEnd_ = end;
    return kEffectOk;
}

// ---- Rebuild ----

bool EffectFile::Rebuild(RebuildProgress* progress) {
    if (IsLocked()) return false;
    if (!changed_) return true;
    EffectAccess* writer = OpenAccess(AccessKind::kWriter);
    if (writer == nullptr) return false;
    const bool done = RebuildNow(progress);
    CloseAccess(writer);
    return done;
}

// Writes the new file beside the old one and renames it over the old one, which stays
// open and untouched until then; the new stream then takes the old one's place.
bool EffectFile::RebuildNow(RebuildProgress* progress) {
    if (CheckWritable() != kEffectOk || std::ferror(stream_) != 0) return false;
    const uint64_t frameSize = FrameSize(particleCount_);
    const uint64_t room = static_cast<uint64_t>(kMaxEffectFileSize - kFirstFrameOffset);
    if (!frames_.empty() && (frameSize > room || frames_.size() > room / frameSize)) return false;

    const std::string tempPath = path_ + ".tmp";
    std::FILE* out = files_->Open(tempPath.c_str(), "w+b");
    if (out == nullptr) return false;
    KeepPermissions(stream_, out);
    if (!WriteRebuilt(out, progress) || files_->Rename(tempPath.c_str(), path_.c_str()) != 0) {
        std::fclose(out);
        files_->Remove(tempPath.c_str());
        return false;
    }
    std::fclose(stream_);
    stream_ = out;
    mode_ = OpenMode::kReadWrite;
    Index index;
    if (Parse(index) != ParseResult::kEffectForm) {
        CloseStream();
        return false;
    }
    Adopt(index);
    return true;
}

bool EffectFile::WriteRebuilt(std::FILE* out, RebuildProgress* progress) {
    IffHandle iff;
    iff.Attach(out, IffMode::kWrite);
    int code = iff.PushChunk(kFormEffect, kIdForm, kIffUnknownSize);
    Keep(code, WriteEffectHead(iff, particleCount_, LockState::kUnlocked));
    // One buffer, sized for the largest channel, serves every chunk of every frame.
    uint64_t largest = 0;
    for (const EffectChannel& channel : channels_)
        largest = std::max(largest, uint64_t{channel.bytesPerParticle} * particleCount_);
    std::vector<uint8_t> content(FrameCount() > 0 ? static_cast<size_t>(largest) : 0);
    if (progress != nullptr) progress->Start(FrameCount());
    bool copied = true;
    for (uint32_t frame = 0; frame < FrameCount() && copied && code == kIffOk; ++frame) {
        if (progress != nullptr) progress->Step(frame + 1);
        copied = WriteRebuiltFrame(iff, frame, content);
    }
    Keep(code, iff.Close());
    const bool written = copied && code == kIffOk && fsync(fileno(out)) == 0;
    if (progress != nullptr) progress->End();
    return written;
}

bool EffectFile::WriteRebuiltFrame(IffHandle& iff, uint32_t frame, std::vector<uint8_t>& content) {
    int code = iff.PushChunk(kFormFrame, kIdForm, kIffUnknownSize);
    Keep(code, iff.PushChunk(0, kChunkFrameFlags, 4));
    Keep(code, iff.WriteLongs(&frames_[frame].flags, 1));
    Keep(code, iff.PopChunk());
    for (const EffectChannel& channel : channels_) {
        const std::span<uint8_t> data(content.data(), size_t{channel.bytesPerParticle} * particleCount_);
        FillDefault(channel.id, data);
        // The old data, as much as both the old chunk and the new content hold, goes to
        // the start; the rest keeps the default.
        if (ReadChannel(frame, channel.id, data) == kEffectIoError) return false;
        Keep(code, iff.PushChunk(0, channel.id, static_cast<int64_t>(data.size())));
        Keep(code, iff.WriteBytes(data.data(), data.size()));
        Keep(code, iff.PopChunk());
    }
    Keep(code, iff.PopChunk());
    return code == kIffOk;
}
