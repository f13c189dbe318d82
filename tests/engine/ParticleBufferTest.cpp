#include "engine/ParticleBuffer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "tests/engine/ParticleFixtures.h"

TEST(ParticleRecordTest, StateFollowsTheBitsOfTheTwoTimes) {
    struct Case {
        float birthTime;
        float deathTime;
        bool live;
        bool free;
        bool killed;
    };
    const Case cases[] = {
        {-1.0f, -1.0f, false, true, false},       // free
        {0.5f, -1.0f, true, false, false},        // alive
        {1.0f, 3.5f, true, false, false},         // dying: still moves
        {-1.0f, 3.5f, false, false, true},        // killed
        {0.0f, -1.0f, true, false, false},        // born at time 0
        {-1.0000001f, -1.0f, true, false, false}, // only exactly -1 means no time
        {-1.0f, -0.9999999f, false, false, true},
    };
    for (const Case& c : cases) {
        ParticleRecord record;
        record.birthTime = c.birthTime;
        record.deathTime = c.deathTime;
        SCOPED_TRACE(testing::Message() << "birth " << c.birthTime << ", death " << c.deathTime);
        EXPECT_EQ(IsLive(record), c.live);
        EXPECT_EQ(IsFree(record), c.free);
        EXPECT_EQ(IsKilled(record), c.killed);
    }
}

TEST(ParticleBufferTest, NewBuffersAreEmptyAndNumberedInTurn) {
    ParticleBuffer first;
    ParticleBuffer second;
    EXPECT_EQ(second.serialId, first.serialId + 1);
    EXPECT_EQ(second.Count(), 0u);
    EXPECT_TRUE(second.Records().empty());
    EXPECT_EQ(second.simulate, 1);
    EXPECT_EQ(second.effectObjectType, 0);

    second.Reset(2.5);
    EXPECT_EQ(second.Time(), 2.5);
    EXPECT_EQ(second.Count(), 0u);
}

TEST(ParticleBufferTest, ResizeReplacesEveryParticleWithFreeRecords) {
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.Resize(100));
    buffer.Reset(3.0);
    for (uint32_t i = 0; i < buffer.Count(); ++i) Scribble(buffer, i);

    ASSERT_TRUE(buffer.Resize(100));
    EXPECT_EQ(buffer.Count(), 100u);
    EXPECT_EQ(buffer.Time(), 0.0);
    for (uint32_t i = 0; i < buffer.Count(); ++i) {
        ExpectFree(buffer, i);
        EXPECT_EQ(buffer.Records()[i].flags, 0u);  // new records, not the old ones reset
    }

    EXPECT_FALSE(buffer.Resize(0));
    EXPECT_EQ(buffer.Count(), 0u);
    EXPECT_TRUE(buffer.Records().empty());
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Holds this process to `headroom` bytes of address space beyond what it maps now, while it
// lives: an allocation past that fails as it does on a machine without the memory, whatever
// the kernel's overcommit setting.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t headroom) {
        getrlimit(RLIMIT_AS, &before_);
        rlim_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limited = before_;
        limited.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &before_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit before_{};
};

}  // namespace

// A count the memory cannot hold leaves the group empty, also when only the first arrays could
// be had (a million records take 144 MB, their collisions, details and contacts 136 MB more);
// the next count that fits works again.
TEST(ParticleBufferTest, ACountTheMemoryCannotHoldLeavesTheGroupEmpty) {
    if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer ends the process when an allocation fails";
    for (const uint32_t count : {std::numeric_limits<uint32_t>::max(), 1'000'000u}) {
        SCOPED_TRACE("count " + std::to_string(count));
        ParticleBuffer buffer;
        ASSERT_TRUE(buffer.Resize(4));
        {
            const AddressSpaceLimit limit(200u << 20);
            EXPECT_FALSE(buffer.Resize(count));
        }
        EXPECT_EQ(buffer.Count(), 0u);
        EXPECT_TRUE(buffer.Records().empty());
        EXPECT_TRUE(buffer.Collisions().empty());
        EXPECT_TRUE(buffer.Details().empty());
        ASSERT_TRUE(buffer.Resize(4));
        ExpectFree(buffer, 3);
    }
}

// The block runner's workers never share a cache line only while the records, collisions and
// details start on one; records of 2 MiB or more start on a huge page's boundary. Each size's
// records are all free.
TEST(ParticleBufferTest, RecordsStartOnACacheLineAndLargeOnesOnAHugePage) {
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    const uint32_t firstLarge = (kHugePage + sizeof(ParticleRecord) - 1) / sizeof(ParticleRecord);
    const struct {
        uint32_t count;
        uintptr_t alignment;
    } cases[] = {{1, 64}, {3, 64}, {firstLarge - 1, 64}, {firstLarge, kHugePage}, {50000, kHugePage}};
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        ParticleBuffer buffer;
        ASSERT_TRUE(buffer.Resize(c.count));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Records().data()) % c.alignment, 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Collisions().data()) % 64, 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Details().data()) % 64, 0u);
        ExpectFree(buffer, 0);
        ExpectFree(buffer, c.count - 1);
    }
}

TEST(ParticleBufferTest, ResetFreesRecordsAndClearsOnlyTheFrozenBit) {
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.Resize(3));
    for (uint32_t i = 0; i < buffer.Count(); ++i) Scribble(buffer, i);

    buffer.Reset(4.0);
    EXPECT_EQ(buffer.Time(), 4.0);
    for (uint32_t i = 0; i < buffer.Count(); ++i) {
        ExpectFree(buffer, i);
        EXPECT_EQ(buffer.Records()[i].flags, 0x6u);
    }
}

TEST(ParticleBufferTest, CopyHasFreeRecordsANewSerialAndItsOwnSourceNames) {
    ParticleBuffer original;
    original.name = "Sparks";
    original.effectObjectType = 2;
    original.sourceFiles = {String("a.lwo"), String("b.lwo")};
    original.simulate = 0;
    ASSERT_TRUE(original.Resize(5));
    original.Reset(3.0);
    for (ParticleRecord& record : original.Records()) MakeAlive(record, 1.0f, {1, 2, 3}, {0, 1, 0});

    const ParticleBuffer copy(original);
    ParticleBuffer next;
    EXPECT_EQ(copy.serialId, original.serialId + 1);
    EXPECT_EQ(next.serialId, copy.serialId + 1);
    EXPECT_EQ(copy.Count(), 5u);
    EXPECT_EQ(copy.Time(), 0.0);
    for (uint32_t i = 0; i < copy.Count(); ++i) ExpectFree(copy, i);
    EXPECT_EQ(copy.simulate, 0);
    EXPECT_STREQ(copy.name.Text(), "Sparks");
    EXPECT_EQ(copy.effectObjectType, 2);

    original.sourceFiles[0] = "changed.lwo";
    ASSERT_EQ(copy.sourceFiles.size(), 2u);
    EXPECT_STREQ(copy.sourceFiles[0].Text(), "a.lwo");
    EXPECT_STREQ(copy.sourceFiles[1].Text(), "b.lwo");
}
