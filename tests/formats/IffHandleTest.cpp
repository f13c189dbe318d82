/*
 * Checks IffHandle by comparing the bytes it writes and the steps it reads with content spelled
 * out by hand in temporary files. Chunk and Group build that content from the inside out, and Walk
 * turns a whole file into a list of text steps that a test compares in one go. A writing handle
 * opens chunks with PushChunk and ends them with PopChunk or Close; a reading handle moves on with
 * ParseStep, which either enters the next chunk or ends the current one. Both keep a count of the
 * bytes used in the current chunk, and most expected numbers here follow from how an ended chunk
 * is added to the count of the group around it.
 */
#include "formats/IffHandle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/formats/FileFixtures.h"

namespace {

constexpr ChunkId kTest = MakeChunkId("TEST");
constexpr ChunkId kAbcd = MakeChunkId("ABCD");

// The highest byte comes first whatever the machine's byte order, since the shifts work on the
// value: 16 gives 00 00 00 10. The braces build the string from four chars, so zero bytes are
// kept.
std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The size field leaves out the pad byte, but the bytes returned include it: "xyz" gives size 3
// and 8 + 3 + 1 = 12 bytes. A group built around it therefore counts the pad in its own size.
std::string Chunk(const char* id, const std::string& data) {
    std::string bytes = std::string(id, 4) + Be32(static_cast<uint32_t>(data.size())) + data;
    if (data.size() % 2 != 0) bytes.push_back('\0');
    return bytes;
}

// The type is the first four bytes of the group's data, so even an empty group has size 4.
std::string Group(const char* id, const char* type, const std::string& chunks) {
    return Chunk(id, std::string(type, 4) + chunks);
}

// The first character sits in the lowest byte of an id, so the shifts go upwards from 0.
std::string IdText(ChunkId id) {
    std::string text;
    for (int i = 0; i < 4; ++i) text.push_back(static_cast<char>(id >> (8 * i)));
    return text;
}

// Walks the whole file depth-first, reading nothing, and returns each step as text
// ("FORM TEST 16", "end") followed by the code that ended the walk.
std::vector<std::string> Walk(const std::string& bytes) {
    FilePtr file = FileWithBytes(bytes);
    IffHandle iff;
    iff.Attach(file.get(), IffMode::kRead);
    std::vector<std::string> steps;
    // Counts the groups still open. A plain chunk is popped as soon as it is listed, so ParseStep
    // reports only the ends of groups here.
    int depth = 0;
    for (;;) {
        const int code = iff.ParseStep();
        if (code == kIffOk) {
            const IffContext* chunk = iff.CurrentChunk();
            steps.push_back(IdText(chunk->id) + " " + IdText(chunk->type) + " " + std::to_string(chunk->size));
            ++depth;
            if (!IsGroupId(chunk->id)) {
                // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that
                // returns void.
                EXPECT_EQ(iff.PopChunk(), kIffOk);  // skip the unread data
                --depth;
            }
            continue;
        }
        // The depth drops only when a group has ended, as && skips the decrement for any other
        // code. The end of the outermost group brings it to 0 and falls through to the return, so
        // bytes after that group are not looked at.
        if (code == kIffEndOfChunk && --depth > 0) {
            steps.push_back("end");
            continue;
        }
        steps.push_back(code == kIffEndOfChunk ? "end" : "code " + std::to_string(code));
        return steps;
    }
}

}  // namespace

// With a size given up front the header is complete at once, so the file can be checked while the
// chunk is still open and has no data.
TEST(IffHandle, ChunkHeaderIsEightBytesWithABigEndianSize) {
    FilePtr file(std::tmpfile());
    IffHandle iff;
    iff.Attach(file.get(), IffMode::kWrite);
    ASSERT_EQ(iff.PushChunk(0, kAbcd, 0x01020304), kIffOk);
    EXPECT_EQ(FileBytes(file.get()), std::string("ABCD\x01\x02\x03\x04", 8));
    // 'F' is 0x46 and 'M' is 0x4d: the first letter is the lowest byte of the id, while sizes in
    // the file have their highest byte first.
    EXPECT_EQ(MakeChunkId("FORM"), 0x4d524f46u);
    EXPECT_EQ(ByteSwap16(0x1234), 0x3412);
    EXPECT_EQ(ByteSwap32(0x12345678u), 0x78563412u);
}

TEST(IffHandle, WritesAGroupWithAnOddChunkPaddedAndPatchesSizes) {
    FilePtr file(std::tmpfile());
    IffHandle iff;
    iff.Attach(file.get(), IffMode::kWrite);
    ASSERT_EQ(iff.PushChunk(kTest, kIdForm, kIffUnknownSize), kIffOk);
    EXPECT_EQ(iff.CurrentChunk()->count, 4);  // the type counts in the group
    ASSERT_EQ(iff.PushChunk(0, kAbcd, kIffUnknownSize), kIffOk);
    // The chunk was pushed with type 0 and takes the type of the group around it.
    EXPECT_EQ(iff.CurrentChunk()->type, kTest);
    ASSERT_EQ(iff.WriteBytes("xyz", 3), kIffOk);
    ASSERT_EQ(iff.PopChunk(), kIffOk);
    EXPECT_EQ(iff.CurrentChunk()->count, 4 + 8 + 3 + 1);  // the pad byte counts in the group
    // The handle does not own the stream: it is still open after Close, and FileBytes reads it
    // back below.
    ASSERT_EQ(iff.Close(), kIffOk);
    EXPECT_EQ(iff.CurrentChunk(), nullptr);
    EXPECT_EQ(FileBytes(file.get()), "FORM" + Be32(16) + "TEST" + "ABCD" + Be32(3) + "xyz" + std::string(1, '\0'));
}

TEST(IffHandle, WritesNumbersBigEndianAndPadsInsideAChunk) {
    FilePtr file(std::tmpfile());
    IffHandle iff;
    iff.Attach(file.get(), IffMode::kWrite);
    iff.PushChunk(kTest, kIdForm, kIffUnknownSize);
    iff.PushChunk(0, MakeChunkId("SRFS"), kIffUnknownSize);
    iff.WriteBytes("abc", 3);
    // Three bytes are in the chunk, so one zero byte is added and the count becomes 4.
    EXPECT_EQ(iff.PadToEven(), kIffOk);
    EXPECT_EQ(iff.PadToEven(), kIffOk);  // already even: nothing
    const uint32_t longs[] = {0x01020304u, 0xfffffffeu};
    const uint16_t words[] = {0x0506, 0x8000};
    iff.WriteLongs(longs, 2);
    iff.WriteWords(words, 2);
    iff.PopChunk();
    // A chunk of known size is not patched.
    iff.PushChunk(0, MakeChunkId("HEAD"), 2);
    iff.WriteWords(words, 1);
    // HEAD and the FORM are both still open here. Close ends them and fills in the group's size, 4
    // + (8 + 16) + (8 + 2) = 38.
    ASSERT_EQ(iff.Close(), kIffOk);
    // The zero bytes are added as separate strings, because a literal joined with + ends at its
    // first zero.
    const std::string srfs = "abc" + std::string(1, '\0') + "\x01\x02\x03\x04\xff\xff\xff\xfe\x05\x06\x80" +
                             std::string(1, '\0');
    const std::string expected =
        "FORM" + Be32(4 + 8 + 16 + 8 + 2) + "TEST" + Chunk("SRFS", srfs) + Chunk("HEAD", "\x05\x06");
    EXPECT_EQ(FileBytes(file.get()), expected);

    FilePtr input = FileWithBytes(expected);
    IffHandle reader;
    reader.Attach(input.get(), IffMode::kRead);
    ASSERT_EQ(reader.ParseStep(), kIffOk);
    ASSERT_EQ(reader.ParseStep(), kIffOk);
    char text[4];
    uint32_t readLongs[2];
    uint16_t readWords[2];
    // The inner pad byte is ordinary data of the chunk and is read along with "abc". The three
    // reads take 4 + 8 + 4 = 16 bytes, the whole chunk, so the next ParseStep reports its end.
    ASSERT_EQ(reader.ReadBytes(text, 4), kIffOk);
    ASSERT_EQ(reader.ReadLongs(readLongs, 2), kIffOk);
    ASSERT_EQ(reader.ReadWords(readWords, 2), kIffOk);
    EXPECT_EQ(readLongs[0], longs[0]);
    EXPECT_EQ(readLongs[1], longs[1]);
    EXPECT_EQ(readWords[0], words[0]);
    EXPECT_EQ(readWords[1], words[1]);
    EXPECT_EQ(reader.ParseStep(), kIffEndOfChunk);
}

TEST(IffHandle, ReadsTheWrittenGroupStepByStep) {
    FilePtr file = FileWithBytes(Group("FORM", "TEST", Chunk("ABCD", "xyz")));
    IffHandle iff;
    iff.Attach(file.get(), IffMode::kRead);
    ASSERT_EQ(iff.ParseStep(), kIffOk);
    EXPECT_EQ(iff.CurrentChunk()->id, kIdForm);
    EXPECT_EQ(iff.CurrentChunk()->type, kTest);
    EXPECT_EQ(iff.CurrentChunk()->size, 16);
    EXPECT_EQ(iff.CurrentChunk()->count, 4);
    ASSERT_EQ(iff.ParseStep(), kIffOk);
    EXPECT_EQ(iff.CurrentChunk()->id, kAbcd);
    EXPECT_EQ(iff.CurrentChunk()->type, kTest);
    EXPECT_EQ(iff.CurrentChunk()->size, 3);
    char data[3];
    ASSERT_EQ(iff.ReadBytes(data, 3), kIffOk);
    EXPECT_EQ(std::string(data, 3), "xyz");
    EXPECT_EQ(iff.CurrentChunk()->count, 3);
    EXPECT_EQ(iff.ParseStep(), kIffEndOfChunk);  // the chunk, pad byte skipped
    // The ended chunk is now counted in its group: 4 for the type, 8 for the header, 3 for the
    // data and 1 for the pad. That equals the group's size, so the next step ends the group.
    EXPECT_EQ(iff.CurrentChunk()->count, 16);
    EXPECT_EQ(iff.ParseStep(), kIffEndOfChunk);  // the group
    EXPECT_EQ(iff.CurrentChunk(), nullptr);
    EXPECT_EQ(iff.Close(), kIffOk);
}

TEST(IffHandle, WalksNestedGroupsSkippingUnreadChunks) {
    // Sizes from the inside out: the inner FORM is 4 + 12 + 10 = 26, with the pad of "a"; the LIST
    // is 4 + 34 + 14 = 52; the outer FORM is 4 + 14 + 60 + 12 + 20 = 110.
    const std::string file = Group(
        "FORM", "ZDM2",
        Chunk("HEAD", std::string(6, '\0')) +
            Group("LIST", "FRAM", Group("FORM", "FRAM", Chunk("FRFL", "abcd") + Chunk("FLAG", "a")) + Chunk("ODD!", "12345")) +
            Group("CAT ", "    ", "") + Group("PROP", "FRAM", Chunk("POSN", "")));
    // A plain chunk is listed with the type of its nearest group. The "CAT " line has six spaces
    // before the 4: a separator, the blank type and another separator. Even an empty group gives a
    // step and its own "end".
    EXPECT_EQ(Walk(file), (std::vector<std::string>{
                              "FORM ZDM2 110", "HEAD ZDM2 6", "LIST FRAM 52", "FORM FRAM 26", "FRFL FRAM 4",
                              "FLAG FRAM 1", "end", "ODD! FRAM 5", "end", std::string("CAT ") + "      4", "end", "PROP FRAM 12",
                              "POSN FRAM 0", "end", "end"}));
}

TEST(IffHandle, ReadsAreBoundedByTheCurrentChunk) {
    FilePtr file = FileWithBytes(Group("FORM", "TEST", Chunk("ABCD", "xyz") + Chunk("NEXT", "ab")));
    IffHandle iff;
    iff.Attach(file.get(), IffMode::kRead);
    ASSERT_EQ(iff.ParseStep(), kIffOk);
    ASSERT_EQ(iff.ParseStep(), kIffOk);
    char data[8];
    ASSERT_EQ(iff.ReadBytes(data, 2), kIffOk);
    // More than is left in the chunk is refused and reads nothing, so the count never
    // passes the size and PopChunk never seeks backwards.
    EXPECT_EQ(iff.ReadBytes(data, 2), kIffSyntaxError);
    uint32_t value;
    EXPECT_EQ(iff.ReadLongs(&value, 1), kIffSyntaxError);
    EXPECT_EQ(iff.CurrentChunk()->count, 2);
    // A plain chunk holds no chunks.
    EXPECT_EQ(iff.ParseStep(), kIffSyntaxError);
    // The refused calls leave the handle usable. PopChunk skips the unread "z" and the pad byte,
    // which puts the next step exactly on the header of NEXT.
    ASSERT_EQ(iff.PopChunk(), kIffOk);
    ASSERT_EQ(iff.ParseStep(), kIffOk);
    EXPECT_EQ(iff.CurrentChunk()->id, MakeChunkId("NEXT"));
    ASSERT_EQ(iff.ReadBytes(data, 2), kIffOk);
    EXPECT_EQ(std::string(data, 2), "ab");
}

TEST(IffHandle, RefusesMalformedAndTruncatedInput) {
    // 36 bytes in all: group header at 0, type at 8, header of ABCD at 12, its data at 20, header
    // of EFGH at 24 and its data at 32. The cuts below are offsets into this layout.
    const std::string good = Group("FORM", "TEST", Chunk("ABCD", "xyz") + Chunk("EFGH", "1234"));
    struct Case {
        const char* name;
        std::string bytes;
        // The complete expected walk, so its last entry is the code that stopped it.
        std::vector<std::string> steps;
    };
    // An inner chunk must fit in what its group has left. In a group of 16, the type and a chunk
    // header leave 4 bytes, so a size of 5 is already refused. A group whose size is below 4 is
    // refused even when four type bytes follow in the file.
    const Case cases[] = {
        {"plain chunk at the top", Chunk("ABCD", "xyz"), {"code -8"}},
        {"empty file", "", {"code -9"}},
        {"header cut", good.substr(0, 6), {"code -9"}},
        {"type cut", good.substr(0, 10), {"code -9"}},
        {"inner header cut", good.substr(0, 16), {"FORM TEST 28", "code -9"}},
        {"data cut", good.substr(0, 30), {"FORM TEST 28", "ABCD TEST 3", "code -9"}},
        {"chunk larger than its group",
         "FORM" + Be32(16) + "TEST" + "ABCD" + Be32(9) + "xyz" + std::string(1, '\0'),
         {"FORM TEST 16", "code -9"}},
        {"size of 2^31 inside a group",
         "FORM" + Be32(16) + "TEST" + "ABCD" + Be32(0x80000000u) + "xyzw",
         {"FORM TEST 16", "code -9"}},
        {"junk tail too short for a header", Group("FORM", "TEST", Chunk("ABCD", "xy") + "junk"),
         {"FORM TEST 18", "ABCD TEST 2", "code -9"}},
        {"chunk one byte larger than its group",
         "FORM" + Be32(16) + "TEST" + "ABCD" + Be32(5) + "xyzwv" + std::string(1, '\0'),
         {"FORM TEST 16", "code -9"}},
        {"group too small for its type", "FORM" + Be32(2) + "TE", {"code -9"}},
        {"group too small for the type it holds", "FORM" + Be32(2) + "TEST", {"code -9"}},
        {"nested group too small", Group("FORM", "TEST", "LIST" + Be32(0)), {"FORM TEST 12", "code -9"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Walk(c.bytes), c.steps) << c.name;

    // A huge top-level size is kept as it is (never negative) and the walk ends where the
    // file does.
    EXPECT_EQ(Walk("FORM" + Be32(0xfffffff0u) + "TEST" + Chunk("ABCD", "xy")),
              (std::vector<std::string>{"FORM TEST 4294967280", "ABCD TEST 2", "code -9"}));
}

// The group is put together by hand because Group would count the pad: 4 + 8 + 3 = 15 here, not
// 16.
TEST(IffHandle, ToleratesAMissingPadByteAtTheEnd) {
    // The group's size does not count its last chunk's pad byte, and the file ends there.
    const std::string bytes = "FORM" + Be32(15) + "TEST" + "ABCD" + Be32(3) + "xyz";
    EXPECT_EQ(Walk(bytes), (std::vector<std::string>{"FORM TEST 15", "ABCD TEST 3", "end"}));

    // Inside a group the byte after a nested group without room for the pad is the
    // nested group's own pad, and the chunk after it reads whole.
    const std::string inner = "FORM" + Be32(15) + "INNR" + "ABCD" + Be32(3) + "xyz";
    // The outer size is 4 + (8 + 15) + 1 + (8 + 2) = 38. If the pad were taken twice, once for the
    // inner chunk and once for the nested group, the walk would miss the start of EFGH.
    EXPECT_EQ(Walk(Group("FORM", "TEST", inner + std::string(1, '\0') + Chunk("EFGH", "12"))),
              (std::vector<std::string>{"FORM TEST 38", "FORM INNR 15", "ABCD INNR 3", "end", "EFGH TEST 2", "end"}));
}

// Writing to /dev/full fails with a full-disk error once the buffer is flushed, so Close has to
// pass that on, and it must still drop the open chunks.
TEST(IffHandle, CloseReportsWriteFailures) {
    FilePtr full(std::fopen("/dev/full", "wb"));
    if (!full) GTEST_SKIP() << "/dev/full is not available";
    IffHandle iff;
    iff.Attach(full.get(), IffMode::kWrite);
    iff.PushChunk(kTest, kIdForm, 12);
    iff.PushChunk(0, kAbcd, 4);
    iff.WriteBytes("abcd", 4);  // buffered: the failure shows at the flush
    EXPECT_EQ(iff.Close(), kIffIoError);
    EXPECT_EQ(iff.CurrentChunk(), nullptr);
}

TEST(IffHandle, WalksRealLightWaveObjects) {
    const std::filesystem::path folder = std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave" / "objects";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no real object files at " << folder;
    int walked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".lwo") continue;
        FilePtr file(std::fopen(entry.path().c_str(), "rb"));
        ASSERT_TRUE(file) << entry.path();
        std::string bytes;
        // The result of getc stays an int until it is compared, so that a data byte of 0xff is not
        // taken for EOF.
        for (int c = std::getc(file.get()); c != EOF; c = std::getc(file.get())) bytes.push_back(static_cast<char>(c));
        const std::vector<std::string> steps = Walk(bytes);
        // A file refused at its first header gives a single step, so at least two are needed for a
        // group that opens and ends.
        ASSERT_GE(steps.size(), 2u) << entry.path();
        EXPECT_TRUE(steps.front().starts_with("FORM LWOB") || steps.front().starts_with("FORM LWO2")) << entry.path();
        EXPECT_EQ(steps.back(), "end") << entry.path();
        ++walked;
    }
    // Keeps the test from passing when the folder exists but holds no .lwo file.
    EXPECT_GT(walked, 0);
}
