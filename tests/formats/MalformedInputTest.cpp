// Every reader must refuse each tiny malformed file of tests/formats/malformed with a
// clean error code: no crash, no hang, no sanitizer report, no success.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/IffHandle.h"
#include "formats/ProjectFileStream.h"
#include "tests/formats/FileFixtures.h"

namespace {

enum class ChunkData { kSkip, kRead };

std::vector<std::filesystem::path> FixturesIn(const char* folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZD_MALFORMED_DIR) / folder)) {
        files.push_back(entry.path());
    }
    return files;
}

// Walks the file to its end and returns kIffOk when the top group closed cleanly, else
// the code that stopped the walk. Plain chunks are skipped or read whole.
int WalkIff(std::FILE* file, ChunkData data) {
    IffHandle iff;
    iff.Attach(file, IffMode::kRead);
    int depth = 0;
    for (;;) {
        const int code = iff.ParseStep();
        if (code == kIffEndOfChunk && --depth == 0) return kIffOk;
        if (code == kIffEndOfChunk) continue;
        if (code != kIffOk) return code;
        ++depth;
        const IffContext* chunk = iff.CurrentChunk();
        if (IsGroupId(chunk->id)) continue;
        if (data == ChunkData::kRead) {
            std::vector<char> bytes(static_cast<size_t>(chunk->size));
            const int readCode = iff.ReadBytes(bytes.data(), bytes.size());
            if (readCode != kIffOk) return readCode;
        } else {
            const int popCode = iff.PopChunk();
            if (popCode != kIffOk) return popCode;
            --depth;
        }
    }
}

int ReadProjectGroup(ProjectFileStream& stream);

// One "AddItem" entry: its type tag and its block, read as the tree reader does.
int ReadProjectItem(ProjectFileStream& stream) {
    String tag;
    int code = stream.ReadLine(tag);
    if (code == kStreamOk) code = stream.BeginBlock();
    if (code == kStreamOk) code = ReadProjectGroup(stream);
    return code == kStreamEndOfBlock ? kStreamOk : code;
}

// Reads keywords up to the block's end; colours are read as colours, other lines skipped.
int ReadProjectGroup(ProjectFileStream& stream) {
    String keyword;
    for (;;) {
        int code = stream.NextKeyword(keyword);
        if (code != kStreamOk) return code;
        if (keyword == "AddItem") {
            code = ReadProjectItem(stream);
        } else if (keyword == "Color") {
            uint32_t colour = 0;
            code = ReadColor(stream, colour);
        } else {
            code = stream.SkipLine();
        }
        if (code != kStreamOk) return code;
    }
}

// kStreamOk when the header is right and every block closes before the end of the file.
int WalkProject(std::FILE* file) {
    ProjectFileStream stream(file, StreamMode::kRead);
    int code = stream.BeginChunk("ZANDRL", 2);
    if (code != kStreamOk) return code;
    code = ReadProjectGroup(stream);
    return code == kStreamEndOfFile && stream.Depth() == 0 ? kStreamOk : code;
}

}  // namespace

TEST(MalformedInput, TheWalkersAcceptWellFormedFiles) {
    FilePtr iff = FileWithBytes(std::string("FORM\0\0\0\x10TESTABCD\0\0\0\x03xyz\0", 24));
    EXPECT_EQ(WalkIff(iff.get(), ChunkData::kSkip), kIffOk);
    std::rewind(iff.get());
    EXPECT_EQ(WalkIff(iff.get(), ChunkData::kRead), kIffOk);

    FilePtr project = FileWithBytes(
        "ZANDRL 2\r\nAddItem Project\r\n{\r\n\tColor (1 2 3 4)\r\n\tAddItem Camera\r\n\t{\r\n\t}\r\n}\r\n");
    EXPECT_EQ(WalkProject(project.get()), kStreamOk);
}

TEST(MalformedInput, EveryMalformedIffFileIsRefused) {
    const std::vector<std::filesystem::path> files = FixturesIn("iff");
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& path : files) {
        for (ChunkData data : {ChunkData::kSkip, ChunkData::kRead}) {
            FilePtr file(std::fopen(path.c_str(), "rb"));
            ASSERT_TRUE(file) << path;
            const int code = WalkIff(file.get(), data);
            EXPECT_TRUE(code == kIffSyntaxError || code == kIffNoGroup) << path.filename() << ": " << code;
        }
    }
}

TEST(MalformedInput, EveryMalformedProjectFileIsRefused) {
    const std::vector<std::filesystem::path> files = FixturesIn("project");
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& path : files) {
        FilePtr file(std::fopen(path.c_str(), "rb"));
        ASSERT_TRUE(file) << path;
        const int code = WalkProject(file.get());
        EXPECT_LT(code, kStreamOk) << path.filename();
        EXPECT_NE(code, kStreamNotWritable) << path.filename();
    }
}
