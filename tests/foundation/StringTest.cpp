#include "foundation/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(String, DefaultIsEmptyWithCapacityOne) {
    String s;
    ASSERT_NE(s.Text(), nullptr);
    EXPECT_STREQ(s.Text(), "");
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_EQ(s.Capacity(), 1u);

    String fromNull(static_cast<const char*>(nullptr));
    EXPECT_STREQ(fromNull.Text(), "");
    EXPECT_EQ(fromNull.Capacity(), 1u);
}

TEST(String, AssignmentGrowsExactlyAndReusesTheBuffer) {
    String s;
    s = "abc";
    EXPECT_EQ(s.Capacity(), 4u);
    const char* buffer = s.Text();
    s = "ab";
    EXPECT_EQ(s.Text(), buffer);
    EXPECT_EQ(s.Capacity(), 4u);
    EXPECT_EQ(s.Length(), 2u);
    EXPECT_STREQ(s.Text(), "ab");

    s = "abcd";  // as long as the buffer: no room for the terminator
    EXPECT_EQ(s.Capacity(), 5u);
    EXPECT_STREQ(s.Text(), "abcd");

    s = static_cast<const char*>(nullptr);
    EXPECT_STREQ(s.Text(), "");
    EXPECT_EQ(s.Capacity(), 1u);

    String copy(String("hello"));
    EXPECT_EQ(copy.Capacity(), 6u);
}

TEST(String, AppendGrowsToTheJointLength) {
    String s("ab");
    ASSERT_EQ(s.Capacity(), 3u);
    s += "cd";
    EXPECT_STREQ(s.Text(), "abcd");
    EXPECT_EQ(s.Capacity(), 5u);
    s += String("ef");
    EXPECT_STREQ(s.Text(), "abcdef");
    EXPECT_EQ(s.Length(), 6u);
    EXPECT_EQ(s.Capacity(), 7u);
    s += String();
    EXPECT_STREQ(s.Text(), "abcdef");
}

// The two appends differ exactly when the joint text and its terminator fill the buffer.
TEST(String, AppendIntoAnExactlyFullBuffer) {
    String s;
    s.Reserve(4);
    s = "ab";
    const char* kept = s.Text();
    s += String("cd");
    EXPECT_EQ(s.Text(), kept);
    EXPECT_EQ(s.Capacity(), 5u);

    String t;
    t.Reserve(4);
    t = "ab";
    const char* old = t.Text();
    t += "cd";
    EXPECT_NE(t.Text(), old);
    EXPECT_EQ(t.Capacity(), 5u);
    EXPECT_STREQ(t.Text(), "abcd");
}

TEST(String, AppendingItsOwnTextIsSafe) {
    String s("abc");
    s += s;
    EXPECT_STREQ(s.Text(), "abcabc");
    s += s.Text() + 4;  // a pointer into its own buffer
    EXPECT_STREQ(s.Text(), "abcabcbc");
    s = s.Text() + 3;
    EXPECT_STREQ(s.Text(), "abcbc");
    s = s;
    EXPECT_STREQ(s.Text(), "abcbc");
}

TEST(String, ConcatenationLeavesOperandsAlone) {
    const String a("x");
    const String b("yz");
    EXPECT_STREQ((a + b).Text(), "xyz");
    EXPECT_STREQ((a + "w").Text(), "xw");
    EXPECT_STREQ(("v" + b).Text(), "vyz");
    EXPECT_STREQ(a.Text(), "x");
    EXPECT_STREQ(b.Text(), "yz");
}

TEST(String, ReserveThenTruncateRecomputesTheLength) {
    String s;
    char* buffer = s.Reserve(10);
    EXPECT_EQ(s.Capacity(), 11u);
    std::strcpy(buffer, "xyz");
    s.Truncate(-1);
    EXPECT_EQ(s.Length(), 3u);
    EXPECT_EQ(s.Reserve(10), buffer);
    EXPECT_STREQ(s.Text(), "xyz");

    String abc("abc");
    abc.Reserve(4);  // four characters and the terminator need a fifth byte
    EXPECT_EQ(abc.Capacity(), 5u);
    EXPECT_STREQ(abc.Text(), "abc");

    String full;
    std::memcpy(full.Reserve(3), "wxyz", 4);  // every byte written, the terminator's too
    full.Truncate(-1);
    EXPECT_EQ(full.Length(), 3u);
    EXPECT_STREQ(full.Text(), "wxy");
}

TEST(String, TruncateAndLeftClampTheirCounts) {
    String s("abcdef");
    s.Truncate(3);
    EXPECT_STREQ(s.Text(), "abc");
    s.Truncate(1000);  // past the buffer: clamped to its end
    EXPECT_LE(s.Length(), s.Capacity() - 1);

    const String abc("abc");
    EXPECT_STREQ(abc.Left(10).Text(), "abc");
    EXPECT_STREQ(abc.Left(0).Text(), "");
    EXPECT_STREQ(abc.Left(-5).Text(), "");
    EXPECT_STREQ(abc.Left(2).Text(), "ab");
    EXPECT_EQ(String().Left(3).Capacity(), 1u);
}

TEST(String, FormatReplacesTheTextWithAtLeast256Bytes) {
    String s("old");
    EXPECT_EQ(s.Format("%d-%s", 42, "x"), 0);
    EXPECT_STREQ(s.Text(), "42-x");
    EXPECT_EQ(s.Length(), 4u);
    EXPECT_EQ(s.Capacity(), 256u);
}

TEST(String, FormatGrowsForLongResultsAndReadsItsOwnText) {
    const std::string longText(1000, 'q');
    String s;
    s.Format("<%s>", longText.c_str());
    EXPECT_EQ(s.Length(), 1002u);
    EXPECT_EQ(std::string(s.Text()), "<" + longText + ">");

    s.Format("%d", 7);  // a larger buffer is kept
    EXPECT_EQ(s.Capacity(), 1003u);
    EXPECT_STREQ(s.Text(), "7");

    String path("dir");
    path.Format("%s/%s", path.Text(), "file");
    EXPECT_STREQ(path.Text(), "dir/file");
}

TEST(String, ComparisonsUseUnsignedBytesAndTheirNullRules) {
    const String a("a");
    EXPECT_EQ(a.Compare("b"), -1);
    EXPECT_EQ(String("b").Compare("a"), 1);
    EXPECT_EQ(a.Compare("a"), 0);
    EXPECT_EQ(String("\xE9").Compare("e"), 1);
    EXPECT_EQ(a.Compare(nullptr), 0);
    EXPECT_EQ(a.CompareNoCase(nullptr), 0);
    EXPECT_FALSE(a.Equals(static_cast<const char*>(nullptr)));

    const String abc("abc");
    EXPECT_EQ(abc.CompareNoCase("ABC"), 0);
    EXPECT_FALSE(abc.Equals("ABC"));
    EXPECT_TRUE(abc.Equals(String("abc")));
    EXPECT_EQ(abc.CompareNoCase("abd"), -1);
    EXPECT_EQ(String("a").CompareNoCase("B"), -1);  // ordered after folding
    EXPECT_EQ(String("Z").CompareNoCase("z"), 0);
    EXPECT_FALSE(String("ab").Equals(String("abc")));
    EXPECT_EQ(String("\xC9").CompareNoCase("\xE9"), -1);  // only ASCII letters fold
}
