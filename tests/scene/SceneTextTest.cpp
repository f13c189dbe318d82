/*
 * Runs SceneText over a table of small and very long inputs and checks the lines, the line count,
 * the position and the kinds of line end it reports. EndsRead speaks for what ReadLine has
 * consumed so far, while EndsInText already speaks for the whole text after construction.
 */
#include "scene/SceneText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinesCase {
    std::string bytes;
    std::vector<std::string> lines;
    bool cr;
    bool lf;
};

TEST(SceneText, SplitsLinesAtEveryKindOfLineEnd) {
    const LinesCase cases[] = {
        {"a\nb\n", {"a", "b"}, false, true},
        {"a\rb\r", {"a", "b"}, true, false},
        {"a\r\nb\r\n", {"a", "b"}, true, true},
        {"a\n\rb", {"a", "b"}, true, true},  // LF CR is one line end too
        {"a\n\nb", {"a", "", "b"}, false, true},
        {"a\r\r\nb", {"a", "", "b"}, true, true},
        {"no end", {"no end"}, false, false},
        {"", {}, false, false},
        {std::string(600, 'x') + "\n" + std::string(70000, 'y'), {std::string(600, 'x'), std::string(70000, 'y')},
         false, true},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}, false, true},
    };
    for (const LinesCase& c : cases) {
        // Only the first 12 bytes label a failure, since one case is over 70,000 bytes long.
        SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 12)));
        SceneText text(c.bytes);
        std::vector<std::string> lines;
        std::string_view line;
        while (text.ReadLine(line)) lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines);
        // Blank lines count too: "a\r\r\nb" is cut at CR and then at CR LF, which gives "a", ""
        // and "b", so the count is 3.
        EXPECT_EQ(text.LineNumber(), c.lines.size());
        EXPECT_EQ(text.Position(), c.bytes.size());
        EXPECT_EQ(text.EndsRead().cr, c.cr);
        EXPECT_EQ(text.EndsRead().lf, c.lf);
        EXPECT_FALSE(text.ReadLine(line));
    }
}

// The ends of the whole text are known before a line is read, as a writer needs them.
TEST(SceneText, KnowsTheLineEndsOfTheWholeText) {
    const SceneText text("a\nb\nc\r\n");
    EXPECT_TRUE(text.EndsInText().cr);
    EXPECT_TRUE(text.EndsInText().lf);
    EXPECT_FALSE(text.EndsRead().lf);
}

}  // namespace
