/*
 * Exercises the two static readers that take point positions and polygon point indices out of LWOB
 * object files. Test files are spelled out as raw bytes, assembled from chunks through an
 * ObjectFolder, or taken from the source tree when damaged. ReadPoints runs first; ReadPolygons
 * opens the same path again and is told the point count, which bounds the indices it accepts. A
 * refusal is a false return plus a text in the String, and the tests search that text for the path
 * and a fragment of the message, so rewording a message in the reader means changing the
 * expectations here.
 */
#include "engine/ObjectFileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/ObjectFiles.h"

namespace {

// Reduces polygons to their point indices, in order, so that one EXPECT_EQ covers both the number
// of polygons and the points of each.
std::vector<std::vector<int32_t>> IndicesOf(const std::vector<Polygon>& polygons) {
    std::vector<std::vector<int32_t>> indices;
    for (const Polygon& polygon : polygons) indices.push_back(polygon.indices);
    return indices;
}

// Binary mode and the explicit size keep embedded zero bytes intact, and "wb" empties a file that
// already exists. The function returns void because ASSERT_NE needs that; a failed assertion
// leaves this helper, not the test that called it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A whole object file spelled out byte by byte: the point records are three big-endian
// floats, the polygon records big-endian words.
TEST(ObjectFileReader, DecodesTheBytesOfATinyObject) {
    // The length 70 is passed because the literal contains zero bytes, at which a plain C string
    // would end. The sizes must add up: POLS holds 8 + 10 = 18 bytes (0x12), PNTS two points of
    // 12, so 24 (0x18), and FORM 4 + 8 + 24 + 8 + 18 = 62 (0x3e), which with its own 8-byte header
    // makes 70.
    const std::string bytes(
        "FORM\0\0\0\x3eLWOB"
        "PNTS\0\0\0\x18"
        "\x3f\x80\0\0" "\xc0\0\0\0" "\x3e\x80\0\0"   // (1, -2, 0.25)
        "\0\0\0\0" "\x42\xc8\0\0" "\xbf\0\0\0"       // (0, 100, -0.5)
        "POLS\0\0\0\x12"
        "\0\x02" "\0\x01" "\0\0" "\0\x01"            // two points, surface 1
        "\0\x03" "\0\0" "\0\x01" "\0\0" "\0\x02",    // three points (one twice), surface 2
        70);
    ObjectFolder folder;
    const std::string path = folder.Path("tiny.lwo");
    WriteBytes(path, bytes);

    std::vector<Vec3> points;
    String error;
    ASSERT_TRUE(ObjectFileReader::ReadPoints(path.c_str(), points, error)) << error.Text();
    EXPECT_EQ(points, (std::vector<Vec3>{{1.0, -2.0, 0.25}, {0.0, 100.0, -0.5}}));
    std::vector<Polygon> polygons;
    // The 2 is the object's point count, so indices 0 and 1 are valid. A two-point polygon and a
    // repeated point are both kept as they stand.
    ASSERT_TRUE(ObjectFileReader::ReadPolygons(path.c_str(), 2, polygons, error)) << error.Text();
    EXPECT_EQ(IndicesOf(polygons), (std::vector<std::vector<int32_t>>{{1, 0}, {0, 1, 0}}));
}

// In the words below, 0xffff is -1 as a signed 16-bit surface, and a negative surface announces a
// detail count, here 2. The details are 3 0 1 2 1 and 2 1 2 1, each a count, its points and a
// surface. A reader that did not step over exactly these nine words would start polygon 1 at the
// wrong place.
TEST(ObjectFileReader, ReadsOnlyTheFirstChunksAndSkipsDetailPolygons) {
    ObjectFolder folder;
    // Polygon 0 has surface -1 and two detail polygons, which are skipped; polygon 1 follows.
    const std::vector<uint16_t> words{3, 0, 1, 2, 0xffff, 2, 3, 0, 1, 2, 1, 2, 1, 2, 1,  //
                                      4, 0, 1, 2, 3, 1};
    // A second PNTS with one point and a second POLS with one polygon follow the first pair. Were
    // they read too, the counts of 4 points and 2 polygons expected below would change.
    const std::string path =
        folder.Write("details.lwo", {PointsChunk({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                                     WordsChunk(MakeChunkId("POLS"), words), PointsChunk({{5, 5, 5}}),
                                     PolygonsChunk({{0}})});
    std::vector<Vec3> points;
    std::vector<Polygon> polygons;
    String error;
    ASSERT_TRUE(ObjectFileReader::ReadPoints(path.c_str(), points, error)) << error.Text();
    EXPECT_EQ(points.size(), 4u);
    ASSERT_TRUE(ObjectFileReader::ReadPolygons(path.c_str(), 4, polygons, error)) << error.Text();
    EXPECT_EQ(IndicesOf(polygons), (std::vector<std::vector<int32_t>>{{0, 1, 2}, {0, 1, 2, 3}}));
}

TEST(ObjectFileReader, ReadsTheCubeWrittenWithTheIffWriter) {
    ObjectFolder folder;
    const std::string path = folder.WriteCube("cube.lwo");
    std::vector<Vec3> points;
    std::vector<Polygon> polygons;
    String error;
    ASSERT_TRUE(ObjectFileReader::ReadPoints(path.c_str(), points, error)) << error.Text();
    ASSERT_TRUE(ObjectFileReader::ReadPolygons(path.c_str(), 8, polygons, error)) << error.Text();
    EXPECT_EQ(points, CubePoints());
    ASSERT_EQ(polygons.size(), 6u);
    EXPECT_EQ(polygons[4].indices, (std::vector<int32_t>{4, 5, 6, 7}));
}

// One faulty object: the file name it is written under, its chunks in file order and the type of
// its FORM.
struct RefusedCase {
    const char* name;
    std::vector<ObjectChunk> chunks;
    ChunkId form;
    const char* expected;  // a part of the error
};

// Each object is refused by the points reader or by the polygons reader (of a two-point
// object), with the file's name and the fault in the error.
TEST(ObjectFileReader, RefusesFaultyObjectsWithTheFaultNamed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // These two chunks are sound, so a case that pairs one of them with a faulty chunk or form can
    // be refused for that fault alone.
    const ObjectChunk twoPoints = PointsChunk({{0, 0, 0}, {1, 0, 0}});
    const ObjectChunk pols = PolygonsChunk({{0, 1}});
    // The truncated POLS cases stop at different words. In past-end.lwo polygon 1 announces 3
    // points but has 2; in no-surface.lwo its points are complete and the surface is missing.
    // 0x8000 is a negative surface, so a detail count must follow: no-detail-count.lwo ends before
    // it, details.lwo inside the detail's points, and no-detail-surface.lwo just before the
    // detail's surface.
    const std::vector<RefusedCase> cases{
        {"lwo2.lwo", {twoPoints, pols}, MakeChunkId("LWO2"), "a FORM of type LWO2; only"},
        {"no-points.lwo", {pols}, kLwob, "no PNTS chunk"},
        {"no-polygons.lwo", {twoPoints}, kLwob, "no POLS chunk"},
        {"nan.lwo", {PointsChunk({{0, 0, 0}, {0, nan, 0}}), pols}, kLwob, "PNTS point 1 has a coordinate"},
        {"index.lwo", {twoPoints, PolygonsChunk({{0, 1}, {1, 2}})}, kLwob,
         "POLS polygon 1 uses point 2, but the object has 2 points"},
        {"past-end.lwo", {twoPoints, WordsChunk(MakeChunkId("POLS"), {2, 0, 1, 1, 3, 0, 1})}, kLwob,
         "POLS polygon 1 runs past the end"},
        {"details.lwo", {twoPoints, WordsChunk(MakeChunkId("POLS"), {2, 0, 1, 0x8000, 1, 2, 0})}, kLwob,
         "detail polygons of POLS polygon 0 run past"},
        {"no-detail-surface.lwo", {twoPoints, WordsChunk(MakeChunkId("POLS"), {2, 0, 1, 0x8000, 1, 2, 0, 1})}, kLwob,
         "detail polygons of POLS polygon 0 run past"},
        {"no-detail-count.lwo", {twoPoints, WordsChunk(MakeChunkId("POLS"), {2, 0, 1, 0x8000})}, kLwob,
         "detail polygons of POLS polygon 0 run past"},
        {"odd.lwo", {twoPoints, {MakeChunkId("POLS"), {0, 1, 0, 0, 0}}}, kLwob, "POLS chunk has an odd size"},
        {"unprintable.lwo", {twoPoints, pols}, MakeChunkId("LW\x01\x7f"), "a FORM of type LW??; only"},
        {"z-infinite.lwo", {PointsChunk({{0, 0, 0}, {0, 0, inf}}), pols}, kLwob, "PNTS point 1 has a coordinate"},
        {"no-surface.lwo", {twoPoints, WordsChunk(MakeChunkId("POLS"), {2, 0, 1, 1, 2, 0, 1})}, kLwob,
         "POLS polygon 1 runs past the end"},
    };
    ObjectFolder folder;
    for (const RefusedCase& c : cases) {
        const std::string path = folder.Write(c.name, c.chunks, c.form);
        std::vector<Vec3> points;
        std::vector<Polygon> polygons;
        String error;
        // The && stops at the first refusal, so the error checked below comes from the reader that
        // failed.
        const bool read = ObjectFileReader::ReadPoints(path.c_str(), points, error) &&
                          ObjectFileReader::ReadPolygons(path.c_str(), 2, polygons, error);
        EXPECT_FALSE(read) << c.name;
        EXPECT_NE(std::string(error.Text()).find(path + ": "), std::string::npos) << error.Text();
        EXPECT_NE(std::string(error.Text()).find(c.expected), std::string::npos) << c.name << ": " << error.Text();
    }
}

// Sizes that disagree with the file, spelled out byte by byte.
TEST(ObjectFileReader, RefusesChunkSizesThatDisagreeWithTheFile) {
    // In the first case JUNK claims 64 bytes where its group has 8 left. In the second the FORM
    // size, 45 = 4 + 8 + 33, agrees with the PNTS size of 33, so the group's bound does not expose
    // the fault; the file itself is just 32 bytes long.
    const struct {
        const char* name;
        std::string bytes;
        const char* expected;  // a part of the error
    } cases[] = {
        {"a chunk overrunning its group",
         std::string("FORM\0\0\0\x14LWOB" "JUNK\0\0\0\x40" "\0\0\0\0\0\0\0\0", 28),
         "damaged: a chunk is cut short or overruns its group before the PNTS chunk"},
        {"a chunk one byte longer than the file",
         std::string("FORM\0\0\0\x2dLWOB" "PNTS\0\0\0\x21" "\0\0\0\0\0\0\0\0\0\0\0\0", 32),
         "damaged: the PNTS chunk claims 33 bytes, more than the file holds"},
    };
    ObjectFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Path("damaged.lwo");
        WriteBytes(path, c.bytes);
        std::vector<Vec3> points;
        String error;
        EXPECT_FALSE(ObjectFileReader::ReadPoints(path.c_str(), points, error)) << c.name;
        EXPECT_NE(std::string(error.Text()).find(path + ": " + c.expected), std::string::npos)
            << c.name << ": " << error.Text();
    }
}

// Coordinates whose every byte counts, so that a byte out of place shows.
TEST(ObjectFileReader, ReadsEveryByteOfAPoint) {
    ObjectFolder folder;
    // The f suffixes matter: the file stores 32-bit floats, so the expected values must already be
    // rounded to float for the exact comparison to hold.
    const Vec3 point{0.1f, -1234.5677f, 3.0e-5f};
    const std::string path = folder.Write("bytes.lwo", {PointsChunk({point}), PolygonsChunk({{0}})});
    std::vector<Vec3> points;
    String error;
    ASSERT_TRUE(ObjectFileReader::ReadPoints(path.c_str(), points, error)) << error.Text();
    EXPECT_EQ(points, std::vector<Vec3>{point});
}

TEST(ObjectFileReader, RefusesWhatIsNoFile) {
    ObjectFolder folder;
    std::vector<Vec3> points;
    String error;
    EXPECT_FALSE(ObjectFileReader::ReadPoints(folder.Path("missing.lwo").c_str(), points, error));
    EXPECT_NE(std::string(error.Text()).find("cannot be opened"), std::string::npos) << error.Text();
    // A folder, and a FIFO, which a read would wait on for ever.
    const std::string fifo = folder.Path("fifo.lwo");
    // Without the FIFO the path would name nothing, and the reader's message would be the one for
    // a missing file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {folder.Path(""), fifo}) {
        EXPECT_FALSE(ObjectFileReader::ReadPoints(path.c_str(), points, error));
        EXPECT_NE(std::string(error.Text()).find(path + ": not a file"), std::string::npos) << error.Text();
    }
}

// Tiny damaged files kept in the source tree, fuzzer finds included: each is refused by one
// of the two readers with an error that names it.
TEST(ObjectFileReader, RefusesEveryMalformedFixture) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZD_MALFORMED_DIR) / "object")) {
        const std::string path = entry.path().string();
        std::vector<Vec3> points;
        std::vector<Polygon> polygons;
        String error;
        // The fixtures differ in their point counts, so the count comes from the points just read;
        // && ensures that ReadPoints has filled them before size() is taken.
        const bool read = ObjectFileReader::ReadPoints(path.c_str(), points, error) &&
                          ObjectFileReader::ReadPolygons(path.c_str(), static_cast<int32_t>(points.size()),
                                                         polygons, error);
        EXPECT_FALSE(read) << path;
        EXPECT_NE(std::string(error.Text()).find(path), std::string::npos) << error.Text();
        ++files;
    }
    // An empty folder would pass the loop without checking anything; the lower limit makes that a
    // failure and still lets fixtures be added.
    EXPECT_GE(files, 10);
}

}  // namespace
