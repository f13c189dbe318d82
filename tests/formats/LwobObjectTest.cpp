/*
 * Builds LightWave object files byte by byte, loads them through LwobObject and checks the chunks,
 * points and polygons it reports. One hand-made object covers nested detail polygons, a folder of
 * malformed files covers refusal, and a folder of real objects, when present, covers both
 * outcomes.
 */
#include "formats/LwobObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/formats/ObjectBytes.h"
#include "tests/formats/TempFolder.h"

TEST(LwobObject, ReadsChunksPointsAndPolygonsWithTheirDetails) {
    TempFolder folder;
    const std::string path = folder.Path("a.lwo");
    // The surface -1 of the first record means that a detail count follows: Be16(2) makes the next
    // two records its details. The fourth record is top level again, so there are four polygons in
    // all but a top-level count of 2.
    WriteWholeFile(path, Lwob(IffChunk("PNTS", PointBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}})) +
                              IffChunk("SRFS", PaddedName("A")) +
                              IffChunk("POLS", PolygonRecord({0, 1, 2, 3}, -1) + Be16(2) + PolygonRecord({0, 1}) +
                                                   PolygonRecord({2}, 1) + PolygonRecord({3, 2, 1}))));
    LwobObject object;
    ASSERT_TRUE(object.Load(path.c_str()));
    ASSERT_EQ(object.Chunks().size(), 3u);
    EXPECT_EQ(object.Chunks()[1].id, kChunkSurfaceNames);
    EXPECT_EQ(object.Points().size(), 4u);
    ASSERT_EQ(object.Polygons().size(), 4u);
    EXPECT_EQ(object.TopLevelCount(), 2u);
    EXPECT_EQ(object.Polygons()[0].detailCount, 2);
    EXPECT_EQ(object.Polygons()[0].surface, -1);
    EXPECT_TRUE(object.Polygons()[2].isDetail);
    EXPECT_FALSE(object.Polygons()[3].isDetail);
    EXPECT_EQ(std::vector<uint16_t>(object.IndicesOf(object.Polygons()[3]).begin(), object.IndicesOf(object.Polygons()[3]).end()),
              (std::vector<uint16_t>{3, 2, 1}));

    // The count includes detail polygons, so it gives 4 here and not the top-level 2.
    ObjectGeometryCount count;
    ASSERT_TRUE(CountObjectGeometry(path.c_str(), count));
    EXPECT_EQ(count.points, 4u);
    EXPECT_EQ(count.polygons, 4u);
    WriteWholeFile(path, Lwob(IffChunk("SRFS", PaddedName("A"))));
    EXPECT_FALSE(CountObjectGeometry(path.c_str(), count));  // no points
}

TEST(LwobObject, EveryMalformedObjectIsRefused) {
    const std::filesystem::path fixtures = std::filesystem::path(ZD_MALFORMED_DIR) / "lwob";
    // An empty folder would let the loop below pass without testing anything.
    ASSERT_FALSE(std::filesystem::is_empty(fixtures));
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        LwobObject object;
        EXPECT_FALSE(object.Load(entry.path().c_str())) << entry.path().filename();
    }
}

TEST(LwobObject, ReadsTheRealObjectsAndRefusesTheNewerForm) {
    const std::filesystem::path objects = std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave/objects";
    if (!std::filesystem::exists(objects)) GTEST_SKIP() << "no real LightWave objects at " << objects;
    for (const auto& entry : std::filesystem::directory_iterator(objects)) {
        const std::string name = entry.path().filename().string();
        LwobObject object;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        const bool newer = name.rfind("lwo2_", 0) == 0;
        EXPECT_EQ(object.Load(entry.path().c_str()), !newer) << name;
        if (!newer) {
            EXPECT_GT(object.Polygons().size(), 0u) << name;
        }
    }
}
