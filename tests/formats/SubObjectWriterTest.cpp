#include "formats/SubObjectWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/formats/ObjectBytes.h"
#include "tests/formats/TempFolder.h"

namespace {

std::string Repeat(const std::string& bytes, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += bytes;
    return out;
}

std::string Map(const std::vector<uint32_t>& points, const std::vector<uint32_t>& polygons) {
    return IffGroup("FORM", "ZDOM", IffChunk("V2PT", Longs(points)) + IffChunk("P2PT", Longs(polygons)) +
                                        IffChunk("VFLG", Bytes(points.size(), 0)));
}

class SubObjectWriterTest : public ::testing::Test {
protected:
    std::string Source(const std::string& name, const std::string& bytes) {
        const std::string path = folder.Path(name);
        WriteWholeFile(path, bytes);
        return path;
    }

    int Write(uint32_t particles, const std::vector<String>& sources) {
        return WriteSubObjects(particles, base.c_str(), "PGROUP", "Zandrel", sources, messages);
    }

    std::string Created(int part) const {
        return "Created " + base + "_" + std::to_string(part) + ".lwo|Created " + base + "_" + std::to_string(part) +
               ".zdo";
    }

    std::string Joined() const {
        std::string text;
        for (const std::string& message : messages) text += (text.empty() ? "" : "|") + message;
        return text;
    }

    TempFolder folder;
    std::string base = folder.Path("fx");
    ObjectMessages messages;
    const std::string triangle = PointBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const std::string line = PointBytes({{0, 0, 0}, {0, 0, 1}});
    const std::string names = IffChunk("SRFS", PaddedName("Skin"));
    const std::string surface = PaddedName("Skin") + "TRAN" + Be16(2) + Be16(0);
};

}  // namespace

TEST_F(SubObjectWriterTest, ParticlesAreSharedInTurnAmongTheSources) {
    const std::string a = Source("a.lwo", Lwob(IffChunk("PNTS", triangle) + names +
                                               IffChunk("POLS", PolygonRecord({0, 1, 2})) + IffChunk("SURF", surface)));
    const std::string b = Source("b.lwo", Lwob(IffChunk("PNTS", line) + IffChunk("POLS", PolygonRecord({0, 1}))));
    ASSERT_EQ(Write(5, {a.c_str(), b.c_str()}), kObjectWriteOk);

    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_0.lwo"),
                          Lwob(IffChunk("PNTS", Repeat(triangle, 3)) + names +
                               IffChunk("POLS", PolygonRecord({0, 1, 2}) + PolygonRecord({3, 4, 5}) +
                                                    PolygonRecord({6, 7, 8})) +
                               IffChunk("SURF", surface + ShaderSubChunks("Zandrel")))));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_0.zdo"), Map({0, 0, 0, 2, 2, 2, 4, 4, 4}, {0, 2, 4})));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_1.lwo"),
                          Lwob(IffChunk("PNTS", Repeat(line, 2)) +
                               IffChunk("POLS", PolygonRecord({0, 1}) + PolygonRecord({2, 3})))));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_1.zdo"), Map({1, 1, 3, 3}, {1, 3})));
    EXPECT_EQ(Joined(), Created(0) + "|" + Created(1));
}

TEST_F(SubObjectWriterTest, CopiesFillPartsOfAsManyAsTheIndicesReach) {
    // 30000 points a copy: two copies a part.
    const std::string big = Source("big.lwo", Lwob(IffChunk("PNTS", Bytes(12 * 30000, 0)) +
                                                   IffChunk("POLS", PolygonRecord({0, 29999, 1}))));
    ASSERT_EQ(Write(5, {big.c_str()}), kObjectWriteOk);
    EXPECT_EQ(Joined(), Created(0) + "|" + Created(1) + "|" + Created(2));
    std::vector<uint32_t> pointParticles(30000, 2);
    pointParticles.insert(pointParticles.end(), 30000, 3);
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_1.zdo"), Map(pointParticles, {2, 3})));
    EXPECT_EQ(ReadWholeFile(base + "_0.lwo").size(), 12u + (8 + 2 * 360000) + (8 + 2 * 10));
    EXPECT_FALSE(FileExists(base + "_3.lwo"));
}

TEST_F(SubObjectWriterTest, DetailPolygonsAreCopiedWithTheirPolygon) {
    const std::string quad = PointBytes({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const std::string a = Source("a.lwo", Lwob(IffChunk("PNTS", quad) +
                                               IffChunk("POLS", PolygonRecord({0, 1, 2, 3}, -1) + Be16(1) +
                                                                    PolygonRecord({0, 1, 2}))));
    ASSERT_EQ(Write(2, {a.c_str()}), kObjectWriteOk);
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_0.lwo"),
                          Lwob(IffChunk("PNTS", quad + quad) +
                               IffChunk("POLS", PolygonRecord({0, 1, 2, 3}, -1) + Be16(1) + PolygonRecord({0, 1, 2}) +
                                                    PolygonRecord({4, 5, 6, 7}, -1) + Be16(1) +
                                                    PolygonRecord({4, 5, 6})))));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_0.zdo"), Map({0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 1})));
}

TEST_F(SubObjectWriterTest, UnusableSourcesAreReportedAndTakeNoParticles) {
    const std::string a = Source("a.lwo", Lwob(IffChunk("PNTS", triangle) + IffChunk("POLS", PolygonRecord({0, 1, 2}))));
    const std::string b = Source("b.lwo", Lwob(IffChunk("PNTS", line) + IffChunk("POLS", PolygonRecord({0, 1}))));
    const std::string tooBig = Source("huge.lwo", Lwob(IffChunk("PNTS", Bytes(12 * 65536, 0))));
    const std::string empty = Source("empty.lwo", Lwob(IffChunk("PNTS", "")));
    const std::string broken = Source("broken.lwo", Lwob(IffChunk("PNTS", triangle) + IffChunk("POLS", PolygonRecord({0, 7}))));
    const std::string missing = folder.Path("missing.lwo");
    EXPECT_EQ(Write(4, {a.c_str(), missing.c_str(), tooBig.c_str(), b.c_str(), empty.c_str(), broken.c_str()}),
              kObjectWriteFailed);
    EXPECT_EQ(Joined(), "Could not access Sub-Object Source " + missing + "|Sub-Object Source " + tooBig +
                            " has more than 65535 points|Could not access Sub-Object Source " + empty +
                            "|Could not access Sub-Object Source " + broken + "|" + Created(0) + "|" + Created(1));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_0.zdo"), Map({0, 0, 0, 2, 2, 2}, {0, 2})));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_1.zdo"), Map({1, 1, 3, 3}, {1, 3})));

    messages.clear();
    EXPECT_EQ(Write(4, {missing.c_str()}), kObjectWriteFailed);
    EXPECT_EQ(Joined(), "Could not access Sub-Object Source " + missing);
    messages.clear();
    EXPECT_EQ(Write(4, {}), kObjectWriteFailed);
    EXPECT_EQ(Joined(), "Error: Insufficient parameters.");
}

TEST_F(SubObjectWriterTest, ASourceIsNeverWrittenOver) {
    const std::string bytes = Lwob(IffChunk("PNTS", triangle) + IffChunk("POLS", PolygonRecord({0, 1, 2})));
    const std::string source = Source("fx_0.lwo", bytes);
    EXPECT_EQ(Write(2, {source.c_str()}), kObjectWriteFailed);
    EXPECT_EQ(Joined(), "Could not create " + base + "_0.lwo over a Sub-Object Source");
    EXPECT_EQ(ReadWholeFile(source), bytes);
}
