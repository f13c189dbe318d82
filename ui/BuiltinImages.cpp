#include "ui/BuiltinImages.h"

#include <cassert>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// An image built from rows of text, '#' a black pixel and '.' a transparent one.
class TextImage {
public:
    TextImage(std::initializer_list<const char*> rows) {
        const auto width = static_cast<int32_t>(std::strlen(*rows.begin()));
        pixels_.reserve(static_cast<size_t>(width) * rows.size() * 4);
        for (const char* row : rows) {
            assert(static_cast<int32_t>(std::strlen(row)) == width && "every row is as wide as the first");
            for (const char* p = row; *p; ++p) {
                const uint8_t alpha = *p == '#' ? 255 : 0;
                pixels_.insert(pixels_.end(), {alpha, 0, 0, 0});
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

}  // namespace

const ImageRecord& ArrowImage(Arrow arrow) {
    static const TextImage kLeft{".....#..", "....##..", "...###..", "..####..",
                                 "..####..", "...###..", "....##..", ".....#.."};
    static const TextImage kRight{"..#.....", "..##....", "..###...", "..####..",
                                  "..####..", "..###...", "..##....", "..#....."};
    static const TextImage kUp{"........", "........", "...##...", "..####..",
                               ".######.", "########", "........", "........"};
    static const TextImage kDown{"........", "........", "########", ".######.",
                                 "..####..", "...##...", "........", "........"};
    switch (arrow) {
    case Arrow::Left: return kLeft.Record();
    case Arrow::Right: return kRight.Record();
    case Arrow::Up: return kUp.Record();
    case Arrow::Down: return kDown.Record();
    }
    return kLeft.Record();
}

const ImageRecord& KnobImage(KnobType type) {
    static const TextImage kUpDown{"...#...", "..###..", ".#####.", "#######", ".......",
                                   ".......", "#######", ".#####.", "..###..", "...#..."};
    static const TextImage kLeftRight{"...#..#...", "..##..##..", ".###..###.", "####..####",
                                      ".###..###.", "..##..##..", "...#..#..."};
    static const TextImage kAllWays{"...#...", "..###..", ".#...#.", "##...##",
                                    ".#...#.", "..###..", "...#..."};
    switch (type) {
    case KnobType::UpDown: return kUpDown.Record();
    case KnobType::LeftRight: return kLeftRight.Record();
    case KnobType::AllWays: return kAllWays.Record();
    }
    return kAllWays.Record();
}
