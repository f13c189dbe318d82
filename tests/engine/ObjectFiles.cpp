/*
 * Turns points and index lists into big-endian chunk bytes in memory, then writes such chunks into
 * a FORM on disk through IffHandle. The chunk builders need no folder, and Write keeps the order
 * it is given. A returned path is good only while its ObjectFolder lives.
 */
#include "tests/engine/ObjectFiles.h"

#include <stdlib.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

// Highest byte first: 0x0102 with size 2 shifts by 8, then 0, and appends 01 02. The size must be
// 1 to 4, since a 32-bit value cannot be shifted further.
void PutBigEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

ObjectChunk PointsChunk(const std::vector<Vec3>& points) {
    ObjectChunk chunk{MakeChunkId("PNTS"), {}};
    for (const Vec3& p : points) {
        // The bit pattern goes through an integer so that the shifts, not the host's byte order,
        // decide the layout.
        for (double c : {p.x, p.y, p.z}) PutBigEndian(chunk.data, std::bit_cast<uint32_t>(static_cast<float>(c)), 4);
    }
    return chunk;
}

ObjectChunk PolygonsChunk(const std::vector<std::vector<uint16_t>>& polygons) {
    std::vector<uint16_t> words;
    for (const std::vector<uint16_t>& polygon : polygons) {
        // A quad becomes six words: 4, its four indices, then 1.
        words.push_back(static_cast<uint16_t>(polygon.size()));
        words.insert(words.end(), polygon.begin(), polygon.end());
        words.push_back(1);
    }
    return WordsChunk(MakeChunkId("POLS"), words);
}

ObjectChunk WordsChunk(ChunkId id, const std::vector<uint16_t>& words) {
    ObjectChunk chunk{id, {}};
    for (uint16_t word : words) PutBigEndian(chunk.data, word, 2);
    return chunk;
}

// CubePolygons indexes into this order: 0 to 3 lie at z = -1, and i + 4 lies straight above i.
std::vector<Vec3> CubePoints() {
    return {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
}

// Each face runs counter-clockwise seen from outside.
std::vector<std::vector<uint16_t>> CubePolygons() {
    return {{1, 2, 6, 5}, {0, 4, 7, 3}, {3, 7, 6, 2}, {0, 1, 5, 4}, {4, 5, 6, 7}, {0, 3, 2, 1}};
}

ObjectFolder::ObjectFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "geometry-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the name is final only after this call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
}

ObjectFolder::~ObjectFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string ObjectFolder::Write(const std::string& name, const std::vector<ObjectChunk>& chunks, ChunkId type) const {
    const std::string path = Path(name);
    std::FILE* file = std::fopen(path.c_str(), "w+b");
    if (file == nullptr) throw std::runtime_error("cannot write " + path);
    IffHandle iff;
    iff.Attach(file, IffMode::kWrite);
    iff.PushChunk(type, kIdForm, kIffUnknownSize);
    for (const ObjectChunk& chunk : chunks) {
        iff.PushChunk(type, chunk.id, static_cast<int64_t>(chunk.data.size()));
        iff.WriteBytes(chunk.data.data(), chunk.data.size());
        iff.PopChunk();
    }
    const int code = iff.Close();
    // Closed before the code is tested, so a failed write does not leak the file.
    std::fclose(file);
    if (code != kIffOk) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string ObjectFolder::WriteCube(const std::string& name) const {
    // The second zero pads the five-byte terminated name to an even length.
    return Write(name, {{MakeChunkId("SRFS"), {'C', 'u', 'b', 'e', 0, 0}}, PointsChunk(CubePoints()),
                        PolygonsChunk(CubePolygons())});
}
