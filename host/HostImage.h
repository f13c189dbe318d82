#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// An image as the host holds it: 8-bit RGB pixels, rows from the top. Decoded from PNG or
// JPEG; an alpha channel is laid over black.
struct HostImage {
    // Larger images are refused rather than allocated.
    static constexpr uint64_t kMaxPixels = uint64_t{1} << 25;
    // Far beyond any image of kMaxPixels; a larger file is refused before it is read.
    static constexpr uint64_t kMaxFileSize = uint64_t{128} << 20;

    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3 bytes

    // The decoded image, or nullopt with `error` saying what is wrong with the bytes.
    static std::optional<HostImage> Decode(std::span<const uint8_t> bytes, std::string& error);
    // The file's image named after the file (its name without folder), or nullopt with
    // `error` naming the file and the fault: also for anything but a regular file of at
    // most kMaxFileSize bytes, which is never read.
    static std::optional<HostImage> ReadFile(const std::string& path, std::string& error);
};
