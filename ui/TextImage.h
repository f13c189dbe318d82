#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "ui/ImageRecord.h"

// An image built from rows of text, '#' a black pixel (or one of the colour given) and '.' a
// transparent one, for the small pictures of buttons and handles. It owns its pixels; the
// record stays valid as long as the image lives.
class TextImage {
public:
    TextImage(std::initializer_list<const char*> rows) : TextImage(0, 0, 0, rows) {}
    TextImage(uint8_t red, uint8_t green, uint8_t blue, std::initializer_list<const char*> rows) {
        const auto width = static_cast<int32_t>(std::strlen(*rows.begin()));
        pixels_.reserve(static_cast<size_t>(width) * rows.size() * 4);
        for (const char* row : rows) {
            assert(static_cast<int32_t>(std::strlen(row)) == width && "every row is as wide as the first");
            for (const char* p = row; *p; ++p) {
                const uint8_t alpha = *p == '#' ? 255 : 0;
                pixels_.insert(pixels_.end(), {alpha, red, green, blue});
            }
        }
        record_ = {width, static_cast<int32_t>(rows.size()), pixels_.data(), ImageLayout::ARGB};
    }
    TextImage(const TextImage&) = delete;
    TextImage& operator=(const TextImage&) = delete;

    const ImageRecord& Record() const { return record_; }

private:
    std::vector<uint8_t> pixels_;
    ImageRecord record_;
};
