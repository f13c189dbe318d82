/*
 * Runs the point and segment object writers and compares their files with expected bytes assembled
 * here. ShapesObject gives the expected object and ParticleMap the particle object that goes with
 * a numbered part. Point objects are split above 65535 particles and segment objects above 32767,
 * and the tests check where the numbering of particles and points continues or restarts. The
 * remaining tests cover bad parameters, failed writes and links at the output name.
 */
#include "formats/PointObjectWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/formats/FileSizeLimit.h"
#include "tests/formats/ObjectBytes.h"
#include "tests/formats/TempFolder.h"

namespace {

// The object of `particles` particles with `pointsPerParticle` points each, all at the origin.
std::string ShapesObject(uint32_t particles, uint32_t pointsPerParticle, const std::string& surface) {
    // Each record is a point count, the point indices and surface 1. Particles share no points:
    // with two points each, particle 3 uses points 6 and 7.
    std::string polygons;
    for (uint32_t k = 0; k < particles; ++k) {
        polygons += Be16(static_cast<uint16_t>(pointsPerParticle));
        // The index must fit in 16 bits. The largest parts tested stay within that: 65535 single
        // points end at index 65534, and 32767 pairs at 65533.
        for (uint32_t p = 0; p < pointsPerParticle; ++p) polygons += Be16(static_cast<uint16_t>(k * pointsPerParticle + p));
        polygons += Be16(1);
    }
    // A point takes 12 bytes, three floats of four bytes each.
    return Lwob(IffChunk("PNTS", Bytes(12 * particles * pointsPerParticle, 0)) + SurfaceNamesChunk(surface) +
                IffChunk("POLS", polygons) + SurfaceChunk(surface, "Zandrel"));
}

// Lists the particle of each point, the place of each point within its particle, and the particle
// of each polygon. Particle numbers start at `first`, so they run on from part to part, while the
// point indices in ShapesObject start again at 0.
std::string ParticleMap(uint32_t first, uint32_t particles, uint32_t pointsPerParticle) {
    std::vector<uint32_t> points;
    std::string flags;
    std::vector<uint32_t> polygons;
    for (uint32_t k = 0; k < particles; ++k) {
        for (uint32_t p = 0; p < pointsPerParticle; ++p) {
            points.push_back(first + k);
            flags.push_back(static_cast<char>(p));
        }
        polygons.push_back(first + k);
    }
    return IffGroup("FORM", "ZDOM", IffChunk("V2PT", Longs(points)) + IffChunk("VFLG", flags) + IffChunk("P2PT", Longs(polygons)));
}

class PointObjectWriterTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string base = folder.Path("fx");
    ObjectMessages messages;
};

}  // namespace

TEST_F(PointObjectWriterTest, AFewParticlesMakeOneObjectAndNoParticleObject) {
    // At 65535 the object still has no number in its name and no particle object; one particle
    // more would need a second part.
    for (uint32_t count : {10u, 65535u}) {  // up to a whole part
        SCOPED_TRACE(count);
        messages.clear();
        ASSERT_EQ(WritePointObject(count, base.c_str(), "PGROUP", "Zandrel", messages), kObjectWriteOk);
        EXPECT_TRUE(SameBytes(ReadWholeFile(base + ".lwo"), ShapesObject(count, 1, "PGROUP")));
        EXPECT_EQ(messages, ObjectMessages{"Created " + base + ".lwo"});
        EXPECT_FALSE(FileExists(base + ".zdo"));
        EXPECT_FALSE(FileExists(base + "_1.lwo"));
    }
}

TEST_F(PointObjectWriterTest, SurfaceNamesArePaddedToEvenLength) {
    // The ending zero counts towards the length: "ODD" takes 4 bytes and "A" 2 without padding,
    // while "EVEN" takes 5 and is padded to 6. The chunk size includes that padding.
    for (const std::string surface : {"ODD", "EVEN", "A"}) {
        SCOPED_TRACE(surface);
        messages.clear();
        ASSERT_EQ(WritePointObject(1, base.c_str(), surface.c_str(), "Zandrel", messages), kObjectWriteOk);
        const std::string object = ReadWholeFile(base + ".lwo");
        EXPECT_EQ(object, ShapesObject(1, 1, surface));
        EXPECT_NE(object.find("SRFS" + Be32(static_cast<uint32_t>(PaddedName(surface).size())) + PaddedName(surface)),
                  std::string::npos);
    }
    // Without a shader the surface holds only the template.
    ASSERT_EQ(WritePointObject(1, base.c_str(), "S", "", messages), kObjectWriteOk);
    const std::string object = ReadWholeFile(base + ".lwo");
    // The expected chunk carries its own size, so a match also shows that no shader sub-chunks
    // follow the template.
    EXPECT_NE(object.find(IffChunk("SURF", PaddedName("S") + SurfaceTemplateBytes())), std::string::npos);
}

TEST_F(PointObjectWriterTest, LargeCountsAreSplitIntoNumberedParts) {
    ASSERT_EQ(WritePointObject(70000, base.c_str(), "PGROUP", "Zandrel", messages), kObjectWriteOk);
    // 70000 particles are split into 65535 and 4465. The second map therefore starts at particle
    // 65535, though its object numbers its points from 0.
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_1.zdo"), ParticleMap(0, 65535, 1)));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_1.lwo"), ShapesObject(65535, 1, "PGROUP")));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_2.zdo"), ParticleMap(65535, 4465, 1)));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_2.lwo"), ShapesObject(4465, 1, "PGROUP")));
    EXPECT_FALSE(FileExists(base + ".lwo"));
    EXPECT_EQ(messages, (ObjectMessages{"Created " + base + "_1.zdo", "Created " + base + "_1.lwo",
                                        "Created " + base + "_2.zdo", "Created " + base + "_2.lwo"}));
}

TEST_F(PointObjectWriterTest, SegmentsAreTwoPointLinesInPartsOfHalfTheSize) {
    ASSERT_EQ(WriteSegmentObject(2, base.c_str(), "PGROUP", "Zandrel", messages), kObjectWriteOk);
    // Segments get a numbered name and a particle object even when one part is enough. Both points
    // of a segment name the same particle, and the flags 0 and 1 tell its two ends apart.
    EXPECT_EQ(ReadWholeFile(base + "_1.zdo"),
              IffGroup("FORM", "ZDOM", IffChunk("V2PT", Longs({0, 0, 1, 1})) + IffChunk("VFLG", std::string("\0\1\0\1", 4)) +
                                           IffChunk("P2PT", Longs({0, 1}))));
    EXPECT_EQ(ReadWholeFile(base + "_1.lwo"),
              Lwob(IffChunk("PNTS", Bytes(48, 0)) + SurfaceNamesChunk("PGROUP") +
                   IffChunk("POLS", Be16(2) + Be16(0) + Be16(1) + Be16(1) + Be16(2) + Be16(2) + Be16(3) + Be16(1)) +
                   SurfaceChunk("PGROUP", "Zandrel")));

    messages.clear();
    // Two points per particle halve the part size: 65535 / 2 rounds down to 32767, which leaves
    // 7233 of the 40000 for the second part.
    ASSERT_EQ(WriteSegmentObject(40000, base.c_str(), "PGROUP", "Zandrel", messages), kObjectWriteOk);
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_1.lwo"), ShapesObject(32767, 2, "PGROUP")));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_2.zdo"), ParticleMap(32767, 7233, 2)));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + "_2.lwo"), ShapesObject(7233, 2, "PGROUP")));
    EXPECT_EQ(messages.size(), 4u);
}

TEST_F(PointObjectWriterTest, MissingParametersWriteNothing) {
    struct Case {
        uint32_t count;
        const char* base;
        const char* surface;
    };
    // Zero particles, a null or empty base name, and a null or empty surface name are each tried
    // alone, with the other parameters valid.
    const Case cases[] = {{0, base.c_str(), "S"}, {5, nullptr, "S"}, {5, "", "S"}, {5, base.c_str(), nullptr},
                          {5, base.c_str(), ""}};
    for (const Case& c : cases) {
        // Both writers must keep the same signature, or this list of function pointers has no
        // common type.
        for (auto* writer : {&WritePointObject, &WriteSegmentObject}) {
            messages.clear();
            EXPECT_EQ(writer(c.count, c.base, c.surface, "Zandrel", messages), kObjectWriteFailed);
            EXPECT_EQ(messages, ObjectMessages{"Error: Insufficient parameters."});
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
}

TEST_F(PointObjectWriterTest, FilesThatCannotBeWrittenAreReportedAndEndTheWriting) {
    // The parent folders do not exist, and the writer is expected to report that.
    const std::string missing = folder.Path("no/such/folder/fx");
    EXPECT_EQ(WritePointObject(3, missing.c_str(), "S", "Zandrel", messages), kObjectWriteFailed);
    EXPECT_EQ(messages, ObjectMessages{"Could not create " + missing + ".lwo"});

    // The first numbered file's particle object cannot be put in place (a folder holds its
    // name): the first object is still written, the second pair is not, and no temporary is
    // left.
    messages.clear();
    // The folder is not empty, so a file cannot be renamed over it. It is also the "fx_1.zdo" in
    // the list of names below.
    std::filesystem::create_directories(base + "_1.zdo/inside");
    EXPECT_EQ(WriteSegmentObject(40000, base.c_str(), "S", "Zandrel", messages), kObjectWriteFailed);
    EXPECT_EQ(messages, (ObjectMessages{"Could not create " + base + "_1.zdo", "Created " + base + "_1.lwo"}));
    EXPECT_FALSE(FileExists(base + "_2.zdo"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fx_1.lwo", "fx_1.zdo"}));
}

// A file that cannot be written whole (held to a size limit, as a full disk holds it) is
// reported, ends the writing, and leaves neither a temporary nor a cut-short file.
TEST_F(PointObjectWriterTest, AFileThatCannotBeWrittenWholeLeavesNothing) {
    int result = kObjectWriteOk;
    {
        // The limit is 4096 bytes, while the points alone need 3000 * 12 = 36000. The inner block
        // ends the limit's lifetime before the checks run, and result is declared outside it to
        // outlive it.
        const FileSizeLimit limit(4 << 10);
        result = WritePointObject(3000, base.c_str(), "S", "Zandrel", messages);
    }
    EXPECT_EQ(result, kObjectWriteFailed);
    EXPECT_EQ(messages, ObjectMessages{"Could not create " + base + ".lwo"});
    EXPECT_TRUE(folder.Names().empty());
}

// A link at the object's name is replaced by the object, never written through, and an
// existing object is replaced whole.
TEST_F(PointObjectWriterTest, TheObjectReplacesALinkAtItsNameAndNeverWritesThroughIt) {
    const std::string victim = folder.Path("victim");
    WriteWholeFile(victim, "the user's file");
    std::filesystem::create_symlink(victim, base + ".lwo");
    ASSERT_EQ(WritePointObject(3, base.c_str(), "S", "Zandrel", messages), kObjectWriteOk);
    EXPECT_EQ(ReadWholeFile(victim), "the user's file");
    // Reading the file would follow a link, so the bytes alone could not show that the link is
    // gone.
    EXPECT_FALSE(std::filesystem::is_symlink(base + ".lwo"));
    EXPECT_TRUE(SameBytes(ReadWholeFile(base + ".lwo"), ShapesObject(3, 1, "S")));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fx.lwo", "victim"}));
}
