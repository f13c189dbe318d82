/*
 * Exercises a line-based text stream that writes and reads keyword lines and nested brace blocks.
 * The writing tests compare the exact bytes, including tabs, line ends and what happens when the
 * disk is full. The reading tests feed bytes in and follow the usual order of calls: NextKeyword
 * hands out the first word of a line, then a value reader or SkipLine deals with the rest of it.
 * Block depth is the state that BeginBlock, EndBlock and NextKeyword share, so many tests check
 * Depth or the keyword that comes next to show where the stream has stopped.
 */
#include "formats/ProjectFileStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/formats/FileFixtures.h"

namespace {

// Reads the sequence of keyword codes, keywords and values of a flat file, the way an
// item's reader walks its block: every keyword's value is read with ReadLine.
std::vector<std::string> ReadEntries(const std::string& bytes) {
    FilePtr file = FileWithBytes(bytes);
    ProjectFileStream stream(file.get(), StreamMode::kRead);
    std::vector<std::string> entries;
    String keyword, value;
    // Only the end of the file ends the loop. Any other code, such as that of a closing brace, is
    // recorded and reading goes on, so a test sees stray results in the list.
    for (int code = stream.NextKeyword(keyword); code != kStreamEndOfFile; code = stream.NextKeyword(keyword)) {
        if (code != kStreamOk) {
            entries.push_back("code " + std::to_string(code));
            continue;
        }
        stream.ReadLine(value);
        entries.push_back(std::string(keyword.Text()) + "=" + value.Text());
    }
    return entries;
}

}  // namespace

// The depth sets the number of tabs at the start of a line: none for the header, one inside the
// first block and two inside the nested one.
TEST(ProjectFileStream, WritesHeaderKeywordLinesAndBlocksByteForByte) {
    FilePtr file(std::tmpfile());
    {
        ProjectFileStream stream(file.get(), StreamMode::kWrite);
        EXPECT_EQ(stream.BeginChunk("ZANDRL", 2), kStreamOk);
        EXPECT_EQ(stream.WriteKeyValue("AddItem", "Project"), kStreamOk);
        EXPECT_EQ(stream.BeginBlock(), kStreamOk);
        EXPECT_EQ(stream.WriteKeyValue("Name", "\"New Project\""), kStreamOk);
        // WriteKey leaves its line open after the keyword and a space, and the next WriteLine or
        // WriteColor ends it. An empty value therefore leaves "Position " with its trailing space.
        EXPECT_EQ(stream.WriteKey("Position"), kStreamOk);
        EXPECT_EQ(stream.WriteLine(""), kStreamOk);
        EXPECT_EQ(stream.BeginBlock(), kStreamOk);
        EXPECT_EQ(stream.WriteKey("X"), kStreamOk);
        EXPECT_EQ(stream.WriteLine("C 0.000000"), kStreamOk);
        EXPECT_EQ(stream.EndBlock(), kStreamOk);
        EXPECT_EQ(stream.WriteKey("Color"), kStreamOk);
        // The lowest byte comes first: 0xff030201 is written as 1 2 3 255.
        EXPECT_EQ(WriteColor(stream, 0xff030201u), kStreamOk);
        EXPECT_EQ(stream.WriteKeyValue("AddItem", "Camera"), kStreamOk);
        EXPECT_EQ(stream.BeginBlock(), kStreamOk);
        EXPECT_EQ(stream.Depth(), 2u);
        // Destroying the stream closes both open blocks, the inner one first.
    }
    // The file can still be read after the stream is gone, since a stream given an open file does
    // not close it.
    EXPECT_EQ(FileBytes(file.get()),
              "ZANDRL 2\r\n"
              "AddItem Project\r\n"
              "{\r\n"
              "\tName \"New Project\"\r\n"
              "\tPosition \r\n"
              "\t{\r\n"
              "\t\tX C 0.000000\r\n"
              "\t}\r\n"
              "\tColor (1 2 3 255)\r\n"
              "\tAddItem Camera\r\n"
              "\t{\r\n"
              "\t}\r\n"
              "}\r\n");
}

// A carriage return and a line feed each turn into one space, so "\r\n" leaves two. Written as
// they are, they would make "Active 0" a keyword line of its own for the next reader.
TEST(ProjectFileStream, LineEndsInsideValuesCannotInjectLines) {
    FilePtr file(std::tmpfile());
    ProjectFileStream stream(file.get(), StreamMode::kWrite);
    EXPECT_EQ(stream.WriteKeyValue("Name", "\"a\r\nActive 0\nb\r\""), kStreamOk);
    EXPECT_EQ(stream.WriteLine("x\ny"), kStreamOk);
    EXPECT_EQ(stream.Close(), kStreamOk);
    EXPECT_EQ(FileBytes(file.get()), "Name \"a  Active 0 b \"\r\nx y\r\n");
}

// The refusal has its own code, distinct from an I/O error, and applies to WriteColor as well,
// which works through the stream.
TEST(ProjectFileStream, WriteCallsOnAReaderAreRefusedAndWriteNothing) {
    FilePtr file = FileWithBytes("");
    ProjectFileStream stream(file.get(), StreamMode::kRead);
    EXPECT_EQ(stream.WriteKeyValue("Name", "x"), kStreamNotWritable);
    EXPECT_EQ(stream.WriteKey("Name"), kStreamNotWritable);
    EXPECT_EQ(stream.WriteLine("x"), kStreamNotWritable);
    EXPECT_EQ(WriteColor(stream, 0), kStreamNotWritable);
    EXPECT_EQ(FileBytes(file.get()), "");
}

TEST(ProjectFileStream, WriteFailuresOnAFullDiskAreReported) {
    // This device accepts being opened and fails when bytes reach it, so an error shows up at the
    // moment a buffer is flushed.
    FilePtr full(std::fopen("/dev/full", "wb"));
    if (!full) GTEST_SKIP() << "/dev/full is not available";
    {
        ProjectFileStream attached(full.get(), StreamMode::kWrite);
        // The error appears at once here, so the header does not stay in the buffer as a plain
        // keyword does further down.
        EXPECT_EQ(attached.BeginChunk("ZANDRL", 2), kStreamIoError);
        // The failure is sticky: a later unflushed write still reports it.
        EXPECT_EQ(attached.WriteKey("Name"), kStreamIoError);
        EXPECT_EQ(attached.Close(), kStreamIoError);
    }
    // Opened by path, the stream has a file of its own. The keyword fits in the buffer and seems
    // to succeed, and only Close brings the failure to light, so a caller has to check what Close
    // returns.
    ProjectFileStream owned("/dev/full", StreamMode::kWrite);
    ASSERT_TRUE(owned.IsOpen());
    EXPECT_EQ(owned.WriteKey("Name"), kStreamOk);  // still in the buffer
    EXPECT_EQ(owned.Close(), kStreamIoError);

    // A file that could not be opened leaves an object that can still be called: the calls give an
    // I/O error.
    ProjectFileStream missing("/nonexistent-folder/project.prj", StreamMode::kWrite);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.BeginChunk("ZANDRL", 2), kStreamIoError);
    EXPECT_EQ(missing.Close(), kStreamIoError);
}

// The second argument of BeginChunk is the highest version accepted, so 1 and 2 pass and 3 is too
// new. The version read is kept even when it is refused.
TEST(ProjectFileStream, HeaderChunkChecksKeywordAndVersion) {
    struct Case {
        const char* bytes;
        int code;
        uint32_t version;
    };
    // Large numbers stop at 0x7fffffff. This matters for 2^64 + 1, which would wrap round to 1 in
    // 64 bits and pass as an old version. A minus sign gives a huge unsigned value, and a word
    // that is no number counts as 0. The keyword's case matters, and a keyword with nothing after
    // it is taken as the end of the file.
    const Case cases[] = {
        {"ZANDRL 2\r\n", kStreamOk, 2},
        {"ZANDRL 1\r\n", kStreamOk, 1},
        {"ZANDRL   2   \r\n", kStreamOk, 2},
        {"ZANDRL 2", kStreamOk, 2},
        {"ZANDRL 3\r\n", kStreamVersionTooNew, 3},
        {"ZANDRL -1\r\n", kStreamVersionTooNew, 0xffffffffu},
        {"ZANDRL 99999999999\r\n", kStreamVersionTooNew, 0x7fffffffu},
        {"ZANDRL 18446744073709551617\r\n", kStreamVersionTooNew, 0x7fffffffu},  // 2^64 + 1
        {"ZANDRL two\r\n", kStreamOk, 0},
        {"ZANDRL", kStreamEndOfFile, 0},
        {"zandrl 2\r\n", kStreamWrongChunk, 0},
        {"PROJECT 2\r\n", kStreamWrongChunk, 0},
        {"", kStreamEndOfFile, 0},
        {"}\r\nZANDRL 2\r\n", kStreamSyntaxError, 0},
    };
    for (const Case& c : cases) {
        FilePtr file = FileWithBytes(c.bytes);
        ProjectFileStream stream(file.get(), StreamMode::kRead);
        EXPECT_EQ(stream.BeginChunk("ZANDRL", 2), c.code) << c.bytes;
        EXPECT_EQ(stream.Version(), c.version) << c.bytes;
    }
}

TEST(ProjectFileStream, AllFourLineEndStylesReadAlike) {
    // Spaces around a value are dropped but tabs are kept, so "Tabbed" reads as a tab, x and a
    // tab. A tab ahead of the keyword is skipped as indentation.
    const std::string lines[] = {"ZANDRL 2", "\tName   abc def   ", "Blank    ", "Tabbed \tx\t", "Last 1"};
    const std::vector<std::string> expected = {"ZANDRL=2", "Name=abc def", "Blank=", "Tabbed=\tx\t", "Last=1"};
    for (const char* lineEnd : {"\r\n", "\n", "\r", "\n\r"}) {
        std::string bytes;
        for (const std::string& line : lines) bytes += line + lineEnd;
        // The cast prints the line end as a number, 13 or 10, where the character itself would
        // garble the output.
        EXPECT_EQ(ReadEntries(bytes), expected) << "line end " << static_cast<int>(lineEnd[0]);
    }
    // A pair of line ends is one line end, whichever comes first.
    for (const char* bytes : {"a\r\nb\r\n", "a\n\rb\n\r"}) {
        FilePtr file = FileWithBytes(bytes);
        ProjectFileStream stream(file.get(), StreamMode::kRead);
        String first, second;
        EXPECT_EQ(stream.ReadLine(first), kStreamOk);
        EXPECT_EQ(stream.ReadLine(second), kStreamOk);
        EXPECT_STREQ(first.Text(), "a");
        EXPECT_STREQ(second.Text(), "b") << "after " << static_cast<int>(bytes[1]);
    }
    // Empty lines between entries are skipped whatever the line ends.
    EXPECT_EQ(ReadEntries("A 1\r\n\r\n\nB 2\r\rC 3\n\r\n\rD 4"),
              (std::vector<std::string>{"A=1", "B=2", "C=3", "D=4"}));
}

TEST(ProjectFileStream, LongLinesAndTokensAreReadWhole) {
    // A value of more than a thousand characters and a keyword of 400 show that neither is cut to
    // a fixed size. "Next" then shows that nothing of them is left over to be read as another
    // entry.
    const std::string path = "\"/" + std::string(1000, 'p') + "/ball.lwo\"";
    const std::string key(400, 'K');
    EXPECT_EQ(ReadEntries("File " + path + "\r\n" + key + " 1\r\nNext 2\r\n"),
              (std::vector<std::string>{"File=" + path, key + "=1", "Next=2"}));
}

TEST(ProjectFileStream, BracesOpenCloseAndSkipBlocks) {
    // An unknown keyword whose value opens a sub-structure: SkipLine drops its line and the
    // next NextKeyword skips the block, nested blocks included.
    FilePtr file = FileWithBytes(
        "{\r\n"
        "\tOwn 1\r\n"
        "\tUnknown LAYOUTITEM 1\r\n"
        "\t{\r\n"
        "\t\tName x\r\n"
        "\t\t{\r\n"
        "\t\t\t}\r\n"  // a brace closes whatever its indentation
        "\t}\r\n"
        "\tOwn 2\r\n"
        "\t{ \r\n"
        "\t\tDeep { not a block }\r\n"
        "\t}\r\n"
        "}\r\n"
        "}\r\n");
    ProjectFileStream stream(file.get(), StreamMode::kRead);
    String keyword, value;
    ASSERT_EQ(stream.BeginBlock(), kStreamOk);
    EXPECT_EQ(stream.Depth(), 1u);
    ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
    EXPECT_EQ(keyword, "Own");
    stream.SkipLine();
    ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
    EXPECT_EQ(keyword, "Unknown");
    // This drops just "LAYOUTITEM 1". The brace line after it is still there, and the next
    // NextKeyword passes over everything up to the matching brace before it returns the second
    // "Own".
    stream.SkipLine();
    ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
    EXPECT_EQ(keyword, "Own");
    // The token still holds the keyword until another read replaces it.
    EXPECT_EQ(stream.Token(), "Own");
    stream.ReadLine(value);
    EXPECT_EQ(value, "2");
    // "Deep { not a block }" does not count as a brace, because only one that starts a line opens
    // or closes a block. The brace that ends the outer block also takes the depth back to 0.
    EXPECT_EQ(stream.NextKeyword(keyword), kStreamEndOfBlock);  // the block after "Own 2" is skipped
    EXPECT_EQ(stream.Depth(), 0u);
    EXPECT_EQ(stream.NextKeyword(keyword), kStreamSyntaxError);  // "}" with no block open
    // The stray brace was consumed along with its error, so a caller that carries on reaches the
    // end and does not loop on it.
    EXPECT_EQ(stream.NextKeyword(keyword), kStreamEndOfFile);
}

TEST(ProjectFileStream, EndBlockSkipsToTheClosingBraceOfTheCurrentBlock) {
    // The brace in "B {" does not start its line and opens nothing. If it did, the first EndBlock
    // would run on to the brace after "D 3", and the next keyword would be E.
    FilePtr file = FileWithBytes("{\n{\nA 1\n{\nB {\n}\nC 2\n}\nD 3\n}\nE 4\n");
    ProjectFileStream stream(file.get(), StreamMode::kRead);
    ASSERT_EQ(stream.BeginBlock(), kStreamOk);
    ASSERT_EQ(stream.BeginBlock(), kStreamOk);
    EXPECT_EQ(stream.EndBlock(), kStreamEndOfBlock);  // depth 2 to 1
    EXPECT_EQ(stream.Depth(), 1u);
    String keyword;
    ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
    EXPECT_EQ(keyword, "D");
    // Closes whatever is open, here one level. The unread "3" after D is skipped on the way.
    EXPECT_EQ(stream.CloseAllBlocks(), kStreamEndOfBlock);
    EXPECT_EQ(stream.Depth(), 0u);
    ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
    EXPECT_EQ(keyword, "E");
    stream.SkipLine();
    // Nothing is left to close, and the end of the file is reported ahead of any complaint about
    // the depth.
    EXPECT_EQ(stream.EndBlock(), kStreamEndOfFile);

    FilePtr stray = FileWithBytes("A 1\n}\nB 2\n");
    ProjectFileStream atTop(stray.get(), StreamMode::kRead);
    // At the top level a closing brace belongs to no block, so finding one is an error.
    EXPECT_EQ(atTop.EndBlock(), kStreamSyntaxError);
}

// The line is used up whether or not it opens a block, as nextKeyword shows: after "Name x" is
// refused, reading goes on at "Other". Words behind the brace are ignored if a space separates
// them, but "{{" is no opening brace. The depth rises on success alone.
TEST(ProjectFileStream, BeginBlockRequiresAnOpeningBraceLine) {
    struct Case {
        const char* bytes;
        int code;
        const char* nextKeyword;
    };
    const Case cases[] = {
        {"{\r\nName x\r\n", kStreamOk, "Name"},
        {"   {   trailing words\r\nName x\r\n", kStreamOk, "Name"},
        {"Name x\r\nOther y\r\n", kStreamSyntaxError, "Other"},
        {"{{\r\nName x\r\n", kStreamSyntaxError, "Name"},
        {"}\r\nName x\r\n", kStreamSyntaxError, "Name"},  // a closing brace opens nothing
        {"", kStreamSyntaxError, ""},
    };
    for (const Case& c : cases) {
        FilePtr file = FileWithBytes(c.bytes);
        ProjectFileStream stream(file.get(), StreamMode::kRead);
        EXPECT_EQ(stream.BeginBlock(), c.code) << c.bytes;
        EXPECT_EQ(stream.Depth(), c.code == kStreamOk ? 1u : 0u) << c.bytes;
        String keyword;
        stream.NextKeyword(keyword);
        EXPECT_EQ(keyword, c.nextKeyword) << c.bytes;
    }
}

// Empty lines ahead of the brace are passed over. A closing brace is not a block start and stays
// in place, so NextKeyword meets it next and puts "}" in its keyword.
TEST(ProjectFileStream, AtBlockStartLooksWithoutConsumingTheLine) {
    struct Case {
        const char* bytes;
        bool atBlock;
        const char* nextKeyword;
    };
    const Case cases[] = {
        {"\r\n\t{\r\nName x\r\n", true, "Name"},
        {"}\r\nName x\r\n", false, "}"},              // the enclosing block's end stays
        {"Name x\r\n", false, "Name"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        FilePtr file = FileWithBytes(c.bytes);
        ProjectFileStream stream(file.get(), StreamMode::kRead);
        EXPECT_EQ(stream.AtBlockStart(), c.atBlock) << c.bytes;
        if (c.atBlock) {
            // BeginBlock can still succeed because the look ahead left the brace line unread.
            EXPECT_EQ(stream.BeginBlock(), kStreamOk) << c.bytes;
        }
        String keyword;
        stream.NextKeyword(keyword);
        EXPECT_EQ(keyword, c.nextKeyword) << c.bytes;
    }
}

TEST(ProjectFileStream, DeeplyNestedUnknownBlocksAreSkippedWithoutRecursion) {
    // Deep enough that a call per level would be likely to run out of stack, so the skipping has
    // to count levels instead.
    constexpr int kDepth = 100000;
    std::string bytes = "Before 1\n";
    for (int i = 0; i < kDepth; ++i) bytes += "{\n";
    for (int i = 0; i < kDepth; ++i) bytes += "}\n";
    bytes += "After 2\n";
    EXPECT_EQ(ReadEntries(bytes), (std::vector<std::string>{"Before=1", "After=2"}));
    // Unclosed, the same nesting ends at the end of the file.
    std::string opened;
    for (int i = 0; i < kDepth; ++i) opened += "{\n";
    // The first brace is for BeginBlock and the others are for EndBlock to pass over while it
    // looks for a closing brace that is not there.
    FilePtr file = FileWithBytes("{\n" + opened);
    ProjectFileStream stream(file.get(), StreamMode::kRead);
    ASSERT_EQ(stream.BeginBlock(), kStreamOk);
    EXPECT_EQ(stream.EndBlock(), kStreamEndOfFile);
}

TEST(ProjectFileStream, ALastLineWithoutLineEndStillCounts) {
    EXPECT_EQ(ReadEntries("A 1\r\nB 2"), (std::vector<std::string>{"A=1", "B=2"}));
    // The closing brace is the last byte of the file. It still ends the block, and both line
    // readers then report the end of the file, not an empty line.
    FilePtr file = FileWithBytes("{\r\nA 1\r\n}");
    ProjectFileStream stream(file.get(), StreamMode::kRead);
    ASSERT_EQ(stream.BeginBlock(), kStreamOk);
    EXPECT_EQ(stream.EndBlock(), kStreamEndOfBlock);
    String value;
    EXPECT_EQ(stream.ReadLine(value), kStreamEndOfFile);
    EXPECT_EQ(stream.SkipLine(), kStreamEndOfFile);
}

// The readers take one word at a time from the rest of the line and stop at its end. A caller can
// therefore try an optional value without losing the keyword on the next line.
TEST(ProjectFileStream, NumberAndWordReadersStayOnTheCurrentLine) {
    FilePtr file = FileWithBytes("Key 0.5 SPLINE 1e3 -7 42 rest\r\nChannel\r\nNext 1.5x\r\n");
    ProjectFileStream stream(file.get(), StreamMode::kRead);
    String keyword, word;
    double time = 0, value = 0;
    int32_t integer = 0;
    uint32_t count = 0;
    ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
    EXPECT_EQ(stream.ReadDouble(time), kStreamOk);
    EXPECT_EQ(stream.ReadWord(word), kStreamOk);
    EXPECT_EQ(stream.ReadDouble(value), kStreamOk);
    EXPECT_EQ(stream.ReadInt(integer), kStreamOk);
    EXPECT_EQ(stream.ReadUnsigned(count), kStreamOk);
    EXPECT_EQ(time, 0.5);
    EXPECT_EQ(word, "SPLINE");
    EXPECT_EQ(value, 1000.0);
    EXPECT_EQ(integer, -7);
    EXPECT_EQ(count, 42u);
    // The word is used up although it is not a number, which is why the ReadWord that follows
    // finds nothing left.
    EXPECT_EQ(stream.ReadUnsigned(count), kStreamSyntaxError);  // "rest"
    EXPECT_EQ(stream.ReadWord(word), kStreamSyntaxError);       // the line has ended
    ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
    EXPECT_EQ(keyword, "Channel");
    EXPECT_EQ(stream.ReadInt(integer), kStreamSyntaxError);  // no value: the next line is not taken
    ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
    EXPECT_EQ(keyword, "Next");
    // A number has to fill its whole word: 1.5x is refused, not read as 1.5.
    EXPECT_EQ(stream.ReadDouble(value), kStreamSyntaxError);
    EXPECT_EQ(stream.SkipLine(), kStreamOk);
    // Past the last line the code changes from a syntax error to the end of the file, so the two
    // can be told apart.
    EXPECT_EQ(stream.ReadInt(integer), kStreamEndOfFile);
}

TEST(ProjectFileStream, ColoursRoundTripAndMalformedColoursAreRefused) {
    FilePtr file(std::tmpfile());
    ProjectFileStream writer(file.get(), StreamMode::kWrite);
    EXPECT_EQ(WriteColor(writer, 0xff030201u), kStreamOk);
    EXPECT_EQ(writer.Close(), kStreamOk);
    EXPECT_EQ(FileBytes(file.get()), "(1 2 3 255)\r\n");

    struct Case {
        const char* line;
        int code;
        uint32_t colour;
    };
    // Four values are needed between brackets of either kind, and the closing one may be absent.
    // Values keep their lowest byte: 256 gives 00, -1 gives ff, and 99999999999 stops at
    // 0x7fffffff first and so gives ff. In "1 2 3 4" the first character goes as the bracket,
    // which leaves three values.
    const Case cases[] = {
        {"(1 2 3 255)", kStreamOk, 0xff030201u},
        {"  [ 10\t20 30 40 ]  ", kStreamOk, 0x281e140au},
        {"(1 2 3 255", kStreamOk, 0xff030201u},
        {"(256 -1 3 4)", kStreamOk, 0x0403ff00u},  // each value keeps its own byte
        {"(99999999999 0 0 0)", kStreamOk, 0x000000ffu},
        {"(1 2 3)", kStreamSyntaxError, 0xdeadbeefu},
        {"(1 2 x 4)", kStreamSyntaxError, 0xdeadbeefu},
        {"", kStreamSyntaxError, 0xdeadbeefu},
        {"1 2 3 4", kStreamSyntaxError, 0xdeadbeefu},  // the 1 is taken as the bracket
    };
    for (const Case& c : cases) {
        FilePtr input = FileWithBytes(std::string(c.line) + "\r\nNext\r\n");
        ProjectFileStream reader(input.get(), StreamMode::kRead);
        // Starts from a marker value, so the refused lines also show that the colour is left
        // untouched.
        uint32_t colour = 0xdeadbeefu;
        EXPECT_EQ(ReadColor(reader, colour), c.code) << c.line;
        EXPECT_EQ(colour, c.colour) << c.line;
        String keyword;
        // Good or bad, the colour's line is used up to its end, and the next keyword is found
        // where it should be.
        EXPECT_EQ(reader.NextKeyword(keyword), kStreamOk) << c.line;
        EXPECT_EQ(keyword, "Next") << c.line;
    }
}

// The whole run of quotes at either end goes, not just one: five quotes leave nothing and two in
// front of x leave x. A quote between other characters stays.
TEST(ProjectFileStream, StripQuotesRemovesQuotesAtBothEndsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"\"", ""}, {"\"\"\"\"\"", ""}, {"plain", "plain"}, {"\"a\"b\"", "a\"b"}, {"\"\"x\"", "x"}, {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        String text(input);
        StripQuotes(text);
        EXPECT_EQ(text, expected) << input;
    }
}
