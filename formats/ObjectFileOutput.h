#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "formats/IffHandle.h"

// Results of the object writers.
constexpr int kObjectWriteOk = 0;
constexpr int kObjectWriteFailed = -6;

// The texts the writers report, one per file written or failed, in order; the caller shows
// them to the user.
using ObjectMessages = std::vector<std::string>;

constexpr ChunkId kFormParticleObject = MakeChunkId("ZDOM");
constexpr ChunkId kChunkPointParticles = MakeChunkId("V2PT");    // U4 per point: its particle
constexpr ChunkId kChunkPolygonParticles = MakeChunkId("P2PT");  // U4 per polygon: its particle
constexpr ChunkId kChunkElementFlags = MakeChunkId("VFLG");      // U1 per element
constexpr ChunkId kChunkPolygonOrigins = MakeChunkId("PGOS");    // per point: its polygon's first vertex

// The surface that the point and segment objects give their polygons, as LWOB surface
// sub-chunks with 16-bit sizes: colour (255, 255, 0), transparency 0, diffuse 1.0 (in
// 1/256), specularity 0.
struct SurfaceTemplate {
    uint8_t colourId[4];
    uint8_t colourSize[2];
    uint8_t colour[4];
    uint8_t transparencyId[4];
    uint8_t transparencySize[2];
    uint8_t transparency[2];
    uint8_t diffuseId[4];
    uint8_t diffuseSize[2];
    uint8_t diffuse[2];
    uint8_t specularId[4];
    uint8_t specularSize[2];
    uint8_t specular[2];
};
static_assert(sizeof(SurfaceTemplate) == 34);

// printf-style text for the message list.
std::string MessageText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True for a text that is present and not empty.
bool HasText(const char* text);

// The path of a numbered part: "<base>_<part>.<extension>".
std::string PartPath(const char* basePath, int part, const char* extension);

// "Error: Insufficient parameters." added, kObjectWriteFailed returned.
int InsufficientParameters(ObjectMessages& messages);

// True when both paths name one existing file.
bool IsSameFile(const char* a, const char* b);

// The texts a finished output adds: the file's path takes the place of %s.
struct OutputTexts {
    const char* created = "Created %s";
    const char* failed = "Could not create %s";
};

// One object or particle object file being written: a temporary beside it is created on
// construction, written through the chunk calls, and renamed over the file by Finish, which
// reports the outcome; so the file is the old one or the whole new one, and a link at its
// name is replaced rather than written through. A failed write is remembered and turns every
// later call into nothing, so writers need not check each.
class ObjectFileOutput {
public:
    explicit ObjectFileOutput(std::string path);
    // Closes and deletes the temporary of a file that was not finished, without a message.
    ~ObjectFileOutput();
    ObjectFileOutput(const ObjectFileOutput&) = delete;
    ObjectFileOutput& operator=(const ObjectFileOutput&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Opens a group or chunk of unknown size; End closes it, patching the size.
    void Begin(ChunkId type, ChunkId id);
    void End();
    void Bytes(std::span<const uint8_t> bytes);
    void Words(std::span<const uint16_t> words);
    void Longs(std::span<const uint32_t> longs);
    void Zeros(size_t n);
    // A whole chunk with the given data: bytes, big-endian words or longs, or n zero bytes.
    void Chunk(ChunkId id, std::span<const uint8_t> data);
    void WordsChunk(ChunkId id, std::span<const uint16_t> words);
    void LongsChunk(ChunkId id, std::span<const uint32_t> longs);
    void ZerosChunk(ChunkId id, size_t n);
    // A zero-terminated name, padded to even length inside the current chunk.
    void Name(const char* text);
    // The shader sub-chunks of a surface, when a shader is named: "SHDR" naming the
    // shader, then "SDAT" ending its data.
    void Shader(const char* shaderName);
    // A surface chunk copied from a source object, with the shader sub-chunks appended.
    void SurfaceCopy(std::span<const uint8_t> data, const char* shaderName);
    // The "SRFS" chunk naming the one surface, and its "SURF" chunk from the template.
    void SurfaceNames(const char* surfaceName);
    void Surface(const char* surfaceName, const char* shaderName);

    // Closes the file, puts it in place and adds texts.created or, when it could not be
    // created, any write failed or it could not be put in place, texts.failed. True on success.
    bool Finish(ObjectMessages& messages, const OutputTexts& texts = {});

private:
    void Keep(int code);
    // Closes the temporary; true when everything written reached the disk.
    bool Close();

    std::string path_;
    std::string temporary_;
    std::FILE* file_;
    IffHandle iff_;
    bool failed_ = false;
};
