#include "project/MenuIcons.h"

#include <array>
#include <cstdlib>

namespace {

using IconPixels = std::array<uint8_t, kMenuIconSize * kMenuIconSize * 3>;

struct Rgb {
    uint8_t red, green, blue;
};

constexpr Rgb kPlusBlue{48, 96, 240};
constexpr Rgb kCrossBrown{160, 88, 32};

void Paint(IconPixels& pixels, int32_t x, int32_t y, Rgb colour) {
    uint8_t* pixel = &pixels[static_cast<size_t>((y * kMenuIconSize + x) * 3)];
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
}

// A plus of two bars four pixels thick, two pixels in from the edges.
IconPixels MakePlus() {
    IconPixels pixels{};
    for (int32_t a = 2; a < kMenuIconSize - 2; ++a) {
        for (int32_t b = 6; b < 10; ++b) {
            Paint(pixels, a, b, kPlusBlue);
            Paint(pixels, b, a, kPlusBlue);
        }
    }
    return pixels;
}

// Both diagonals, three pixels thick, two pixels in from the edges.
IconPixels MakeCross() {
    IconPixels pixels{};
    for (int32_t y = 2; y < kMenuIconSize - 2; ++y) {
        for (int32_t x = 2; x < kMenuIconSize - 2; ++x) {
            if (std::abs(x - y) <= 1 || std::abs(x + y - (kMenuIconSize - 1)) <= 1) Paint(pixels, x, y, kCrossBrown);
        }
    }
    return pixels;
}

}  // namespace

const uint8_t* PlusMenuIcon() {
    static const IconPixels plus = MakePlus();
    return plus.data();
}

const uint8_t* CrossMenuIcon() {
    static const IconPixels cross = MakeCross();
    return cross.data();
}
