/*
 * Checks which bytes ParticleFrameRecorder puts into an effect file. FillFixture sets up four
 * records in different states, FixtureFrame spells out the frame they must give at time 2.0, and
 * the tests compare the two as whole files or channel by channel. A test prepares the file with
 * OpenRecording before it calls WriteFrame, and rebuilds the file after each later change of its
 * particle count.
 */
#include "project/ParticleFrameRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ParticleBuffer.h"
#include "formats/EffectAccess.h"
#include "tests/formats/IffBytes.h"
#include "tests/formats/TempFolder.h"

namespace {

// Float bit patterns of the values the fixture uses, spelled out.
constexpr uint32_t kF0 = 0x00000000, kF1 = 0x3f800000, kFMinus1 = 0xbf800000, kF2 = 0x40000000;
constexpr uint32_t kF3 = 0x40400000, kF4 = 0x40800000, kFHalf = 0x3f000000, kFMinusHalf = 0xbf000000;
constexpr uint32_t kFQuarter = 0x3e800000, kFThreeQuarters = 0x3f400000, kF1Half = 0x3fc00000;
// The names read as mixed numbers: these are -2.25 and -9.5, as kF1Half is 1.5.
constexpr uint32_t kFMinus2Quarter = 0xc0100000, kFMinus9Half = 0xc1180000;
constexpr uint32_t kFPointOne = 0x3dcccccd;  // 0.1 rounded to the nearest float, not cut

std::string Be32s(std::initializer_list<uint32_t> values) {
    std::string bytes;
    for (uint32_t v : values) bytes += Be32(v);
    return bytes;
}

// Four records, one in each state: alive, free, dying, killed.
void FillFixture(ParticleBuffer& group) {
    // A fatal assertion needs a function returning void. If it fails, SetUp has failed too and the
    // test body does not run.
    ASSERT_TRUE(group.Resize(4));
    // Born at 0.5, so its age at time 2.0 is 1.5. Link 2 is below the count of 4 and is kept.
    ParticleRecord& alive = group.Records()[0];
    alive.birthTime = 0.5f;
    alive.position = {1.5, -2.25, 0.1};
    alive.velocity = {0.0, -9.5, 4.0};
    alive.finalColor = 0x80402010u;
    alive.chainLink = 2;
    group.Details()[0].size = 2.0f;
    group.Details()[0].orientation = {0.5, -0.5, 0.5, -0.5};

    // Record 1 is passed over and stays free. This one has both a birth and a death time; its age
    // is 2.0 - 1.25 = 0.75.
    ParticleRecord& dying = group.Records()[2];
    dying.birthTime = 1.25f;
    dying.deathTime = 1.75f;
    dying.position = {-1.0, 0.0, 3.0};
    dying.velocity = {1.0, 0.0, 0.0};
    dying.finalColor = 0x00ffffffu;
    dying.chainLink = 4;
    group.Details()[2].size = 0.25f;  // one past the group: names no record

    // A death time without a birth time gives age -1, while the position is still written. The
    // link of -5 is out of range below, as 4 is above.
    ParticleRecord& killed = group.Records()[3];
    killed.deathTime = 1.0f;
    killed.position = {2.0, 2.0, 2.0};
    killed.chainLink = -5;
}

// The fixture's frame at time 2.0, channel by channel, in the order the file defines them.
std::string FixtureFrame() {
    const std::string position = Be32s({kF1Half, kFMinus2Quarter, kFPointOne, kF0, kF0, kF0,  //
                                        kFMinus1, kF0, kF3, kF2, kF2, kF2});
    // Bit 0 goes with a birth time and bit 1 with a death time, so the dying record has 3.
    const std::string flags = {'\x01', '\x00', '\x03', '\x02'};
    // Records 1 and 3 set no colour, size or orientation, so 0xff000000, 1.0 and (1, 0, 0, 0) are
    // the defaults.
    const std::string colour = Be32s({0x80402010u, 0xff000000u, 0x00ffffffu, 0xff000000u});
    const std::string size = Be32s({kF2, kF1, kFQuarter, kF1});
    const std::string link = Be32s({2, 0xffffffffu, 0xffffffffu, 0xffffffffu});
    const std::string age = Be32s({kF1Half, kFMinus1, kFThreeQuarters, kFMinus1});
    const std::string orientation = Be32s({kFHalf, kFMinusHalf, kFHalf, kFMinusHalf, kF1, kF0, kF0, kF0,  //
                                           kF1, kF0, kF0, kF0, kF1, kF0, kF0, kF0});
    const std::string velocity = Be32s({kF0, kFMinus9Half, kF4, kF0, kF0, kF0, kF1, kF0, kF0, kF0, kF0, kF0});
    return IffGroup("FORM", "FRAM",
                    IffChunk("FRFL", Be32(0)) + IffChunk("POSN", position) + IffChunk("FLAG", flags) +
                        IffChunk("COLR", colour) + IffChunk("PSIZ", size) + IffChunk("PLNK", link) +
                        IffChunk("PAGE", age) + IffChunk("ORIE", orientation) + IffChunk("VELO", velocity));
}

std::string EffectBytes(uint32_t particles, const std::string& frames) {
    // The six bytes of the chunk are the count and two flags, the second being the lock; zero
    // means unlocked.
    const std::string head = IffChunk("HEAD", Be32(particles) + std::string(2, '\0'));
    return IffGroup("FORM", "ZDM2", head + frames);
}

// The size passed in bytes is the particle count times the channel's bytes per particle. EXPECT
// lets the access be closed after a failed read too.
std::vector<uint8_t> ReadChannel(EffectFile& file, uint32_t frame, ChunkId channel, size_t bytes) {
    std::vector<uint8_t> data(bytes);
    EffectAccess* access = file.OpenAccess(AccessKind::kReader);
    EXPECT_EQ(access->Read(frame, channel, data), kEffectOk);
    file.CloseAccess(access);
    return data;
}

std::vector<uint8_t> AsVector(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }

class ParticleFrameRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { FillFixture(group); }

    // A file prepared as a recording group prepares it: the channels, the count, a rebuild.
    void OpenRecording(uint32_t particles) {
        ASSERT_TRUE(file.Open(path.c_str()));
        ParticleFrameRecorder::DefineChannels(file);
        file.SetParticleCount(particles);
        ASSERT_TRUE(file.Rebuild());
    }

    // path is built from folder, so folder comes first; in the reverse order of destruction, file
    // goes before the folder it lies in.
    TempFolder folder;
    std::string path = folder.Path("PGROUP.zdm");
    EffectFile file;
    ParticleBuffer group;
    ParticleFrameRecorder recorder;
};

TEST_F(ParticleFrameRecorderTest, WritesEveryChannelBigEndianInTheFileOrder) {
    OpenRecording(4);
    EXPECT_EQ(recorder.WriteFrame(file, 0, group, 2.0), kEffectOk);
    EXPECT_TRUE(SameBytes(ReadWholeFile(path), EffectBytes(4, FixtureFrame())));
}

TEST_F(ParticleFrameRecorderTest, FramesPastTheEndAreAppendedAndEarlierOnesRewritten) {
    OpenRecording(4);
    // Writing frame 1 into a file without frames brings frame 0 into being as well. The second
    // call then fills that one in place, which leaves two frames, not three.
    ASSERT_EQ(recorder.WriteFrame(file, 1, group, 2.0), kEffectOk);
    ASSERT_EQ(recorder.WriteFrame(file, 0, group, 2.0), kEffectOk);
    EXPECT_EQ(file.FrameCount(), 2u);
    EXPECT_TRUE(SameBytes(ReadWholeFile(path), EffectBytes(4, FixtureFrame() + FixtureFrame())));
}

// Only the first n = min(file, group) particles are written; the chain-link limit stays
// the group's count.
TEST_F(ParticleFrameRecorderTest, WritesOnlyTheParticlesBothCountsHold) {
    OpenRecording(6);
    // Six positions of 12 bytes. With n = 4, bytes 0 to 47 must change and the last 24 must keep
    // the filler.
    const std::string held(72, '\x55');
    EffectAccess* access = file.OpenAccess(AccessKind::kReader);
    ASSERT_EQ(access->Write(0, kChannelPosition, AsVector(held)), kEffectOk);
    file.CloseAccess(access);

    ASSERT_EQ(recorder.WriteFrame(file, 0, group, 2.0), kEffectOk);
    const std::vector<uint8_t> position = ReadChannel(file, 0, kChannelPosition, 72);
    EXPECT_EQ(std::string(position.begin(), position.begin() + 48),
              Be32s({kF1Half, kFMinus2Quarter, kFPointOne, kF0, kF0, kF0, kFMinus1, kF0, kF3, kF2, kF2, kF2}));
    EXPECT_EQ(std::string(position.begin() + 48, position.end()), held.substr(48));

    // Now the file is the smaller side and n = 2. Record 0 still links to 2, outside the two
    // particles written but inside the group of four.
    file.SetParticleCount(2);
    ASSERT_TRUE(file.Rebuild());
    ASSERT_EQ(recorder.WriteFrame(file, 1, group, 2.0), kEffectOk);
    EXPECT_EQ(ReadChannel(file, 1, kChannelLink, 8), AsVector(Be32s({2, 0xffffffffu})));
    EXPECT_EQ(ReadChannel(file, 1, kChannelFlags, 2), AsVector(std::string{'\x01', '\x00'}));
}

TEST_F(ParticleFrameRecorderTest, FollowsTheGroupWhenItsCountChanges) {
    OpenRecording(4);
    ASSERT_EQ(recorder.WriteFrame(file, 0, group, 2.0), kEffectOk);
    // Resize leaves all six records free, hence age -1 and size 1.0 throughout. The same recorder
    // wrote four particles before, so its output has to grow.
    ASSERT_TRUE(group.Resize(6));
    file.SetParticleCount(6);
    ASSERT_TRUE(file.Rebuild());
    ASSERT_EQ(recorder.WriteFrame(file, 1, group, 2.0), kEffectOk);
    EXPECT_EQ(ReadChannel(file, 1, kChannelAge, 24), AsVector(Be32s({kFMinus1, kFMinus1, kFMinus1, kFMinus1,
                                                                      kFMinus1, kFMinus1})));
    EXPECT_EQ(ReadChannel(file, 1, kChannelSize, 24), AsVector(Be32s({kF1, kF1, kF1, kF1, kF1, kF1})));
}

TEST_F(ParticleFrameRecorderTest, ALockedOrBusyFileIsLeftAsItWas) {
    OpenRecording(4);
    const std::string before = ReadWholeFile(path);

    EffectAccess* writer = file.OpenAccess(AccessKind::kWriter);
    EXPECT_EQ(recorder.WriteFrame(file, 0, group, 2.0), kEffectRefused);
    file.CloseAccess(writer);
    EXPECT_EQ(ReadWholeFile(path), before);

    // Locking changes the head of the file, so the bytes to compare with are read again
    // afterwards.
    ASSERT_TRUE(file.SetLocked(LockState::kLocked));
    const std::string locked = ReadWholeFile(path);
    EXPECT_EQ(recorder.WriteFrame(file, 0, group, 2.0), kEffectRefused);
    EXPECT_EQ(file.FrameCount(), 0u);
    EXPECT_EQ(ReadWholeFile(path), locked);
}

TEST_F(ParticleFrameRecorderTest, NothingToWriteIsNoFailure) {
    // The smaller count is 0, so the call succeeds without adding a frame. Further down the group
    // is the empty side, with the same outcome.
    OpenRecording(0);
    EXPECT_EQ(recorder.WriteFrame(file, 0, group, 2.0), kEffectOk);
    EXPECT_EQ(file.FrameCount(), 0u);

    ParticleBuffer empty;
    file.SetParticleCount(4);
    ASSERT_TRUE(file.Rebuild());
    EXPECT_EQ(recorder.WriteFrame(file, 0, empty, 2.0), kEffectOk);
    EXPECT_EQ(file.FrameCount(), 0u);
}

}  // namespace
