#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/formats/IffBytes.h"

// Object files spelled out byte by byte: LWOB sources for the writers, and what the
// writers are expected to produce.

inline std::string BeFloat(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return Be32(bits);
}

inline std::string PointBytes(std::initializer_list<std::array<float, 3>> points) {
    std::string bytes;
    for (const std::array<float, 3>& p : points) bytes += BeFloat(p[0]) + BeFloat(p[1]) + BeFloat(p[2]);
    return bytes;
}

// One polygon record: vertex count, indices, surface number.
inline std::string PolygonRecord(std::initializer_list<uint16_t> indices, int16_t surface = 1) {
    std::string bytes = Be16(static_cast<uint16_t>(indices.size()));
    for (uint16_t index : indices) bytes += Be16(index);
    return bytes + Be16(static_cast<uint16_t>(surface));
}

inline std::string Longs(const std::vector<uint32_t>& values) {
    std::string bytes;
    for (uint32_t v : values) bytes += Be32(v);
    return bytes;
}

inline std::string Lwob(const std::string& chunks) { return IffGroup("FORM", "LWOB", chunks); }

// A zero-terminated name padded to even length.
inline std::string PaddedName(const std::string& name) {
    std::string bytes = name + '\0';
    if (bytes.size() % 2 != 0) bytes.push_back('\0');
    return bytes;
}

inline std::string ShaderSubChunks(const std::string& shader) {
    std::string bytes = "SHDR" + Be16(static_cast<uint16_t>(shader.size() + 1)) + shader + '\0';
    if ((shader.size() + 1) % 2 != 0) bytes.push_back('\0');
    return bytes + "SDAT" + Be16(10) + std::string("ZandrlEnd\0", 10);
}

inline std::string SurfaceTemplateBytes() {
    return "COLR" + Be16(4) + std::string("\xff\xff\0\0", 4) + "TRAN" + Be16(2) + std::string(2, '\0') + "DIFF" +
           Be16(2) + std::string("\x01\0", 2) + "SPEC" + Be16(2) + std::string(2, '\0');
}

// The surface chunks of the point and segment objects.
inline std::string SurfaceNamesChunk(const std::string& surface) { return IffChunk("SRFS", PaddedName(surface)); }
inline std::string SurfaceChunk(const std::string& surface, const std::string& shader) {
    return IffChunk("SURF", PaddedName(surface) + SurfaceTemplateBytes() + ShaderSubChunks(shader));
}

// A small source object: five points, three triangles sharing them, one surface.
struct TriangleSource {
    std::string points[5] = {PointBytes({{0, 0, 0}}), PointBytes({{1, 0, 0}}), PointBytes({{0, 1, 0}}),
                             PointBytes({{1, 1, 0}}), PointBytes({{0, 2, 1}})};
    std::string surface = IffChunk("SURF", PaddedName("Default") + "COLR" + Be16(4) + std::string("\x10\x20\x30\0", 4));

    std::string Bytes() const {
        return Lwob(IffChunk("PNTS", points[0] + points[1] + points[2] + points[3] + points[4]) +
                    IffChunk("SRFS", PaddedName("Default")) +
                    IffChunk("POLS", PolygonRecord({0, 1, 2}) + PolygonRecord({1, 3, 2}) + PolygonRecord({2, 3, 4})) +
                    surface);
    }
};
