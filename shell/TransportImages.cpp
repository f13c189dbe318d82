/*
 * Draws the button pictures as rows of text, where '#' is an inked pixel and '.' lets the
 * background show. Each function builds its picture in a function-local static on the first call
 * and returns a reference to that object's record, so the reference stays valid after the call and
 * later calls build nothing. Within a picture the rows share one length, which is its width.
 */
#include "shell/TransportImages.h"

#include "ui/TextImage.h"

const ImageRecord& PlayBackwardImage() {
    static const TextImage kImage{"......##", "....####", "..######", "########", "..######", "....####", "......##"};
    return kImage.Record();
}

const ImageRecord& PauseImage() {
    static const TextImage kImage{"##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##"};
    return kImage.Record();
}

const ImageRecord& PlayForwardImage() {
    static const TextImage kImage{"##......", "####....", "######..", "########", "######..", "####....", "##......"};
    return kImage.Record();
}

// The last five rows are the first five turned by half a circle, so an edit to one arrow needs the
// same edit, reversed, in the other.
const ImageRecord& LoopOffImage() {
    static const TextImage kImage{".........#...", "..........#..", "#############", "..........#..",
                                  ".........#...", "...#.........", "..#..........", "#############",
                                  "..#..........", "...#........."};
    return kImage.Record();
}

// Keeps the 13 x 10 size of LoopOffImage, so the picture can change with the mode without changing
// size.
const ImageRecord& LoopOnImage() {
    static const TextImage kImage{"....#........", "...##........", ".##########..", "#..##......#.",
                                  "#...#.......#", "#.......#...#", ".#......##..#", "..##########.",
                                  "........##...", "........#...."};
    return kImage.Record();
}

const ImageRecord& ToStartImage() {
    static const TextImage kImage{"##......##......##", "##....####....####", "##..######..######",
                                  "##################", "##..######..######", "##....####....####",
                                  "##......##......##"};
    return kImage.Record();
}

// The transparent last column counts towards the width: 8 for the triangle, 2 of gap, 2 + 1 + 2
// for the bars and 1 more make 16. StepForwardImage is the mirror image, with that column first.
const ImageRecord& StepBackwardImage() {
    static const TextImage kImage{"......##..##.##.", "....####..##.##.", "..######..##.##.",
                                  "########..##.##.", "..######..##.##.", "....####..##.##.",
                                  "......##..##.##."};
    return kImage.Record();
}

const ImageRecord& StepForwardImage() {
    static const TextImage kImage{".##.##..##......", ".##.##..####....", ".##.##..######..",
                                  ".##.##..########", ".##.##..######..", ".##.##..####....",
                                  ".##.##..##......"};
    return kImage.Record();
}

const ImageRecord& ToEndImage() {
    static const TextImage kImage{"##......##......##", "####....####....##", "######..######..##",
                                  "##################", "######..######..##", "####....####....##",
                                  "##......##......##"};
    return kImage.Record();
}

// The path bends because its dots move two columns a row at first, from column 11 to 5, and then
// one column a row down to column 1.
const ImageRecord& SimulateImage() {
    static const TextImage kImage{"..............###.", ".............#####", ".............#####",
                                  "..............###.", "...........#......", ".........#........",
                                  ".......#..........", ".....#............", "....#.............",
                                  "...#..............", "..#...............", ".#................"};
    return kImage.Record();
}

namespace {

// The record button's disc, in the red given.
TextImage RecordDisc(uint8_t red) {
    // Green and blue stay 0, so the two record pictures share one shape and differ only in their
    // red.
    return TextImage(red, 0, 0, {"..####..", ".######.", "########", "########", "########", ".######.", "..####.."});
}

}  // namespace

const ImageRecord& RecordOffImage() {
    static const TextImage kImage = RecordDisc(0x80);
    return kImage.Record();
}

const ImageRecord& RecordOnImage() {
    static const TextImage kImage = RecordDisc(0xFF);
    return kImage.Record();
}
