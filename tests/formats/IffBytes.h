#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Expected file content spelled out byte by byte: big-endian numbers, chunks with their
// pad byte, and groups.
inline std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string Be16(uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

inline std::string Bytes(size_t n, char value) { return std::string(n, value); }

inline std::string IffChunk(const char* id, const std::string& data) {
    std::string bytes = std::string(id, 4) + Be32(static_cast<uint32_t>(data.size())) + data;
    if (data.size() % 2 != 0) bytes.push_back('\0');
    return bytes;
}

inline std::string IffGroup(const char* id, const char* type, const std::string& chunks) {
    return IffChunk(id, std::string(type, 4) + chunks);
}

// Equal content; on a difference, the first offset where the two differ, without printing
// whole files.
inline ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    auto around = [at](const std::string& bytes) {
        const size_t from = at < 16 ? 0 : at - 16;
        return ::testing::PrintToString(bytes.substr(from, 48));
    };
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at " << at << ": " << around(actual) << " vs "
                                         << around(expected);
}
