/*
 * Holds the toolkit's arrow and knob pictures as rows of text and hands out references to their
 * image records. The pictures are function-local statics, built on the first call and shared by
 * later ones, so a caller gets the same record each time and does not own it.
 */
#include "ui/BuiltinImages.h"

#include "ui/TextImage.h"

const ImageRecord& ArrowImage(Arrow arrow) {
    // Rows run from top to bottom, and # marks the black pixels.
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
    // Reached only by a value cast from outside the enumeration; the caller still gets a usable
    // record.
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
    // A type outside the enumeration gets the all-ways picture.
    return kAllWays.Record();
}
