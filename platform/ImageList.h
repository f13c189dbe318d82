#pragma once

#include <cstdint>

#include "platform/HostIds.h"

// "LW Image List": the images the host has loaded, with their pixels. Entries are numbered
// as the host numbers them.
struct ImageList {
    static constexpr const char* kName = "LW Image List";

    // 1: the first image, or 0 when there is none.
    HostImageId (*first)();
    // 2: the next image, or 0 after the last.
    HostImageId (*next)(HostImageId image);
    // 4: the image's name, or null (callers skip such an image).
    const char* (*name)(HostImageId image);
    // 8: width and height in pixels; 0 and 0 for an unknown image.
    void (*size)(HostImageId image, int32_t* width, int32_t* height);
    // 10: the pixel at (x, y), row 0 at the top, as red, green and blue bytes; black outside
    // the image.
    void (*rgb)(HostImageId image, int32_t x, int32_t y, uint8_t rgb[3]);
};
