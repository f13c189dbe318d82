/*
 * Checks the files written from a polygon object: a copy whose polygons share no points, a map
 * that ties those points and polygons to particles, and an emitter object with one point per
 * particle. Source objects are built as bytes in a temporary folder and handed to
 * WritePolygonObject, and the results are compared byte for byte with chunks put together by the
 * same helpers. The messages are compared along with the return code, so a test that writes more
 * than once clears the list in between. The last test runs real objects and compares counts and
 * sizes instead.
 */
#include "formats/PolygonObjectWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "formats/LwobObject.h"
#include "tests/formats/ObjectBytes.h"
#include "tests/formats/TempFolder.h"

namespace {

// Builds the expected PGOS data, where a polygon's first point is repeated for the points of its
// particle.
std::string Repeat(const std::string& bytes, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += bytes;
    return out;
}

// Gives a test its own folder, with the source inside it and base as the stem of the results: base
// + ".lwo", base + ".zdo" and base + "SS.lwo".
class PolygonObjectWriterTest : public ::testing::Test {
protected:
    // Replaces the source and runs the writer with a shader name, so an expected SURF chunk has to
    // include the shader's sub-chunks. Tests that need another shader, stem or source path call
    // WritePolygonObject themselves.
    int Write(const std::string& sourceBytes) {
        WriteWholeFile(source, sourceBytes);
        return WritePolygonObject(1, base.c_str(), "PGROUP", "Zandrel", source.c_str(), messages);
    }

    // Has to stay ahead of source and base: members are initialised in the order of their
    // declaration, and both of those call folder.Path.
    TempFolder folder;
    std::string source = folder.Path("source.lwo");
    std::string base = folder.Path("fx");
    ObjectMessages messages;
};

}  // namespace

// The triangles use points 0 1 2, 1 3 2 and 2 3 4. A shared point is copied for each use, so five
// points become nine and the new indices simply count from 0 to 8.
TEST_F(PolygonObjectWriterTest, EveryPolygonBecomesAParticleWithPointsOfItsOwn) {
    const TriangleSource triangles;
    const std::string* p = triangles.points;
    ASSERT_EQ(Write(triangles.Bytes()), kObjectWriteOk);
    // The colour ends in a zero byte, so its string is built with an explicit length of 4. Without
    // the length it would stop after three bytes and no longer match the size given by Be16(4).
    EXPECT_TRUE(SameBytes(
        ReadWholeFile(base + ".lwo"),
        Lwob(IffChunk("PNTS", p[0] + p[1] + p[2] + p[1] + p[3] + p[2] + p[2] + p[3] + p[4]) +
             IffChunk("SRFS", PaddedName("Default")) +
             IffChunk("POLS", PolygonRecord({0, 1, 2}) + PolygonRecord({3, 4, 5}) + PolygonRecord({6, 7, 8})) +
             IffChunk("SURF", PaddedName("Default") + "COLR" + Be16(4) + std::string("\x10\x20\x30\0", 4) +
                                  ShaderSubChunks("Zandrel")))));
    // V2PT holds the particle of each new point and P2PT the particle of each polygon, while VFLG
    // has one byte per polygon. PGOS repeats a polygon's first point, so points 3 to 5 carry p[1],
    // where the second triangle starts.
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + ".zdo"),
                          IffGroup("FORM", "ZDOM",
                                   IffChunk("V2PT", Longs({0, 0, 0, 1, 1, 1, 2, 2, 2})) + IffChunk("P2PT", Longs({0, 1, 2})) +
                                       IffChunk("VFLG", Bytes(3, 0)) +
                                       IffChunk("PGOS", Repeat(p[0], 3) + Repeat(p[1], 3) + Repeat(p[2], 3)))));
    // A particle is emitted from a one-point polygon that sits on the first point of its source
    // polygon.
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "SS.lwo"),
                          Lwob(IffChunk("PNTS", p[0] + p[1] + p[2]) +
                               IffChunk("POLS", PolygonRecord({0}) + PolygonRecord({1}) + PolygonRecord({2})))));
    EXPECT_EQ(messages, (ObjectMessages{"Created " + base + ".lwo", "Created " + base + ".zdo",
                                        "Created Emitter Source Object " + base + "SS.lwo"}));
}

// Detail polygons get points of their own after their polygon's and move with its particle.
TEST_F(PolygonObjectWriterTest, DetailPolygonsAreRemappedOntoTheNewPoints) {
    std::string p[6];
    for (int i = 0; i < 6; ++i) p[i] = PointBytes({{static_cast<float>(i), 1, 2}});
    // The negative surface number marks a polygon with details: the count of details follows its
    // record, here 1, and then the detail polygon itself. The last triangle is an ordinary polygon
    // again.
    const std::string polygons = PolygonRecord({0, 1, 2, 3}, -1) + Be16(1) + PolygonRecord({1, 4, 0}, 2) +
                                 PolygonRecord({3, 4, 5});
    ASSERT_EQ(Write(Lwob(IffChunk("PNTS", p[0] + p[1] + p[2] + p[3] + p[4] + p[5]) + IffChunk("POLS", polygons))),
              kObjectWriteOk);
    // Four points, three for the detail and three for the triangle make ten. The detail's indices
    // 1 4 0 become 4 5 6, where copies of p[1], p[4] and p[0] now stand.
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + ".lwo"),
                          Lwob(IffChunk("PNTS", p[0] + p[1] + p[2] + p[3] + p[1] + p[4] + p[0] + p[3] + p[4] + p[5]) +
                               IffChunk("POLS", PolygonRecord({0, 1, 2, 3}, -1) + Be16(1) + PolygonRecord({4, 5, 6}, 2) +
                                                    PolygonRecord({7, 8, 9})))));
    // Three polygons make two particles, since the detail belongs to particle 0. Its points also
    // take the position of the polygon that holds it, so p[0] stands seven times although the
    // detail itself starts at p[1].
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + ".zdo"),
                          IffGroup("FORM", "ZDOM",
                                   IffChunk("V2PT", Longs({0, 0, 0, 0, 0, 0, 0, 1, 1, 1})) +
                                       IffChunk("P2PT", Longs({0, 0, 1})) + IffChunk("VFLG", Bytes(3, 0)) +
                                       IffChunk("PGOS", Repeat(p[0], 7) + Repeat(p[3], 3)))));
    // Details emit nothing of their own, which leaves one emitter point for each of the two outer
    // polygons.
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "SS.lwo"),
                          Lwob(IffChunk("PNTS", p[0] + p[3]) + IffChunk("POLS", PolygonRecord({0}) + PolygonRecord({1})))));
}

TEST_F(PolygonObjectWriterTest, MorePointsThanSixteenBitIndicesReachAreRefused) {
    std::string polygons;
    for (int i = 0; i < 21846; ++i) polygons += PolygonRecord({0, 1, 2});  // 65538 new points
    EXPECT_EQ(Write(Lwob(IffChunk("PNTS", PointBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})) + IffChunk("POLS", polygons))),
              kObjectWriteFailed);
    EXPECT_EQ(messages, ObjectMessages{"The particle object will only support 65535 of the 65538 points required."});
    // The points are counted before anything is put in place, so a refusal leaves neither file
    // behind.
    EXPECT_FALSE(FileExists(base + ".lwo"));
    EXPECT_FALSE(FileExists(base + ".zdo"));

    messages.clear();  // one point past the limit
    // The records are equally long, so this drops exactly one of them. The remaining 21845 * 3 =
    // 65535 points are the most allowed, and the one-point polygon added next makes 65536.
    polygons.resize(21845 * PolygonRecord({0, 1, 2}).size());
    polygons += PolygonRecord({0});
    EXPECT_EQ(Write(Lwob(IffChunk("PNTS", PointBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})) + IffChunk("POLS", polygons))),
              kObjectWriteFailed);
    EXPECT_EQ(messages, ObjectMessages{"The particle object will only support 65535 of the 65536 points required."});
}

// Surface names wait for the polygons; a source without any still keeps them.
TEST_F(PolygonObjectWriterTest, SurfaceNamesOfASourceWithoutPolygonsAreKept) {
    // The lone point belongs to no polygon and is not copied, so the result has no PNTS chunk at
    // all.
    ASSERT_EQ(Write(Lwob(IffChunk("PNTS", PointBytes({{0, 0, 0}})) + SurfaceNamesChunk("Default"))), kObjectWriteOk);
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + ".lwo"), Lwob(SurfaceNamesChunk("Default"))));
}

// Without a shader an odd surface gets no pad byte inside its chunk: the copy is the original.
TEST_F(PolygonObjectWriterTest, WithoutAShaderASurfaceIsCopiedAsItIs) {
    // The name takes 8 bytes with its zero, COLR and its size 6, and the data 3. That makes 17, an
    // odd length inside the chunk.
    const std::string surface = IffChunk("SURF", PaddedName("Default") + "COLR" + Be16(3) + "abc");
    const std::string bytes = IffChunk("PNTS", PointBytes({{0, 0, 0}})) + IffChunk("POLS", PolygonRecord({0})) + surface;
    WriteWholeFile(source, Lwob(bytes));
    // Called directly because Write passes a shader. The single polygon uses the single point, so
    // renumbering changes nothing and the whole file can be compared with the source.
    ASSERT_EQ(WritePolygonObject(1, base.c_str(), "PGROUP", "", source.c_str(), messages), kObjectWriteOk);
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + ".lwo"), Lwob(bytes)));
}

TEST(IsSameFile, NeedsTheSameDeviceAndInode) {
    TempFolder folder;
    const std::string file = folder.Path("a");
    WriteWholeFile(file, "x");
    // Another spelling still leads to the same file, while a path that leads nowhere matches
    // nothing.
    EXPECT_TRUE(IsSameFile(file.c_str(), folder.Path("./a").c_str()));
    EXPECT_FALSE(IsSameFile(file.c_str(), folder.Path("missing").c_str()));
    // The roots of two pseudo file systems often share an inode number.
    struct stat proc, sys;
    // With different inode numbers the check below would pass even if the device were left out of
    // the comparison, so the test is skipped then.
    if (stat("/proc", &proc) != 0 || stat("/sys", &sys) != 0 || proc.st_ino != sys.st_ino)
        GTEST_SKIP() << "no two devices with the same inode at hand";
    EXPECT_FALSE(IsSameFile("/proc", "/sys"));
}

TEST_F(PolygonObjectWriterTest, TheSourceObjectIsNeverWrittenOver) {
    const std::string bytes = TriangleSource().Bytes();
    // The folder has to exist, or sub/../source would not lead to the source file.
    std::filesystem::create_directory(folder.Path("sub"));
    for (const std::string& spelling : {folder.Path("source"), folder.Path("sub/../source")}) {
        messages.clear();
        // Written anew for each spelling, so that one round cannot affect the next.
        WriteWholeFile(source, bytes);
        EXPECT_EQ(WritePolygonObject(1, spelling.c_str(), "PGROUP", "Zandrel", source.c_str(), messages),
                  kObjectWriteFailed);
        EXPECT_EQ(messages, ObjectMessages{"Could not create " + spelling + ".lwo over the Polygon Source Object"});
        EXPECT_EQ(ReadWholeFile(source), bytes);
    }
}

TEST_F(PolygonObjectWriterTest, SourcesThatCannotBeReadAreReported) {
    const std::string points = IffChunk("PNTS", PointBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    // Three points allow the indices 0 to 2, so 3 is refused. The second record announces three
    // indices and holds two. A damaged source gives the same message as one that cannot be opened.
    const std::string unreadable[] = {
        Lwob(points + IffChunk("POLS", PolygonRecord({0, 1, 3}))),              // index past the points
        Lwob(points + IffChunk("POLS", Be16(3) + Be16(0) + Be16(1))),           // record past the chunk
        Lwob(IffChunk("POLS", PolygonRecord({0, 1, 2})) + points),              // polygons before points
        IffGroup("FORM", "LWO2", points + IffChunk("POLS", PolygonRecord({0, 1, 2}))),
        "not an object",
    };
    for (const std::string& bytes : unreadable) {
        messages.clear();
        EXPECT_EQ(Write(bytes), kObjectWriteFailed);
        EXPECT_EQ(messages, ObjectMessages{"Could not access Polygon Source Object " + source});
        EXPECT_FALSE(FileExists(base + ".lwo"));
    }
    // Missing, a folder, or a FIFO, which a read would wait on for ever.
    const std::string fifo = folder.Path("fifo.lwo");
    // Without the FIFO its path would just be missing, and the case would pass untried.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = folder.Path("missing.lwo");
    for (const std::string& path : {missing, folder.Root(), fifo}) {
        messages.clear();
        EXPECT_EQ(WritePolygonObject(1, base.c_str(), "S", "Zandrel", path.c_str(), messages), kObjectWriteFailed);
        EXPECT_EQ(messages, ObjectMessages{"Could not access Polygon Source Object " + path});
    }
    // The missing source is not what gets reported, so the first argument is checked before the
    // source is opened.
    messages.clear();
    EXPECT_EQ(WritePolygonObject(0, base.c_str(), "S", "Zandrel", missing.c_str(), messages), kObjectWriteFailed);
    EXPECT_EQ(messages, ObjectMessages{"Error: Insufficient parameters."});
}

// A file fails when it cannot be put in place: a folder holds its name.
TEST_F(PolygonObjectWriterTest, AFileThatFailsEndsTheWriting) {
    // The inner folder keeps the one in the way from being empty, so it cannot be removed as an
    // empty folder could.
    std::filesystem::create_directories(base + ".zdo/inside");
    EXPECT_EQ(Write(TriangleSource().Bytes()), kObjectWriteFailed);
    EXPECT_EQ(messages, (ObjectMessages{"Created " + base + ".lwo", "Could not create " + base + ".zdo"}));
    // The emitter object comes last and is not attempted once the map has failed.
    EXPECT_FALSE(FileExists(base + "SS.lwo"));

    messages.clear();
    std::filesystem::remove_all(base + ".zdo");
    std::filesystem::create_directories(base + "SS.lwo/inside");
    EXPECT_EQ(Write(TriangleSource().Bytes()), kObjectWriteFailed);
    // Only the last message matters here, as the files written earlier have reported theirs
    // already.
    EXPECT_EQ(messages.back(), "Could not create Emitter Source Object " + base + "SS.lwo");
}

TEST_F(PolygonObjectWriterTest, RealObjectsKeepEveryChunkAndGetAPointPerVertex) {
    const std::filesystem::path objects = std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave/objects";
    if (!std::filesystem::exists(objects)) GTEST_SKIP() << "no real LightWave objects at " << objects;
    for (const char* name : {"ConcavePolygon.lwo", "bluewithcylindrictexz.lwo", "sphere_with_mat_gloss_10pc.lwo"}) {
        SCOPED_TRACE(name);
        const std::string path = (objects / name).string();
        LwobObject original;
        ASSERT_TRUE(original.Load(path.c_str()));
        messages.clear();
        ASSERT_EQ(WritePolygonObject(1, base.c_str(), "PGROUP", "Zandrel", path.c_str(), messages), kObjectWriteOk);
        LwobObject written;
        ASSERT_TRUE(written.Load((base + ".lwo").c_str()));
        // One new point for each polygon corner, however many polygons shared the old one.
        EXPECT_EQ(written.Points().size(), original.Indices().size());
        EXPECT_EQ(written.Polygons().size(), original.Polygons().size());
        EXPECT_EQ(written.Chunks().size(), original.Chunks().size());
        LwobObject emitter;
        ASSERT_TRUE(emitter.Load((base + "SS.lwo").c_str()));
        // Detail polygons are left out of this count, as they ride on the particle of the polygon
        // around them.
        EXPECT_EQ(emitter.Points().size(), original.TopLevelCount());
        const std::string map = ReadWholeFile(base + ".zdo");
        // The group header takes 12 bytes and a chunk header 8. A point needs 4 bytes in V2PT and
        // 12 in PGOS, a polygon 4 in P2PT and 1 in VFLG, which is padded to an even length. Nine
        // points and three polygons give 12 + 44 + 20 + 12 + 116 = 204.
        EXPECT_EQ(map.size(), 12 + (8 + 4 * written.Points().size()) + (8 + 4 * written.Polygons().size()) +
                                  (8 + written.Polygons().size() + written.Polygons().size() % 2) +
                                  (8 + 12 * written.Points().size()));
    }
}
