/*
 * Builds the pictures from rows of text, one character to a pixel. Each function makes its picture
 * on the first call and hands out the same record on every later one, so callers can keep the
 * reference and must not free it.
 */
#include "document/EditorImages.h"

#include "ui/TextImage.h"

const ImageRecord& FitImage() {
    // Static because the returned reference has to outlive the call.
    static const TextImage kImage{"#############", "#.....#.....#", "#....###....#", "#.....#.....#",
                                  "#.....#.....#", "#.#...#...#.#", "###########.#", "#.#...#...#.#",
                                  "#.....#.....#", "#.....#.....#", "#....###....#", "#.....#.....#",
                                  "#############"};
    return kImage.Record();
}

const ImageRecord& PanImage() {
    static const TextImage kImage{"......#......", ".....###.....", "....#####....", "......#......",
                                  "..#...#...#..", ".##...#...##.", "#############", ".##...#...##.",
                                  "..#...#...#..", "......#......", "....#####....", ".....###.....",
                                  "......#......"};
    return kImage.Record();
}

const ImageRecord& ZoomImage() {
    static const TextImage kImage{"...####......", "..#....#.....", ".#......#....", "#........#...",
                                  "#........#...", "#........#...", "#........#...", ".#......#....",
                                  "..#....###...", "...####.###..", "........###..", ".........###.",
                                  "..........##."};
    return kImage.Record();
}

const ImageRecord& PreviousKeyImage() {
    // The rows widen from one mark to four and shrink again, which puts the tip at the left of the
    // middle row.
    static const TextImage kImage{"...#", "..##", ".###", "####", ".###", "..##", "...#"};
    return kImage.Record();
}

const ImageRecord& NextKeyImage() {
    // Mirrors the previous-key triangle row by row; a change to one needs the same change in the
    // other.
    static const TextImage kImage{"#...", "##..", "###.", "####", "###.", "##..", "#..."};
    return kImage.Record();
}
