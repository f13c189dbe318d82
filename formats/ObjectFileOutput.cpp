/*
 * Writes an IFF object file into a temporary and renames it over the target once everything has
 * succeeded. The constructor creates the temporary and attaches the IFF handle to it. Whole-chunk
 * calls are built from Begin, the data calls and End, whose results go to Keep, so nothing more is
 * written after a failure. Begin and End must pair up, because data goes into the innermost open
 * chunk. Finish closes, renames and reports, while the destructor discards a file that never got
 * that far.
 */
#include "formats/ObjectFileOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cstdarg>
#include <cstring>

#include "formats/TemporaryFile.h"

namespace {

// The bytes are already in file order, with big-endian sizes, so the structure is written as it
// stands. Every data size in it is even, so no pad bytes are needed between the sub-chunks.
constexpr SurfaceTemplate kSurfaceTemplate = {
    {'C', 'O', 'L', 'R'}, {0, 4}, {0xff, 0xff, 0, 0}, {'T', 'R', 'A', 'N'}, {0, 2}, {0, 0},
    {'D', 'I', 'F', 'F'}, {0, 2}, {1, 0},             {'S', 'P', 'E', 'C'}, {0, 2}, {0, 0},
};

// The data of the shader sub-chunk that closes the shader's settings.
constexpr char kShaderDataEnd[] = "ZandrlEnd";
// Nine letters and the terminating zero; the even length means no pad byte has to follow.
static_assert(sizeof kShaderDataEnd == 10);

std::span<const uint8_t> AsBytes(const void* data, size_t size) { return {static_cast<const uint8_t*>(data), size}; }

}  // namespace

// Formats twice, first to measure and then to fill. The first pass uses up its argument list,
// hence the copy. A formatting error gives an empty text.
std::string MessageText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

bool HasText(const char* text) { return text != nullptr && *text != '\0'; }

// Base "out/a", part 3 and extension "lwo" give "out/a_3.lwo".
std::string PartPath(const char* basePath, int part, const char* extension) {
    return MessageText("%s_%-d.%s", basePath, part, extension);
}

int InsufficientParameters(ObjectMessages& messages) {
    messages.push_back("Error: Insufficient parameters.");
    return kObjectWriteFailed;
}

// Compares device and inode, so links and different spellings of one path match. A path that
// cannot be examined matches nothing.
bool IsSameFile(const char* a, const char* b) {
    struct stat first;
    struct stat second;
    if (stat(a, &first) != 0 || stat(b, &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

ObjectFileOutput::ObjectFileOutput(std::string path) : path_(std::move(path)), file_(nullptr) {
    const int descriptor = CreateTemporaryBeside(path_, 0666, temporary_);
    if (descriptor < 0) return;
    file_ = ::fdopen(descriptor, "wb");
    // The temporary is removed here because the destructor does nothing when file_ is null. The
    // null also marks the output as failed for the later calls and for Finish.
    if (file_ == nullptr) {
        ::close(descriptor);
        ::unlink(temporary_.c_str());
        return;
    }
    iff_.Attach(file_, IffMode::kWrite);
}

ObjectFileOutput::~ObjectFileOutput() {
    // Finish leaves file_ null, so a finished file is not touched here.
    if (file_ == nullptr) return;
    Close();
    ::unlink(temporary_.c_str());
}

bool ObjectFileOutput::Close() {
    // The handle closes first, as it still has sizes to patch and pad bytes to write. Each later
    // step stands to the left of its &&, so the file is closed whatever failed before.
    bool closed = iff_.Close() == kIffOk;
    closed = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0 && closed;
    closed = std::fclose(file_) == 0 && closed;
    file_ = nullptr;
    return closed;
}

// Nothing resets failed_, so one failure decides the outcome of Finish.
void ObjectFileOutput::Keep(int code) {
    if (code != kIffOk) failed_ = true;
}

void ObjectFileOutput::Begin(ChunkId type, ChunkId id) {
    if (file_ != nullptr && !failed_) Keep(iff_.PushChunk(type, id, kIffUnknownSize));
}

void ObjectFileOutput::End() {
    if (file_ != nullptr && !failed_) Keep(iff_.PopChunk());
}

void ObjectFileOutput::Bytes(std::span<const uint8_t> bytes) {
    if (file_ != nullptr && !failed_) Keep(iff_.WriteBytes(bytes.data(), bytes.size()));
}

void ObjectFileOutput::Words(std::span<const uint16_t> words) {
    if (file_ != nullptr && !failed_) Keep(iff_.WriteWords(words.data(), words.size()));
}

void ObjectFileOutput::Longs(std::span<const uint32_t> longs) {
    if (file_ != nullptr && !failed_) Keep(iff_.WriteLongs(longs.data(), longs.size()));
}

void ObjectFileOutput::Zeros(size_t n) {
    static const uint8_t kZeros[4096] = {};
    for (size_t left = n; left > 0;) {
        // 10000 zeros go out as 4096, 4096 and 1808.
        const size_t batch = std::min(left, sizeof kZeros);
        Bytes(AsBytes(kZeros, batch));
        left -= batch;
    }
}

void ObjectFileOutput::Chunk(ChunkId id, std::span<const uint8_t> data) {
    // The type can be 0, since PushChunk gives a plain chunk the type of the chunk around it.
    Begin(0, id);
    Bytes(data);
    End();
}

void ObjectFileOutput::WordsChunk(ChunkId id, std::span<const uint16_t> words) {
    Begin(0, id);
    Words(words);
    End();
}

void ObjectFileOutput::LongsChunk(ChunkId id, std::span<const uint32_t> longs) {
    Begin(0, id);
    Longs(longs);
    End();
}

void ObjectFileOutput::ZerosChunk(ChunkId id, size_t n) {
    Begin(0, id);
    Zeros(n);
    End();
}

void ObjectFileOutput::Name(const char* text) {
    // The terminating zero is written too, so text must not be null. "ab" takes three bytes and a
    // pad byte, which counts in the chunk's size.
    Bytes(AsBytes(text, std::strlen(text) + 1));
    if (file_ != nullptr && !failed_) Keep(iff_.PadToEven());
}

void ObjectFileOutput::Shader(const char* shaderName) {
    if (shaderName == nullptr || *shaderName == '\0') return;
    // Counts the terminating zero, so the longest name that fits has 65534 characters.
    const size_t length = std::strlen(shaderName) + 1;
    assert(length <= UINT16_MAX && "a shader name fits a 16-bit size");
    const uint16_t nameSize = static_cast<uint16_t>(length);
    const uint16_t dataSize = sizeof kShaderDataEnd;
    Bytes(AsBytes("SHDR", 4));
    Words({&nameSize, 1});
    Bytes(AsBytes(shaderName, length));
    // The pad byte is not part of nameSize: a six-letter name stores 7 and occupies eight bytes.
    if (length % 2 != 0) Bytes(AsBytes("", 1));
    Bytes(AsBytes("SDAT", 4));
    Words({&dataSize, 1});
    Bytes(AsBytes(kShaderDataEnd, sizeof kShaderDataEnd));
}

// Without a shader the data keeps its size even when odd, and the pad byte comes from End, outside
// that size. With a shader the pad byte lies inside the chunk and is counted.
void ObjectFileOutput::SurfaceCopy(std::span<const uint8_t> data, const char* shaderName) {
    Begin(0, MakeChunkId("SURF"));
    Bytes(data);
    // Sub-chunks start on even offsets.
    if (data.size() % 2 != 0 && shaderName != nullptr && *shaderName != '\0') Bytes(AsBytes("", 1));
    Shader(shaderName);
    End();
}

void ObjectFileOutput::SurfaceNames(const char* surfaceName) {
    Begin(0, MakeChunkId("SRFS"));
    Name(surfaceName);
    End();
}

void ObjectFileOutput::Surface(const char* surfaceName, const char* shaderName) {
    Begin(0, MakeChunkId("SURF"));
    // Name ends on an even count and the template adds 34 bytes, so the shader sub-chunks also
    // start on an even offset.
    Name(surfaceName);
    Bytes(AsBytes(&kSurfaceTemplate, sizeof kSurfaceTemplate));
    Shader(shaderName);
    End();
}

bool ObjectFileOutput::Finish(ObjectMessages& messages, const OutputTexts& texts) {
    bool written = file_ != nullptr && !failed_;
    if (file_ != nullptr) {
        // Close stands first so that it runs even after a failed write. The rename is reached only
        // when all writes and the closing succeeded, so a failure before it leaves any existing
        // file at the path alone.
        written = Close() && written && std::rename(temporary_.c_str(), path_.c_str()) == 0;
        if (!written) ::unlink(temporary_.c_str());
    }
    // The chosen text is used as the format, so it may take no argument other than the one path.
    messages.push_back(MessageText(written ? texts.created : texts.failed, path_.c_str()));
    return written;
}
