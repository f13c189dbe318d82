#include "engine/ObjectFileReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "formats/IffHandle.h"
#include "formats/RegularFile.h"

namespace {

constexpr ChunkId kIdLwob = MakeChunkId("LWOB");
constexpr ChunkId kIdPnts = MakeChunkId("PNTS");
constexpr ChunkId kIdPols = MakeChunkId("POLS");

// One point of a PNTS chunk: x, y and z as big-endian 32-bit floats.
struct PointRecord {
    uint8_t x[4];
    uint8_t y[4];
    uint8_t z[4];
};
static_assert(sizeof(PointRecord) == 12);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The four letters of an identifier, with anything unprintable shown as '?'.
std::string IdText(ChunkId id) {
    std::string text;
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = static_cast<char>(id >> shift & 0xff);
        text.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    }
    return text;
}

uint32_t LoadBigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

double LoadFloat(const uint8_t (&bytes)[4]) { return std::bit_cast<float>(LoadBigEndian32(bytes)); }

// Positions the reader inside the file's top FORM, which must be of type LWOB.
bool EnterObjectForm(IffHandle& iff, const char* fileName, String& error) {
    const int code = iff.ParseStep();
    if (code != kIffOk) {
        error.Format("%s: not an IFF file, or its first chunk is cut short", fileName);
        return false;
    }
    const IffContext* form = iff.CurrentChunk();
    if (form->id != kIdForm) {
        error.Format("%s: an IFF %s group, not a LightWave object", fileName, IdText(form->id).c_str());
        return false;
    }
    if (form->type != kIdLwob) {
        error.Format("%s: a FORM of type %s; only LightWave objects of type LWOB can be read", fileName,
                     IdText(form->type).c_str());
        return false;
    }
    return true;
}

// Walks the chunks of the form, skipping each, until the first one named `wanted` is current.
bool FindChunk(IffHandle& iff, ChunkId wanted, const char* fileName, String& error) {
    for (;;) {
        const int code = iff.ParseStep();
        if (code == kIffEndOfChunk) {
            error.Format("%s: the object has no %s chunk", fileName, IdText(wanted).c_str());
            return false;
        }
        if (code != kIffOk) break;
        if (iff.CurrentChunk()->id == wanted) return true;
        if (iff.PopChunk() != kIffOk) break;
    }
    error.Format("%s: damaged: a chunk is cut short or overruns its group before the %s chunk", fileName,
                 IdText(wanted).c_str());
    return false;
}

// The file opened for binary reading, with its size; null when it cannot be read as a file.
// The type is checked before any read, so a FIFO is refused rather than waited on.
FilePtr OpenObjectFile(const char* fileName, int64_t& fileSize, String& error) {
    FileRead result = FileRead::Read;
    const int descriptor = OpenRegularFile(fileName, UINT64_MAX, result);
    struct stat status {};
    FilePtr file(descriptor >= 0 && fstat(descriptor, &status) == 0 ? ::fdopen(descriptor, "rb") : nullptr);
    if (!file) {
        if (descriptor >= 0) ::close(descriptor);
        if (result == FileRead::CannotOpen || result == FileRead::Read)
            error.Format("%s: cannot be opened for reading", fileName);
        else
            error.Format("%s: not a file", fileName);
        return nullptr;
    }
    fileSize = status.st_size;
    return file;
}

// The data of the first chunk `wanted` of the file's FORM LWOB.
bool ReadFirstChunk(const char* fileName, ChunkId wanted, std::vector<uint8_t>& data, String& error) {
    int64_t fileSize = 0;
    FilePtr file = OpenObjectFile(fileName, fileSize, error);
    if (!file) return false;
    IffHandle iff;
    iff.Attach(file.get(), IffMode::kRead);
    if (!EnterObjectForm(iff, fileName, error) || !FindChunk(iff, wanted, fileName, error)) return false;

    // Checked before anything is allocated: a chunk never holds more than the file.
    const int64_t size = iff.CurrentChunk()->size;
    if (size > fileSize) {
        error.Format("%s: damaged: the %s chunk claims %lld bytes, more than the file holds", fileName,
                     IdText(wanted).c_str(), static_cast<long long>(size));
        return false;
    }
    data.resize(static_cast<size_t>(size));
    if (iff.ReadBytes(data.data(), data.size()) != kIffOk) {
        error.Format("%s: damaged: the %s chunk is cut short", fileName, IdText(wanted).c_str());
        return false;
    }
    return true;
}

bool DecodePoints(std::span<const uint8_t> data, std::vector<Vec3>& points, const char* fileName, String& error) {
    const size_t count = data.size() / sizeof(PointRecord);
    points.resize(count);
    for (size_t i = 0; i < count; ++i) {
        PointRecord record;
        std::memcpy(&record, data.data() + i * sizeof record, sizeof record);
        points[i] = {LoadFloat(record.x), LoadFloat(record.y), LoadFloat(record.z)};
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z)) {
            error.Format("%s: PNTS point %zu has a coordinate that is not a finite number", fileName, i);
            return false;
        }
    }
    return true;
}

// Moves `at` past the detail polygons that follow a polygon with a negative surface number:
// a count, then that many polygons (vertex count, indices, surface). False when they run past
// the end of the words.
bool SkipDetailPolygons(std::span<const uint16_t> words, size_t& at) {
    if (at >= words.size()) return false;
    const uint16_t details = words[at++];
    for (uint16_t k = 0; k < details; ++k) {
        if (at >= words.size() || words.size() - at < static_cast<size_t>(words[at]) + 2) return false;
        at += static_cast<size_t>(words[at]) + 2;
    }
    return true;
}

class PolygonDecoder {
public:
    PolygonDecoder(std::span<const uint16_t> words, int32_t pointCount, const char* fileName, String& error)
        : words_(words), pointCount_(pointCount), fileName_(fileName), error_(error) {}

    bool Decode(std::vector<Polygon>& polygons) {
        size_t at = 0;
        while (at < words_.size()) {
            Polygon polygon;
            if (!DecodeOne(at, polygons.size(), polygon)) return false;
            polygons.push_back(std::move(polygon));
        }
        return true;
    }

private:
    // One polygon at `at` and the detail polygons after it; `at` moves past them.
    bool DecodeOne(size_t& at, size_t number, Polygon& polygon) {
        const size_t n = words_[at];
        if (words_.size() - at < n + 2) {
            error_.Format("%s: POLS polygon %zu runs past the end of the chunk", fileName_, number);
            return false;
        }
        polygon.indices.assign(words_.begin() + static_cast<ptrdiff_t>(at + 1),
                               words_.begin() + static_cast<ptrdiff_t>(at + 1 + n));
        for (int32_t index : polygon.indices) {
            if (index >= pointCount_) {
                error_.Format("%s: POLS polygon %zu uses point %d, but the object has %d points", fileName_, number,
                              index, pointCount_);
                return false;
            }
        }
        const auto surface = static_cast<int16_t>(words_[at + 1 + n]);
        at += n + 2;
        if (surface < 0 && !SkipDetailPolygons(words_, at)) {
            error_.Format("%s: the detail polygons of POLS polygon %zu run past the end of the chunk", fileName_,
                          number);
            return false;
        }
        return true;
    }

    std::span<const uint16_t> words_;
    int32_t pointCount_;
    const char* fileName_;
    String& error_;
};

}  // namespace

bool ObjectFileReader::ReadPoints(const char* fileName, std::vector<Vec3>& points, String& error) {
    std::vector<uint8_t> data;
    if (!ReadFirstChunk(fileName, kIdPnts, data, error)) return false;
    return DecodePoints(data, points, fileName, error);
}

bool ObjectFileReader::ReadPolygons(const char* fileName, int32_t pointCount, std::vector<Polygon>& polygons,
                                    String& error) {
    std::vector<uint8_t> data;
    if (!ReadFirstChunk(fileName, kIdPols, data, error)) return false;
    if (data.size() % 2 != 0) {
        error.Format("%s: the POLS chunk has an odd size, %zu bytes, so its last word is cut short", fileName,
                     data.size());
        return false;
    }
    std::vector<uint16_t> words(data.size() / 2);
    for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(data[2 * i] << 8 | data[2 * i + 1]);
    return PolygonDecoder(words, pointCount, fileName, error).Decode(polygons);
}
