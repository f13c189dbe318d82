/*
 * Builds the tree's small images in memory instead of loading them. MarkImage turns rows of
 * characters into four-byte pixels, and BallImage computes a shaded disc of three-byte pixels.
 * Each object owns its bytes and an ImageRecord pointing at them. The access functions keep these
 * objects as local statics, built on the first call, so the references they return stay valid
 * after the call.
 */
#include "document/ProjectTreeImages.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// An ARGB image from rows of text: '#' black, 'o' white, 'g' green, 'r' red, '.' transparent.
class MarkImage {
public:
    // At least one row is required, since the first sets the width. The width check is an assert
    // and vanishes when NDEBUG is defined.
    MarkImage(std::initializer_list<const char*> rows) {
        const auto width = static_cast<int32_t>(std::strlen(*rows.begin()));
        for (const char* row : rows) {
            assert(static_cast<int32_t>(std::strlen(row)) == width && "every row is as wide as the first");
            for (const char* p = row; *p; ++p) Append(*p);
        }
        // Taken only after the last Append, because growth of the vector may move the pixels.
        record_ = {width, static_cast<int32_t>(rows.size()), pixels_.data(), ImageLayout::ARGB};
    }
    // A copied record would still point at the pixels of the object it was copied from.
    MarkImage(const MarkImage&) = delete;
    MarkImage& operator=(const MarkImage&) = delete;

    const ImageRecord& Record() const { return record_; }

private:
    void Append(char c) {
        switch (c) {
        case '#': pixels_.insert(pixels_.end(), {255, 0, 0, 0}); break;
        case 'o': pixels_.insert(pixels_.end(), {255, 255, 255, 255}); break;
        case 'g': pixels_.insert(pixels_.end(), {255, 0, 160, 0}); break;
        case 'r': pixels_.insert(pixels_.end(), {255, 220, 0, 0}); break;
        default: pixels_.insert(pixels_.end(), {0, 0, 0, 0}); break;
        }
    }

    std::vector<uint8_t> pixels_;
    ImageRecord record_;
};

// A ball lit from the upper left: each pixel inside the circle takes the base colour scaled
// by how near it is to the highlight. No pixel inside is pure black, which the key drops.
class BallImage {
public:
    explicit BallImage(double brightness) {
        constexpr int32_t kSize = 16;
        constexpr double kCentre = 7.5;
        constexpr double kRadius = 7.6;
        pixels_.reserve(kSize * kSize * 3);
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                // The centre 7.5 lies midway between pixels 0 and 15. Corner (0, 0) is about 10.6
                // away and stays black; (0, 7) is about 7.5 away and is inside.
                if (std::hypot(x - kCentre, y - kCentre) > kRadius) {
                    pixels_.insert(pixels_.end(), {0, 0, 0});
                    continue;
                }
                const double light = 1.0 - std::hypot(x - 5.0, y - 5.0) / 16.0;
                const auto channel = [&](double base) {
                    // The limit of 254 plus 1 keeps each channel within 1 to 255. At the highlight
                    // (5, 5) light is 1, so brightness 0.8 gives 33, 153 and 145.
                    return static_cast<uint8_t>(std::fmin(254.0, base * light * brightness) + 1.0);
                };
                pixels_.insert(pixels_.end(), {channel(40.0), channel(190.0), channel(180.0)});
            }
        }
        record_ = {kSize, kSize, pixels_.data(), ImageLayout::RGB};
    }
    BallImage(const BallImage&) = delete;
    BallImage& operator=(const BallImage&) = delete;

    const ImageRecord& Record() const { return record_; }

private:
    std::vector<uint8_t> pixels_;
    ImageRecord record_;
};

}  // namespace

const ImageRecord& ExpandBallImage(TreeState state) {
    static const BallImage kExpanded(1.3);
    static const BallImage kCollapsed(0.8);
    return state == TreeState::Expanded ? kExpanded.Record() : kCollapsed.Record();
}

const ImageRecord& ActiveMarkImage() {
    static const MarkImage kCamera{
        "...###.....",
        "..#ooo#....",
        "#########..",
        "#ooooooo#.#",
        "#ooooooo###",
        "#ooooooo#o#",
        "#ooooooo###",
        "#ooooooo#.#",
        "#########..",
    };
    return kCamera.Record();
}

const ImageRecord& OnMarkImage() {
    static const MarkImage kCheck{
        ".........g",
        "........gg",
        ".......gg.",
        "g.....gg..",
        "gg...gg...",
        ".gg.gg....",
        "..ggg.....",
        "...g......",
    };
    return kCheck.Record();
}

const ImageRecord& OffMarkImage() {
    static const MarkImage kCross{
        "rr....rr",
        ".rr..rr.",
        "..rrrr..",
        "...rr...",
        "..rrrr..",
        ".rr..rr.",
        "rr....rr",
    };
    return kCross.Record();
}
