/*
 * Runs EffectFile and the accesses it hands out on real files in a temporary folder, and compares
 * what is on disk byte for byte with an image built by EffectBytes and Frame. A typical test
 * defines channels, sets the particle count and rebuilds, since the count reaches the file only
 * then, and after that writes through a short-lived access. Many tests open the file a second time
 * to show that the bytes alone carry the state. FailingFiles stands in for the file system where
 * an open or a rename has to fail.
 */
#include "formats/EffectFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "formats/EffectAccess.h"
#include "formats/FileOperations.h"
#include "tests/formats/IffBytes.h"
#include "tests/formats/TempFolder.h"

namespace {

// The data is the count in four bytes, then the format, then the lock; the parameters come in
// another order. In a whole file the format is byte 24 and the lock byte 25.
std::string Head(uint32_t particles, uint8_t lock = 0, uint8_t format = 0) {
    return IffChunk("HEAD", Be32(particles) + std::string{static_cast<char>(format), static_cast<char>(lock)});
}

// With no frames this is 26 bytes, and the FORM size is 4 + 8 + 6 = 18.
std::string EffectBytes(uint32_t particles, const std::string& frames, uint8_t lock = 0, uint8_t format = 0) {
    return IffGroup("FORM", "ZDM2", Head(particles, lock, format) + frames);
}

// The group header and the FRFL chunk take 12 bytes each, so the first channel starts 24 bytes
// into the frame.
std::string Frame(const std::string& channels, uint32_t flags = 0) {
    return IffGroup("FORM", "FRAM", IffChunk("FRFL", Be32(flags)) + channels);
}

// The span only borrows the bytes: the string must outlive it.
std::span<const uint8_t> AsSpan(const std::string& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// Counting 0, 1, 2, ... from `start`: data that shows where each byte came from.
std::string Pattern(size_t n, char start) {
    std::string bytes;
    for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<char>(start + i));
    return bytes;
}

// File operations that fail where a test says.
class FailingFiles : public FileOperations {
public:
    // Refuses nothing until a test replaces it.
    std::function<bool(const char* path, const char* mode)> refuseOpen = [](const char*, const char*) { return false; };
    bool failRename = false;
    bool failRenameNoReplace = false;

    std::pair<std::string, std::string> openInstead;  // this path is opened as that one

    std::FILE* Open(const char* path, const char* mode) override {
        // Comes before the refusal, so a path that is redirected is opened even when refuseOpen
        // would turn it down.
        if (path == openInstead.first) return FileOperations::Open(openInstead.second.c_str(), mode);
        if (!refuseOpen(path, mode)) return FileOperations::Open(path, mode);
        // Permission denied, not ENOENT: a refused file must not look like a missing one, which
        // Open would create.
        errno = EACCES;
        return nullptr;
    }
    int Rename(const char* from, const char* to) override {
        // A failed rename returns before it touches either file.
        return failRename ? -1 : FileOperations::Rename(from, to);
    }
    int RenameNoReplace(const char* from, const char* to) override {
        return failRenameNoReplace ? -1 : FileOperations::RenameNoReplace(from, to);
    }
};

class ProgressLog : public RebuildProgress {
public:
    void Start(uint32_t frames) override { log += "start " + std::to_string(frames) + ";"; }
    void Step(uint32_t frame) override { log += "step " + std::to_string(frame) + ";"; }
    void End() override { log += "end;"; }
    std::string log;
};

class EffectFileTest : public ::testing::Test {
protected:
    // Opens `file` on the test's path with the channels and count of a recording group.
    void OpenRecording(EffectFile& file, uint32_t particles, std::initializer_list<EffectChannel> channels) {
        ASSERT_TRUE(file.Open(path.c_str()));
        for (const EffectChannel& channel : channels) file.DefineChannel(channel.id, channel.bytesPerParticle);
        file.SetParticleCount(particles);
        // Open made a file for 0 particles; the rebuild writes the new count into it. The channels
        // leave no trace on disk until there is a frame, so up to then only this object knows
        // them.
        ASSERT_TRUE(file.Rebuild());
    }

    int Write(EffectFile& file, uint32_t frame, ChunkId id, const std::string& data) {
        // A reader access is enough to write. It is closed again at once, because an open access
        // would block a later Open. No writer may be open when this is called, since OpenAccess
        // would then give null.
        EffectAccess* access = file.OpenAccess(AccessKind::kReader);
        const int code = access->Write(frame, id, AsSpan(data));
        file.CloseAccess(access);
        return code;
    }

    // The channel read into a buffer of `size` bytes of '?'.
    std::string Read(EffectFile& file, uint32_t frame, ChunkId id, size_t size, int* code = nullptr) {
        // Any '?' left in the result marks a byte that the read did not fill.
        std::string buffer(size, '?');
        EffectAccess* access = file.OpenAccess(AccessKind::kReader);
        const int result = access->Read(frame, id, {reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()});
        file.CloseAccess(access);
        if (code != nullptr) *code = result;
        return buffer;
    }

    std::string Content() const { return ReadWholeFile(path); }

    TempFolder folder;
    std::string path = folder.Path("effect.zdm");
};

constexpr EffectChannel kPosition{kChannelPosition, 12};
constexpr EffectChannel kFlags{kChannelFlags, 1};

}  // namespace

TEST_F(EffectFileTest, OpeningAMissingFileCreatesAnEmptyOne) {
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(file.FrameCount(), 0u);
    EXPECT_EQ(file.FileName(), path.c_str());
    const std::string bytes = Content();
    ASSERT_EQ(bytes.size(), sizeof(EffectFileHead));
    EXPECT_EQ(bytes, "FORM" + Be32(18) + "ZDM2" + "HEAD" + Be32(6) + Be32(0) + std::string(2, '\0'));
}

TEST_F(EffectFileTest, AFrameHoldsOneChunkPerChannelInDefinitionOrder) {
    // With an odd particle count the one-byte channel is padded.
    for (uint32_t particles : {2u, 11u}) {
        SCOPED_TRACE(particles);
        // Each round must start without a file, or Open would read the frame of the round before.
        std::filesystem::remove(path);
        EffectFile file;
        OpenRecording(file, particles, {kPosition, kFlags});
        ASSERT_EQ(file.AppendFrame(), kEffectOk);
        // Eleven particles give a POSN of 132 bytes and a FLAG of 11 bytes and one pad byte.
        const std::string expected = EffectBytes(
            particles, Frame(IffChunk("POSN", Bytes(12 * particles, 0)) + IffChunk("FLAG", Bytes(particles, 0))));
        EXPECT_EQ(Content(), expected);
        EXPECT_EQ(file.FrameCount(), 1u);
    }
    // Two particles: 92 bytes, the frame group at 26 with size 58.
    std::filesystem::remove(path);
    EffectFile file;
    OpenRecording(file, 2, {kPosition, kFlags});
    ASSERT_EQ(file.AppendFrame(), kEffectOk);
    const std::string bytes = Content();
    // The frame's size is 4 for FRAM, 12 for the flags chunk, 32 for POSN and 10 for FLAG, 58 in
    // all; with its 8-byte header and the 26 bytes before it the file is 92 long. The outer size
    // is 8 less, 84.
    ASSERT_EQ(bytes.size(), 92u);
    EXPECT_EQ(bytes.substr(4, 4), Be32(84));
    EXPECT_EQ(bytes.substr(26, 8), "FORM" + Be32(58));
    static_assert(sizeof(EffectFrameHead) == 24);
    EXPECT_EQ(bytes.substr(26 + sizeof(EffectFrameHead), 8), "POSN" + Be32(24));
}

// A frame appended whole is the frame an empty append and channel writes would make: bytes
// short of a channel are zeros, a channel not given is zeros, an odd chunk gets its pad
// byte, and a channel the file does not define is ignored. Its chunks are found at once.
TEST_F(EffectFileTest, AFrameAppendedWholeHoldsItsChannelsAsTheFileLaysThemOut) {
    const std::string positions = Pattern(24, 'A');  // two of the three particles
    const std::string velocities = Pattern(36, 'a');
    EffectFile file;
    OpenRecording(file, 3, {kPosition, kFlags, {kChannelVelocity, 12}});
    // Covers three cases at once: positions that are one particle short, a colour channel that
    // this file does not define, and flags and velocities that are not given.
    const EffectChannelData frame[] = {
        {kChannelPosition, AsSpan(positions)},
        {kChannelColour, AsSpan(velocities)},
    };
    EffectAccess* access = file.OpenAccess(AccessKind::kReader);
    EXPECT_EQ(access->AppendFrame(frame), kEffectOk);
    file.CloseAccess(access);
    EXPECT_EQ(file.FrameCount(), 1u);
    ASSERT_EQ(Write(file, 0, kChannelVelocity, velocities), kEffectOk);
    EXPECT_EQ(Content(), EffectBytes(3, Frame(IffChunk("POSN", positions + Bytes(12, 0)) + IffChunk("FLAG", Bytes(3, 0)) +
                                              IffChunk("VELO", velocities))));
    // The first object still has the file open, so this one sees only what has already reached the
    // disk.
    EffectFile reopened;
    ASSERT_TRUE(reopened.Open(path.c_str()));
    EXPECT_EQ(reopened.FrameCount(), 1u);
    EXPECT_EQ(Read(reopened, 0, kChannelPosition, 36), positions + Bytes(12, 0));
}

TEST_F(EffectFileTest, ChannelsAreWrittenInPlaceAndReadBackAfterReopening) {
    const std::string positions0 = Pattern(24, 'A');
    const std::string positions1 = Pattern(24, 'a');
    {
        // The scope closes the file before its content is compared.
        EffectFile file;
        OpenRecording(file, 2, {kPosition, kFlags});
        ASSERT_EQ(Write(file, 0, kChannelPosition, positions0), kEffectOk);
        ASSERT_EQ(Write(file, 0, kChannelFlags, "\x01\x02"), kEffectOk);
        ASSERT_EQ(Write(file, 1, kChannelPosition, positions1), kEffectOk);  // appends frame 1
        EXPECT_EQ(file.FrameCount(), 2u);
    }
    EXPECT_EQ(Content(), EffectBytes(2, Frame(IffChunk("POSN", positions0) + IffChunk("FLAG", "\x01\x02")) +
                                          Frame(IffChunk("POSN", positions1) + IffChunk("FLAG", Bytes(2, 0)))));
    EffectFile reopened;
    ASSERT_TRUE(reopened.Open(path.c_str()));
    EXPECT_EQ(reopened.FrameCount(), 2u);
    EXPECT_EQ(reopened.ParticleCount(), 2u);
    EXPECT_EQ(Read(reopened, 0, kChannelPosition, 24), positions0);
    EXPECT_EQ(Read(reopened, 0, kChannelFlags, 2), "\x01\x02");
    EXPECT_EQ(Read(reopened, 1, kChannelPosition, 24), positions1);
    // Frame 2 is one past the last, and no VELO channel was defined; both reads are refused.
    int code = 0;
    Read(reopened, 2, kChannelPosition, 24, &code);
    EXPECT_EQ(code, kEffectRefused);
    Read(reopened, 0, MakeChunkId("VELO"), 24, &code);
    EXPECT_EQ(code, kEffectRefused);
}

TEST_F(EffectFileTest, WritingPastTheLastFrameAppendsEmptyFrames) {
    EffectFile file;
    OpenRecording(file, 1, {kFlags});
    ASSERT_TRUE(file.SetFrameCount(2));
    // Two frames exist, so frames 2, 3 and 4 are appended empty and the data goes into frame 5,
    // which makes six.
    ASSERT_EQ(Write(file, 5, kChannelFlags, "x"), kEffectOk);
    EXPECT_EQ(file.FrameCount(), 6u);
    const std::string empty = Frame(IffChunk("FLAG", std::string(1, '\0')));
    EXPECT_EQ(Content(), EffectBytes(1, empty + empty + empty + empty + empty + Frame(IffChunk("FLAG", "x"))));
    // The result tells whether the count changed, so asking for the present count gives false.
    EXPECT_FALSE(file.SetFrameCount(6));  // no change
}

TEST_F(EffectFileTest, TheLockBitFreezesTheFileUntilCleared) {
    EffectFile file;
    OpenRecording(file, 1, {kFlags});
    ASSERT_EQ(Write(file, 0, kChannelFlags, "a"), kEffectOk);
    // The lock is written to the file straight away, with no rebuild, as the next comparison
    // shows.
    ASSERT_TRUE(file.SetLocked(LockState::kLocked));
    const std::string locked = Content();
    EXPECT_EQ(locked, EffectBytes(1, Frame(IffChunk("FLAG", "a")), 1));
    EXPECT_TRUE(file.IsLocked());

    EXPECT_EQ(Write(file, 0, kChannelFlags, "b"), kEffectRefused);
    // Past the end this write would have to append, so the lock must stop that path as well.
    EXPECT_EQ(Write(file, 3, kChannelFlags, "b"), kEffectRefused);
    EXPECT_EQ(file.AppendFrame(), kEffectRefused);
    EXPECT_FALSE(file.SetFrameCount(0));
    // The new count may be asked for, but the rebuild that would carry it out is refused.
    file.SetParticleCount(4);
    EXPECT_FALSE(file.Rebuild());
    EXPECT_EQ(Content(), locked);
    EXPECT_EQ(Read(file, 0, kChannelFlags, 1), "a");  // reading goes on

    // A second object learns of the lock from the file alone, and can clear it.
    EffectFile other;
    ASSERT_TRUE(other.Open(path.c_str()));
    EXPECT_TRUE(other.IsLocked());
    ASSERT_TRUE(other.SetLocked(LockState::kUnlocked));
    EXPECT_EQ(Content()[25], '\0');
    EXPECT_EQ(Write(other, 0, kChannelFlags, "b"), kEffectOk);
}

TEST_F(EffectFileTest, RebuildToALargerCountKeepsTheDataAndFillsInTheDefaults) {
    const EffectChannel link{kChannelLink, 4};
    const EffectChannel size{kChannelSize, 4};
    EffectFile file;
    OpenRecording(file, 2, {kPosition, link, size, kFlags});
    ASSERT_EQ(Write(file, 0, kChannelPosition, Pattern(24, 'A')), kEffectOk);
    ASSERT_EQ(Write(file, 0, kChannelLink, Pattern(8, 'a')), kEffectOk);
    ASSERT_EQ(Write(file, 0, kChannelSize, Pattern(8, 'k')), kEffectOk);
    ASSERT_EQ(Write(file, 0, kChannelFlags, "\x01\x02"), kEffectOk);
    ASSERT_TRUE(file.SetParticleCount(4));
    ProgressLog progress;
    ASSERT_TRUE(file.Rebuild(&progress));
    // Steps are numbered from one, so the single frame 0 is reported as step 1.
    EXPECT_EQ(progress.log, "start 1;step 1;end;");

    // This is 1.0 as a big-endian float, the size a new particle gets.
    const std::string unitSize("\x3f\x80\x00\x00", 4);
    // The two new particles get zeros in positions and flags, all bits set in links, and 1.0 in
    // sizes; the old two keep their bytes at the front of each channel.
    const std::string expected =
        EffectBytes(4, Frame(IffChunk("POSN", Pattern(24, 'A') + Bytes(24, 0)) +
                             IffChunk("PLNK", Pattern(8, 'a') + Bytes(8, '\xff')) +
                             IffChunk("PSIZ", Pattern(8, 'k') + unitSize + unitSize) +
                             IffChunk("FLAG", std::string("\x01\x02\x00\x00", 4))));
    EXPECT_EQ(Content(), expected);
    EXPECT_EQ(file.ParticleCount(), 4u);
    EXPECT_EQ(Read(file, 0, kChannelLink, 16), Pattern(8, 'a') + Bytes(8, '\xff'));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(EffectFileTest, RebuildToASmallerCountCutsEveryChannelAndDropsRemovedFrames) {
    EffectFile file;
    OpenRecording(file, 4, {kPosition, kFlags});
    for (uint32_t frame = 0; frame < 3; ++frame) {
        // The three frames start at 'A', 'K' and 'U', so data taken from the wrong frame would
        // show.
        ASSERT_EQ(Write(file, frame, kChannelPosition, Pattern(48, static_cast<char>('A' + 10 * frame))), kEffectOk);
        ASSERT_EQ(Write(file, frame, kChannelFlags, "wxyz"), kEffectOk);
    }
    ASSERT_TRUE(file.SetFrameCount(1));
    EXPECT_EQ(file.FrameCount(), 1u);
    // Each frame is 24 + 56 + 12 = 92 bytes, and all three are still there: 26 + 276 = 302. Until
    // the rebuild only the list of frames in memory is shorter.
    EXPECT_EQ(Content().size(), 26u + 3 * (24u + 8 + 48 + 8 + 4));  // the file follows at the rebuild
    file.SetParticleCount(2);
    ASSERT_TRUE(file.Rebuild());
    // Two of four particles leave the first 24 of 48 position bytes and the first two flags.
    EXPECT_EQ(Content(), EffectBytes(2, Frame(IffChunk("POSN", Pattern(24, 'A')) + IffChunk("FLAG", "wx"))));
    EffectFile reopened;
    ASSERT_TRUE(reopened.Open(path.c_str()));
    EXPECT_EQ(reopened.FrameCount(), 1u);
}

TEST_F(EffectFileTest, FrameFlagsAndUnknownChannelsSurviveARebuild) {
    WriteWholeFile(path, EffectBytes(1, Frame(IffChunk("FLAG", "f") + IffChunk("XTRA", "12345678"), 7)));
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(Read(file, 0, MakeChunkId("XTRA"), 8), "12345678");  // 8 bytes per particle
    // The width of the unknown channel was worked out as 8 bytes over 1 particle, so two particles
    // need 16 bytes, the new ones zero.
    file.SetParticleCount(2);
    ASSERT_TRUE(file.Rebuild());
    EXPECT_EQ(Content(), EffectBytes(2, Frame(IffChunk("FLAG", std::string("f\0", 2)) +
                                            IffChunk("XTRA", "12345678" + Bytes(8, 0)), 7)));
}

TEST_F(EffectFileTest, AccessorsKeepOneWriterAtATime) {
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EffectAccess* reader = file.OpenAccess(AccessKind::kReader);
    ASSERT_NE(reader, nullptr);
    EffectAccess* second = file.OpenAccess(AccessKind::kReader);
    EXPECT_NE(second, nullptr);
    // A writer needs the file to itself, so one open reader is enough to refuse it.
    EXPECT_EQ(file.OpenAccess(AccessKind::kWriter), nullptr);
    EXPECT_FALSE(file.Open(path.c_str()));  // not while accessors are open
    // The refused Open must leave the object on the file it had.
    EXPECT_EQ(file.FileName(), path.c_str());
    file.CloseAccess(reader);
    file.CloseAccess(second);
    // If a second close were counted, the tally of open accesses would no longer match those that
    // are really open.
    file.CloseAccess(second);  // not counted any more: nothing happens
    EffectAccess* writer = file.OpenAccess(AccessKind::kWriter);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(file.OpenAccess(AccessKind::kReader), nullptr);
    file.SetParticleCount(3);
    EXPECT_FALSE(file.Rebuild());  // the rebuild needs the writer itself
    file.CloseAccess(writer);
    EXPECT_TRUE(file.Rebuild());
}

// A chunk shorter than its channel (in a later frame), or a channel redefined since the
// file was written, must not let a transfer reach the next chunk.
TEST_F(EffectFileTest, TransfersStayInsideTheChunkTheFileHolds) {
    const std::string flags = IffChunk("FLAG", "\x01\x02");
    // For two particles POSN should have 24 bytes, but in frame 1 it has 12, with the flags right
    // behind it.
    WriteWholeFile(path, EffectBytes(2, Frame(IffChunk("POSN", Pattern(24, 'A')) + flags) +
                                            Frame(IffChunk("POSN", Pattern(12, 'a')) + flags)));
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    // Only the chunk's 12 bytes arrive; the rest of the buffer keeps its '?'.
    EXPECT_EQ(Read(file, 1, kChannelPosition, 24), Pattern(12, 'a') + std::string(12, '?'));
    // The write succeeds although only the first 12 of its 24 bytes have room.
    ASSERT_EQ(Write(file, 1, kChannelPosition, Bytes(24, 'Z')), kEffectOk);
    // The definition now asks for 2 * 16 = 32 bytes, but the chunk in the file still has 24. The
    // limit must come from the chunk, or the last 8 bytes would run over the flags.
    file.DefineChannel(kChannelPosition, 16);
    ASSERT_EQ(Write(file, 0, kChannelPosition, Bytes(32, 'Y')), kEffectOk);
    EXPECT_EQ(Content(), EffectBytes(2, Frame(IffChunk("POSN", Bytes(24, 'Y')) + flags) +
                                          Frame(IffChunk("POSN", Bytes(12, 'Z')) + flags)));
}

TEST_F(EffectFileTest, RebuildCopiesNoMoreThanTheOldChunkHolds) {
    const std::string flags = IffChunk("FLAG", "\x01\x02");
    WriteWholeFile(path, EffectBytes(2, Frame(IffChunk("POSN", Pattern(24, 'A')) + flags) +
                                            Frame(IffChunk("POSN", Pattern(12, 'a')) + flags)));
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    file.DefineChannel(kChannelPosition, 16);  // 32 bytes wanted of 24 and of 12
    ASSERT_TRUE(file.Rebuild());
    // What the old chunk lacks is filled with zeros: 24 + 8 bytes in frame 0 and 12 + 20 in frame
    // 1.
    EXPECT_EQ(Content(), EffectBytes(2, Frame(IffChunk("POSN", Pattern(24, 'A') + Bytes(8, 0)) + flags) +
                                          Frame(IffChunk("POSN", Pattern(12, 'a') + Bytes(20, 0)) + flags)));
}

TEST_F(EffectFileTest, ReadNeverWritesPastTheCallersBuffer) {
    EffectFile file;
    OpenRecording(file, 2, {kPosition});
    ASSERT_EQ(Write(file, 0, kChannelPosition, Pattern(24, 'A')), kEffectOk);
    std::string buffer(30, '#');
    EffectAccess* access = file.OpenAccess(AccessKind::kReader);
    // The span covers 10 of the buffer's 30 bytes while the channel has 24, so the span's own
    // length must set the limit.
    EXPECT_EQ(access->Read(0, kChannelPosition, {reinterpret_cast<uint8_t*>(buffer.data()), 10}), kEffectOk);
    file.CloseAccess(access);
    EXPECT_EQ(buffer, Pattern(10, 'A') + std::string(20, '#'));
}

TEST_F(EffectFileTest, AppendingAfterACountChangeRebuildsTheFileFirst) {
    EffectFile file;
    OpenRecording(file, 2, {kFlags});
    ASSERT_EQ(Write(file, 0, kChannelFlags, "ab"), kEffectOk);
    ASSERT_EQ(Write(file, 1, kChannelFlags, "cd"), kEffectOk);
    file.SetParticleCount(3);
    ASSERT_EQ(file.AppendFrame(), kEffectOk);
    // The head has one count for the whole file, so the two old frames must grow to three
    // particles before a frame of that size can follow them.
    const std::string threeFrames = EffectBytes(3, Frame(IffChunk("FLAG", std::string("ab\0", 3))) +
                                                       Frame(IffChunk("FLAG", std::string("cd\0", 3))) +
                                                       Frame(IffChunk("FLAG", Bytes(3, 0))));
    EXPECT_EQ(Content(), threeFrames);

    // Frames dropped from the list are gone from the file before a new one is appended.
    ASSERT_TRUE(file.SetFrameCount(1));
    // The file still has its old frames 1 and 2. Appending without a rebuild would put the new
    // frame behind them, and a reopened file would count them again.
    ASSERT_EQ(Write(file, 1, kChannelFlags, "xyz"), kEffectOk);
    EXPECT_EQ(Content(), EffectBytes(3, Frame(IffChunk("FLAG", std::string("ab\0", 3))) + Frame(IffChunk("FLAG", "xyz"))));
    EffectFile reopened;
    ASSERT_TRUE(reopened.Open(path.c_str()));
    EXPECT_EQ(reopened.FrameCount(), 2u);
}

TEST_F(EffectFileTest, ADamagedTailIsReplacedByTheNextFrame) {
    // A frame cut short: it claims more than the file holds.
    const std::string good = Frame(IffChunk("FLAG", "a"));
    // The last group claims 100 bytes and has 8.
    std::string bytes = EffectBytes(1, good) + "FORM" + Be32(100) + "FRAMFRFL";
    // The outer size is set to cover the tail, so that the cut frame is the only thing wrong with
    // the file.
    bytes.replace(4, 4, Be32(static_cast<uint32_t>(bytes.size() - 8)));
    WriteWholeFile(path, bytes);
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(file.FrameCount(), 1u);
    ASSERT_EQ(Write(file, 1, kChannelFlags, "b"), kEffectOk);
    // The new frame starts where the damaged one did, and nothing of the tail is left behind it.
    EXPECT_EQ(Content(), EffectBytes(1, good + Frame(IffChunk("FLAG", "b"))));
}

TEST_F(EffectFileTest, AFailedRebuildLeavesTheOldFileOpenAndWhole) {
    FailingFiles files;
    EffectFile file;
    file.SetFileOperations(files);
    OpenRecording(file, 1, {kFlags});
    ASSERT_EQ(Write(file, 0, kChannelFlags, "a"), kEffectOk);
    const std::string before = Content();
    // Leaves a rebuild due, which each attempt below tries to carry out.
    file.SetParticleCount(2);

    // The rename fails; so does creating the new file (a folder is in the way) and writing
    // it (it is a full device).
    files.failRename = true;
    EXPECT_FALSE(file.Rebuild());
    files.failRename = false;
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(file.Rebuild());
    std::filesystem::remove(path + ".tmp");
    if (std::filesystem::exists("/dev/full")) {
        // Opening the temporary file succeeds here, and it is the writing that fails.
        files.openInstead = {path + ".tmp", "/dev/full"};
        EXPECT_FALSE(file.Rebuild());
        // Ends the redirection, so that the last rebuild writes to a real file again.
        files.openInstead = {};
    }
    EXPECT_EQ(Content(), before);
    // A failed attempt must also clear away its own temporary file.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(file.FrameCount(), 1u);
    EXPECT_EQ(Read(file, 0, kChannelFlags, 1), "a");

    ASSERT_TRUE(file.Rebuild());  // still due
    EXPECT_EQ(Content(), EffectBytes(2, Frame(IffChunk("FLAG", std::string("a\0", 2)))));
}

TEST_F(EffectFileTest, AFileThatCannotBeWrittenOpensReadOnlyAndNeverChanges) {
    WriteWholeFile(path, EffectBytes(1, Frame(IffChunk("FLAG", "a"))));
    const std::string before = Content();
    FailingFiles files;
    // Refuses every mode but plain reading, so Open has to fall back to "rb".
    files.refuseOpen = [](const char*, const char* mode) { return std::strcmp(mode, "rb") != 0; };
    EffectFile file;
    file.SetFileOperations(files);
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(Read(file, 0, kChannelFlags, 1), "a");
    EXPECT_EQ(Write(file, 0, kChannelFlags, "b"), kEffectRefused);
    // Frame 1 does not exist yet, so this covers the appending path, while the line above covers
    // writing in place.
    EXPECT_EQ(Write(file, 1, kChannelFlags, "b"), kEffectRefused);
    EXPECT_EQ(file.AppendFrame(), kEffectRefused);
    EXPECT_FALSE(file.SetFrameCount(0));
    EXPECT_FALSE(file.SetLocked(LockState::kLocked));
    file.SetParticleCount(2);
    EXPECT_FALSE(file.Rebuild());
    EXPECT_EQ(file.FrameCount(), 1u);
    EXPECT_EQ(Content(), before);
}

TEST_F(EffectFileTest, AFileOfAnotherFormatIsLockedAndNeverChanges) {
    // The last argument sets the format byte to 1; the lock byte is 0, so the lock seen below does
    // not come from the file.
    WriteWholeFile(path, EffectBytes(1, Frame(IffChunk("FLAG", "a")), 0, 1));
    const std::string before = Content();
    EffectFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    // The file has one frame, but it is not read under a format that is not 0.
    EXPECT_EQ(file.FrameCount(), 0u);
    EXPECT_TRUE(file.IsLocked());
    // This lock cannot be cleared, unlike one set by SetLocked.
    EXPECT_FALSE(file.SetLocked(LockState::kUnlocked));
    file.DefineChannel(kChannelFlags, 1);
    EXPECT_EQ(file.AppendFrame(), kEffectRefused);
    EXPECT_EQ(Write(file, 0, kChannelFlags, "b"), kEffectRefused);
    file.SetParticleCount(2);
    EXPECT_FALSE(file.Rebuild());
    EXPECT_EQ(Content(), before);
}

TEST_F(EffectFileTest, AnExistingFileIsNeverReplacedByAnEmptyOne) {
    // One that cannot be opened at all, and one that is not an effect file.
    WriteWholeFile(path, "some bytes of another file");
    FailingFiles files;
    // Even opening for reading fails. Open must tell this from a file that is not there, and must
    // not create one in its place.
    files.refuseOpen = [](const char*, const char*) { return true; };
    EffectFile file;
    file.SetFileOperations(files);
    EXPECT_FALSE(file.Open(path.c_str()));
    EXPECT_EQ(file.FileName(), "");
    EXPECT_EQ(Content(), "some bytes of another file");

    // An empty file exists all the same: it is refused as no effect file, and not filled with a
    // new head.
    WriteWholeFile(path, "");
    EffectFile other;
    EXPECT_FALSE(other.Open(path.c_str()));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(EffectFileTest, GrowingPastTheSizeLimitIsRefused) {
    // One frame too large for the format, and many frames that are small.
    const uint32_t tooMany = static_cast<uint32_t>(kMaxEffectFileSize / 12 + 1);
    EffectFile file;
    OpenRecording(file, tooMany, {kPosition});
    const std::string empty = Content();
    EXPECT_EQ(empty, EffectBytes(tooMany, ""));
    EXPECT_EQ(file.AppendFrame(), kEffectTooLarge);
    EXPECT_EQ(Write(file, 0, kChannelPosition, "x"), kEffectTooLarge);
    EXPECT_EQ(file.FrameCount(), 0u);

    std::filesystem::remove(path);
    EffectFile small;
    OpenRecording(small, 1, {kFlags});
    // A frame with one flag byte is 24 + 8 + 1 + 1 = 34 bytes. The division gives how many fit
    // after the head, and one more is too many.
    const uint32_t frames = static_cast<uint32_t>((kMaxEffectFileSize - 26) / 34 + 1);  // 34 bytes each
    EXPECT_FALSE(small.SetFrameCount(frames));
    EXPECT_EQ(Write(small, frames - 1, kChannelFlags, "x"), kEffectTooLarge);
    EXPECT_EQ(small.FrameCount(), 0u);
    // The size is checked before anything is appended, so not even the frames that would have
    // fitted are in the file.
    EXPECT_EQ(Content(), EffectBytes(1, ""));
}

// Each file is opened from a copy, so that a conversion could not touch the fixtures.
TEST_F(EffectFileTest, EveryMalformedEffectFileIsRefusedAndLeftAsItWas) {
    const std::filesystem::path fixtures = std::filesystem::path(ZD_MALFORMED_DIR) / "effect";
    // An empty folder would let the loop pass without checking a single file.
    ASSERT_FALSE(std::filesystem::is_empty(fixtures));
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadWholeFile(entry.path().string());
        WriteWholeFile(path, bytes);
        EffectFile file;
        EXPECT_FALSE(file.Open(path.c_str()));
        EXPECT_EQ(file.FrameCount(), 0u);
        EXPECT_EQ(Content(), bytes);
        EXPECT_FALSE(std::filesystem::exists(path + ".v1"));
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

TEST_F(EffectFileTest, ARebuildStaysBesideTheFileWhenTheCurrentFolderChanges) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Root());
    EffectFile file;
    ASSERT_TRUE(file.Open("effect.zdm"));
    // The name was given relative to the old folder. If the rebuild resolved it again, it would
    // look for the file and its temporary copy in "/".
    std::filesystem::current_path("/");
    file.SetParticleCount(3);
    const bool rebuilt = file.Rebuild();
    // The folder is restored before the result is asserted, since a failed ASSERT returns at once
    // and would leave later tests in "/".
    std::filesystem::current_path(before);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(Content(), EffectBytes(3, ""));
    EXPECT_FALSE(std::filesystem::exists("/effect.zdm"));
}

// The tests run optimised builds too; a programmer's error must still stop them there.
TEST(EffectFileDeathTest, OpeningWithoutANameStopsTheProgramInEveryTestBuild) {
    // This style runs the test program anew for the death check instead of going on in a forked
    // copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EffectFile file;
    // The text is matched against the error output of the dying process, so a crash for some other
    // reason does not pass.
    EXPECT_DEATH(file.Open(nullptr), "name != nullptr");
}
