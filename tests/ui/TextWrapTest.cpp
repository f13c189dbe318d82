/*
 * Checks where the wrapping function starts each line, given a text, a pixel limit and a function
 * for character widths. No panel is needed, as a fixed width stands in for the font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/TextView.h"

namespace {

// The panel font: every character 6 pixels wide.
int32_t SixPixels(char) { return 6; }

struct WrapCase {
    const char* name;
    const char* text;
    int32_t limit;
    std::vector<uint32_t> starts;
};

TEST(TextWrapTest, LinesStartAfterNewlinesAndBreakAtTheLastBlankOrBetweenCharacters) {
    // Starts are character indices. At 60 pixels ten characters fit, so "ab cd efg hi" overflows
    // within "hi" and breaks at the blank at 9. A line takes at least one character, even at a
    // limit of 4.
    const WrapCase cases[] = {
        {"three short lines", "ab\ncd\nef", 30, {0, 3, 6}},
        {"a newline at the end starts an empty line", "ab\n", 30, {0, 3}},
        {"a line exactly at the limit stays whole", "abcde", 30, {0}},
        {"breaks at the last blank, which begins the next line", "ab cd efg hi", 60, {0, 9}},
        {"the next line is measured from its blank", "aa bb cc dd", 30, {0, 5, 8}},
        {"a word wider than the limit breaks between characters", "abcdefghijkl", 30, {0, 5, 10}},
        {"a blank that passes the limit begins the next line", "abcde fg", 30, {0, 5}},
        {"a word wider than the limit after a blank", "abc defgh", 30, {0, 3, 8}},
        {"a leading blank is no place to break", " abcdefgh", 30, {0, 5}},
        {"a character wider than the limit keeps a line of its own", "abc", 4, {0, 1, 2}},
        {"empty", "", 30, {0}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(WrapLineStarts(c.text, c.limit, SixPixels), c.starts) << c.name;
}

}  // namespace
