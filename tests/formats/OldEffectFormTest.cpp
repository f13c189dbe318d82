/*
 * Writes effect files in the old "ZDMD" form, opens them with EffectFile and checks what is then
 * on disk. A successful open leaves a "ZDM2" file at the same path and the old bytes beside it
 * under ".v1". A refused open must leave the old bytes at their own name and add no files. The
 * helpers build both forms independently of the importer, so whole files can be compared byte for
 * byte.
 */
#include "formats/OldEffectForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/EffectAccess.h"
#include "formats/EffectFile.h"
#include "formats/FileOperations.h"
#include "tests/formats/IffBytes.h"
#include "tests/formats/TempFolder.h"

namespace {

// Six bytes: the particle count, the layout (0 for dense frames, 1 for sparse ones) and a zero
// byte.
std::string OldHead(uint32_t particles, uint8_t layout) {
    return IffChunk("HEAD", Be32(particles) + std::string{static_cast<char>(layout), '\0'});
}

// Position, colour and flags of one particle, recognisable by `tag`.
std::string Particle(char tag) { return std::string(12, tag) + std::string(4, static_cast<char>(tag + 1)) + tag; }

// A sparse record is 19 bytes, the two-byte particle index and the 17 bytes of the particle. A
// dense frame has no indices, as a particle's place in the frame is its number.
std::string Sparse(uint16_t index, char tag) { return Be16(index) + Particle(tag); }

// The new form keeps each channel of all particles together, where the old one keeps each particle
// together. Flags come before colours here, the reverse of their order in Particle.
std::string NewFrame(const std::string& positions, const std::string& flags, const std::string& colours) {
    return IffGroup("FORM", "FRAM",
                    IffChunk("FRFL", Be32(0)) + IffChunk("POSN", positions) + IffChunk("FLAG", flags) +
                        IffChunk("COLR", colours));
}

// The explicit length 2 is needed because the literal starts with a zero byte and would otherwise
// become an empty string.
std::string LockedEffect(uint32_t particles, const std::string& frames) {
    return IffGroup("FORM", "ZDM2", IffChunk("HEAD", Be32(particles) + std::string("\0\1", 2)) + frames);
}

// Makes either kind of rename fail on demand without touching the disk; a rename whose flag is
// unset goes to the real file operations.
class FailingRenames : public FileOperations {
public:
    bool failNoReplace = false;
    bool failReplace = false;
    int Rename(const char* from, const char* to) override { return failReplace ? -1 : FileOperations::Rename(from, to); }
    int RenameNoReplace(const char* from, const char* to) override {
        return failNoReplace ? -1 : FileOperations::RenameNoReplace(from, to);
    }
};

// The order of the members matters: path is built from folder, and original from path.
class OldEffectFormTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.Path("old.zdm");
    std::string original = path + ".v1";
};

}  // namespace

TEST_F(OldEffectFormTest, DenseFramesBecomeALockedFileAndTheOriginalIsKept) {
    const std::string old = IffGroup("FORM", "ZDMD", OldHead(2, 0) + IffChunk("FRAM", Particle('a') + Particle('k')) +
                                                         IffChunk("FRAM", Particle('A') + Particle('K')));
    WriteWholeFile(path, old);
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(ReadWholeFile(original), old);
    // Particle('a') is twelve 'a' for the position, four 'b' for the colour and one 'a' for the
    // flags. With Particle('k') after it, the first frame's flags become "ak" and its colours
    // "bbbbllll".
    EXPECT_EQ(ReadWholeFile(path),
              LockedEffect(2, NewFrame(Bytes(12, 'a') + Bytes(12, 'k'), "ak", Bytes(4, 'b') + Bytes(4, 'l')) +
                                  NewFrame(Bytes(12, 'A') + Bytes(12, 'K'), "AK", Bytes(4, 'B') + Bytes(4, 'L'))));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"old.zdm", "old.zdm.v1"}));
    EXPECT_EQ(file.FrameCount(), 2u);
    EXPECT_EQ(file.ParticleCount(), 2u);
    EXPECT_TRUE(file.IsLocked());
    // The filler differs from both expected flags, so a read that stores nothing is noticed.
    // Frames are numbered from zero, and frame 1 is the one with the capital letters.
    std::string flags(2, '?');
    EffectAccess* access = file.OpenAccess(AccessKind::kReader);
    EXPECT_EQ(access->Read(1, kChannelFlags, {reinterpret_cast<uint8_t*>(flags.data()), 2}), kEffectOk);
    file.CloseAccess(access);
    EXPECT_EQ(flags, "AK");
}

TEST_F(OldEffectFormTest, TheImportNeverWritesThroughAPlantedLink) {
    const std::string victim = folder.Path("victim");
    WriteWholeFile(victim, "the user's file");
    // The link stands at the name a temporary file could take. The import must still succeed,
    // leaving both the link and its target as they were.
    std::filesystem::create_symlink(victim, path + ".tmp");
    WriteWholeFile(path, IffGroup("FORM", "ZDMD", OldHead(1, 0) + IffChunk("FRAM", Particle('a'))));
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(file.FrameCount(), 1u);
    EXPECT_EQ(ReadWholeFile(victim), "the user's file");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"old.zdm", "old.zdm.tmp", "old.zdm.v1", "victim"}));
}

TEST_F(OldEffectFormTest, SparseFramesCarryUnlistedParticlesForward) {
    // Particle 1 is listed only in the second frame, particle 5 is past the count.
    WriteWholeFile(path, IffGroup("FORM", "ZDMD", OldHead(2, 1) + IffChunk("FRAM", Sparse(0, 'a') + Sparse(5, 'x')) +
                                                      IffChunk("FRAM", Sparse(1, 'k'))));
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    // In the first frame particle 1 has not been listed yet and is all zeros, while index 5 is
    // dropped because the count is 2. The second frame lists only particle 1, so particle 0 keeps
    // its 'a' values.
    EXPECT_EQ(ReadWholeFile(path),
              LockedEffect(2, NewFrame(Bytes(12, 'a') + Bytes(12, 0), std::string("a\0", 2), Bytes(4, 'b') + Bytes(4, 0)) +
                                  NewFrame(Bytes(12, 'a') + Bytes(12, 'k'), "ak", Bytes(4, 'b') + Bytes(4, 'l'))));
}

TEST_F(OldEffectFormTest, AFrameOfTheWrongSizeEndsTheFrames) {
    struct Case {
        const char* name;
        uint8_t layout;
        std::string badFrame;
    };
    // A dense frame of two particles must be 2 * 17 = 34 bytes; these have 35 and 17. A sparse
    // frame must be a multiple of 19 bytes, and this one has 20.
    const Case cases[] = {
        {"dense frame too long", 0, Particle('x') + Particle('y') + "z"},
        {"dense frame too short", 0, Particle('x')},
        {"sparse frame with a partial record", 1, Sparse(0, 'x') + "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        // The kept original of the previous case must go, since an existing ".v1" file makes the
        // next open fail.
        std::filesystem::remove(original);
        const std::string first = c.layout == 0 ? Particle('a') + Particle('k') : Sparse(0, 'a') + Sparse(1, 'k');
        // A good frame follows the bad one, so a count of 1 shows that reading ends at the bad
        // frame; skipping it would give 2.
        WriteWholeFile(path, IffGroup("FORM", "ZDMD", OldHead(2, c.layout) + IffChunk("FRAM", first) +
                                                          IffChunk("FRAM", c.badFrame) + IffChunk("FRAM", first)));
        EffectFile file;
        ASSERT_TRUE(file.Open(path.c_str()));
        EXPECT_EQ(file.FrameCount(), 1u);
    }
}

TEST_F(OldEffectFormTest, AnEarlierOriginalIsNeverReplaced) {
    const std::string old = IffGroup("FORM", "ZDMD", OldHead(1, 0) + IffChunk("FRAM", Particle('a')));
    WriteWholeFile(path, old);
    // The name for the kept original is already taken. The open must fail and leave both files
    // alone, as replacing the earlier one would lose it.
    WriteWholeFile(original, "an earlier original");
    EffectFile file;
    EXPECT_FALSE(file.Open(path.c_str()));
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(ReadWholeFile(original), "an earlier original");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"old.zdm", "old.zdm.v1"}));
}

TEST_F(OldEffectFormTest, FailedRenamesLeaveTheOriginalWhereItWas) {
    const std::string old = IffGroup("FORM", "ZDMD", OldHead(1, 0) + IffChunk("FRAM", Particle('a')));
    FailingRenames renames;
    for (bool replaceFails : {false, true}) {
        SCOPED_TRACE(replaceFails ? "the new file cannot take the name" : "the original cannot be moved");
        WriteWholeFile(path, old);
        // One kind of rename fails in each round. Whichever it is, the old bytes must end up at
        // their own name, with neither a ".v1" file nor a temporary left over.
        renames.failNoReplace = !replaceFails;
        renames.failReplace = replaceFails;
        EffectFile file;
        file.SetFileOperations(renames);
        EXPECT_FALSE(file.Open(path.c_str()));
        EXPECT_EQ(ReadWholeFile(path), old);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.zdm"});
    }
}

TEST_F(OldEffectFormTest, FilesThatAreNotTheOldFormAreLeftAlone) {
    // Each of these has the "ZDMD" form type but no usable head. The short one has the four-byte
    // count and lacks the layout bytes.
    const std::string notOld[] = {
        IffGroup("FORM", "ZDMD", IffChunk("FRAM", Particle('a'))),   // no head
        IffGroup("FORM", "ZDMD", OldHead(1, 2)),                     // unknown layout
        IffGroup("FORM", "ZDMD", IffChunk("HEAD", Be32(1))),         // short head
    };
    for (const std::string& bytes : notOld) {
        WriteWholeFile(path, bytes);
        EffectFile file;
        EXPECT_FALSE(file.Open(path.c_str()));
        EXPECT_EQ(ReadWholeFile(path), bytes);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.zdm"});
    }
}
