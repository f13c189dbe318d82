#include "formats/LwobObject.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "formats/RegularFile.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// Only a regular file is read: a FIFO would be waited on for ever.
bool LwobObject::Load(const char* path) {
    if (path == nullptr) return false;
    FileRead result = FileRead::Read;
    const int descriptor = OpenRegularFile(path, UINT64_MAX, result);
    if (descriptor < 0) return false;
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(descriptor, "rb"));
    if (file == nullptr) ::close(descriptor);
    return file != nullptr && Read(file.get());
}

bool LwobObject::Read(std::FILE* file) {
    chunks_.clear();
    points_.clear();
    polygons_.clear();
    indices_.clear();
    topLevelCount_ = 0;
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const int64_t fileSize = std::ftell(file);
    if (fileSize < 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
    IffHandle iff;
    iff.Attach(file, IffMode::kRead);
    if (iff.ParseStep() != kIffOk) return false;
    const IffContext* form = iff.CurrentChunk();
    return form->id == kIdForm && form->type == kFormLwob && ReadChunks(iff, fileSize);
}

// Every top-level chunk is read whole; the group must end cleanly.
bool LwobObject::ReadChunks(IffHandle& iff, int64_t fileSize) {
    bool sawPoints = false;
    bool sawPolygons = false;
    for (;;) {
        const int code = iff.ParseStep();
        if (code == kIffEndOfChunk) return true;
        if (code != kIffOk) return false;
        const IffContext chunk = *iff.CurrentChunk();
        // A size past the end of the file is refused before any buffer is made for it.
        if (IsGroupId(chunk.id) || chunk.size > fileSize) return false;
        Chunk& entry = chunks_.emplace_back(Chunk{chunk.id, std::vector<uint8_t>(static_cast<size_t>(chunk.size))});
        if (iff.ReadBytes(entry.data.data(), entry.data.size()) != kIffOk || iff.PopChunk() != kIffOk) return false;
        if (chunk.id == kChunkPoints) {
            if (sawPoints) return false;
            sawPoints = true;
            points_.resize(entry.data.size() / sizeof(LwobPoint));
            if (!points_.empty()) std::memcpy(points_.data(), entry.data.data(), points_.size() * sizeof(LwobPoint));
        } else if (chunk.id == kChunkPolygons) {
            if (sawPolygons || !ReadPolygons(entry.data)) return false;
            sawPolygons = true;
        }
    }
}

// Polygons before the points have no points to index and are refused with the rest.
bool LwobObject::ReadPolygons(std::span<const uint8_t> data) {
    if (data.size() % 2 != 0) return false;
    for (size_t at = 0; at < data.size();)
        if (!ReadPolygon(data, at, false)) return false;
    return true;
}

// A record is a vertex count, that many point indices and a surface number; a negative
// surface number on a top-level polygon is followed by a count of detail polygons and
// the detail polygons themselves, which have none of their own.
bool LwobObject::ReadPolygon(std::span<const uint8_t> data, size_t& at, bool isDetail) {
    const auto word = [&](uint16_t& value) {
        if (data.size() - at < 2) return false;
        value = static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
        at += 2;
        return true;
    };
    uint16_t count = 0;
    if (!word(count) || count == 0) return false;
    Polygon polygon{static_cast<uint32_t>(indices_.size()), count, 0, 0, isDetail};
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t index = 0;
        if (!word(index) || index >= points_.size()) return false;
        indices_.push_back(index);
    }
    uint16_t surface = 0;
    if (!word(surface)) return false;
    polygon.surface = static_cast<int16_t>(surface);
    if (polygon.surface < 0 && (isDetail || !word(polygon.detailCount))) return false;
    polygons_.push_back(polygon);
    if (!isDetail) ++topLevelCount_;
    for (uint16_t d = 0; d < polygon.detailCount; ++d)
        if (!ReadPolygon(data, at, true)) return false;
    return true;
}

bool CountObjectGeometry(const char* path, ObjectGeometryCount& count) {
    LwobObject object;
    if (!object.Load(path)) return false;
    count.points = static_cast<uint32_t>(object.Points().size());
    count.polygons = static_cast<uint32_t>(object.Polygons().size());
    return count.points > 0;
}
