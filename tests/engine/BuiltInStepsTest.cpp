/*
 * Runs the particle steps over small buffers and checks which records each one changes and by how
 * much. The fixture holds one record per life state, so every test shows both the records a step
 * must touch and those it must leave alone. Integration steps need their length set through
 * Advance before they are applied. The fused steps are held to the byte-for-byte result of the
 * single steps run in sequence, and the colour mix is checked first on worked cases and then over
 * all values and weights.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/ClearAccelerationStep.h"
#include "engine/ColorMixStep.h"
#include "engine/FusedSteps.h"
#include "engine/IntegratePositionStep.h"
#include "engine/IntegrateVelocityStep.h"
#include "engine/ParticleBuffer.h"
#include "engine/ReleaseDeadStep.h"
#include "tests/engine/ParticleFixtures.h"

namespace {

// One record in each state, each at its own place, moving along +x and accelerated along +y.
class BuiltInStepsTest : public ::testing::Test {
protected:
    // The values serve as record index, as z coordinate of the start and, with kCount, as the
    // buffer's size.
    enum Index { kFree, kAlive, kDying, kKilled, kFrozen, kCount };

    BuiltInStepsTest() { MakeStates(buffer); }

    // Static and given its buffer, so that the fused test can fill two more buffers with the same
    // states.
    static void MakeStates(ParticleBuffer& states) {
        states.Resize(kCount);
        for (int i = 0; i < kCount; ++i) {
            ParticleRecord& record = states.Records()[i];
            if (i != kFree) MakeAlive(record, 0.5f, Start(i), {2, 0, 0});
            // The free record is accelerated too: a velocity that stays zero there shows that the
            // step skipped it, not that it had nothing to add.
            record.acceleration = {0, 4, 0};
        }
        states.Records()[kDying].deathTime = 1.0f;
        Kill(states.Records()[kKilled], 1.0f);
        // Or-ed in, so the flags the record already carries stay set.
        states.Records()[kFrozen].flags |= kFrozenFlag;
    }
    static Vec3 Start(int i) { return {0, 0, static_cast<double>(i)}; }
    ParticleRecord& Record(int i) { return buffer.Records()[i]; }
    // Gives the step a length of 0.25 s (or another), as the Simulation's sub-steps do.
    static void Advance(ParticleAction& step, double length = 0.25) {
        // The step's length is the time set minus the time it was reset to, here 1.25 - 1.0 =
        // 0.25, so Reset has to come first.
        step.Reset(1.0);
        step.SetTime(1.0 + length);
    }

    ParticleBuffer buffer;
};

TEST_F(BuiltInStepsTest, ClearAccelerationZeroesRecordsOfEveryState) {
    ClearAccelerationStep step;
    step.ApplyToGroup(buffer);
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(Record(i).acceleration, Vec3{}) << i;
}

TEST_F(BuiltInStepsTest, VelocityIntegratesOnlyLiveRecordsThatAreNotFrozen) {
    IntegrateVelocityStep step;
    Advance(step);
    step.ApplyToGroup(buffer);
    // The acceleration of 4 along y over 0.25 s adds 1; x keeps its 2.
    EXPECT_EQ(Record(kAlive).velocity, (Vec3{2, 1, 0}));
    EXPECT_EQ(Record(kDying).velocity, (Vec3{2, 1, 0}));
    EXPECT_EQ(Record(kFree).velocity, Vec3{});
    EXPECT_EQ(Record(kKilled).velocity, (Vec3{2, 0, 0}));
    EXPECT_EQ(Record(kFrozen).velocity, (Vec3{2, 0, 0}));
}

TEST_F(BuiltInStepsTest, PositionKeepsEveryPreviousPositionAndMovesOnlyLiveRecords) {
    // A value no record starts at, so a previous position that was not written shows up, even on
    // the free record, whose position is zero.
    for (int i = 0; i < kCount; ++i) Record(i).previousPosition = {9, 9, 9};
    IntegratePositionStep step;
    Advance(step);
    step.ApplyToGroup(buffer);
    // 2 x 0.25 = 0.5 along x. The acceleration plays no part here, so y stays 0.
    EXPECT_EQ(Record(kAlive).position, (Vec3{0.5, 0, kAlive}));
    EXPECT_EQ(Record(kDying).position, (Vec3{0.5, 0, kDying}));
    EXPECT_EQ(Record(kFree).position, Vec3{});
    EXPECT_EQ(Record(kKilled).position, Start(kKilled));
    EXPECT_EQ(Record(kFrozen).position, Start(kFrozen));
    EXPECT_EQ(Record(kFree).previousPosition, Vec3{});
    for (int i = kAlive; i < kCount; ++i) EXPECT_EQ(Record(i).previousPosition, Start(i)) << i;
}

TEST_F(BuiltInStepsTest, ReleaseFreesOnlyKilledRecords) {
    // Gives the killed record a contact, a colour and a size, so that there is something to reset
    // in the side arrays as well as in the record.
    buffer.Collisions()[kKilled].contact = &buffer.ContactSlot(kKilled);
    Record(kKilled).baseColor = 0x00ffffffu;
    buffer.Details()[kKilled].size = 3.0f;
    ReleaseDeadStep step;
    step.ApplyToGroup(buffer);
    ExpectFree(buffer, kKilled);
    // A death time alone does not free a record: the dying one is still live and keeps its time.
    EXPECT_TRUE(IsLive(Record(kDying)));
    EXPECT_EQ(Record(kDying).deathTime, 1.0f);
    EXPECT_EQ(Record(kAlive).position, Start(kAlive));
}

// Each fused step against its two steps one after the other, on a record of every state, one
// with a colour layer, and step lengths of their own for the two integrations.
TEST_F(BuiltInStepsTest, FusedStepsGiveWhatTheirTwoStepsGiveOneAfterTheOther) {
    IntegrateVelocityStep velocity;
    IntegratePositionStep position;
    ColorMixStep mix;
    ReleaseDeadStep release;
    // With lengths of 0.25 and 0.5 the live record gains 1 in y velocity and then moves by 0.5 x
    // (2, 1, 0) = (1, 0.5, 0). Mixing up the lengths, or moving before accelerating, would give
    // another position.
    Advance(velocity, 0.25);
    Advance(position, 0.5);
    IntegrateMotionStep motion(velocity, position);
    MixAndReleaseStep mixAndRelease(release);

    auto prepare = [](ParticleBuffer& states) {
        MakeStates(states);
        for (ParticleRecord& record : states.Records()) record.baseColor = 0x80402010u;
        states.Records()[kAlive].colorLayers[ColorLayerValueIndex(0, 1)] = 200;
        states.Records()[kAlive].colorLayers[ColorLayerWeightIndex(0, 1)] = 128;
        // Marks all five records as taken, the free one included, so the first free candidate can
        // only come back down through the release.
        states.NoteTakenBelow(kCount);
    };
    ParticleBuffer apart;
    prepare(apart);
    for (RecordAction* step : std::initializer_list<RecordAction*>{&velocity, &position, &mix, &release})
        step->ApplyToGroup(apart);
    ParticleBuffer fused;
    prepare(fused);
    motion.ApplyToRecords(fused, 0, kCount);
    mixAndRelease.ApplyToRecords(fused, 0, kCount);
    // Called once after the records are done and before the free candidate is read; ApplyToRecords
    // covers just a range of the group.
    release.FinishGroup(fused);

    ExpectFree(fused, kKilled);
    EXPECT_EQ(fused.FirstFreeCandidate(), uint32_t{kKilled});
    EXPECT_EQ(fused.FirstFreeCandidate(), apart.FirstFreeCandidate());
    // Guards against both buffers agreeing because neither was mixed: the low byte should go from
    // 16 to (16 x 127 + 200 x 128) / 255 = 108.
    EXPECT_NE(fused.Records()[kAlive].finalColor, 0x80402010u);
    // Compares raw bytes, so a difference in any field counts, even 0 against -0.
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(std::memcmp(&fused.Records()[i], &apart.Records()[i], sizeof(ParticleRecord)), 0) << i;
}

// One layer's value and weight on one channel; channel 0 is the lowest byte of the colour, channel
// 3 the highest.
struct LayerByte {
    int channel;
    int layer;
    uint8_t value;
    uint8_t weight;
};

// The order of the list has no effect, since layers are mixed by index.
struct MixCase {
    const char* name;
    uint32_t base;
    std::vector<LayerByte> layers;
    uint32_t expected;
};

TEST(ColorMixStepTest, LayersMixOverTheBaseWithTruncatingDivision) {
    // Each channel becomes (below x (255 - weight) + value x weight) / 255, rounded down. Weight
    // 128 with value 200 over 0 gives 25600 / 255 = 100, which is 0x64.
    const MixCase cases[] = {
        {"no layer keeps the base", 0x80402010u, {}, 0x80402010u},
        {"weight 0 ignores the value", 0xff000000u, {{0, 0, 200, 0}}, 0xff000000u},
        {"weight 255 takes the value", 0xff000000u, {{0, 0, 200, 255}}, 0xff0000c8u},
        {"weight 128 blends", 0xff000000u, {{0, 0, 200, 128}}, 0xff000064u},
        {"the division truncates", 0xff000002u, {{0, 0, 0, 128}}, 0xff000000u},  // 254 / 255
        {"a later layer mixes over an earlier one", 0xff000000u, {{0, 0, 200, 255}, {0, 1, 0, 128}},
         0xff000063u},  // 200 x 127 / 255 = 99.6
        {"an earlier layer is mixed first", 0xff000000u, {{0, 1, 200, 255}, {0, 0, 0, 128}}, 0xff0000c8u},
        {"the death fade raises the transparency", 0x00ffffffu, {{3, 2, 255, 64}}, 0x40ffffffu},
        {"every channel by itself", 0x00000000u,
         {{0, 0, 0x11, 255}, {1, 0, 0x22, 255}, {2, 0, 0x33, 255}, {3, 0, 0x44, 255}}, 0x44332211u},
        {"channels blend apart", 0x00ff00ffu, {{0, 0, 0, 51}, {1, 0, 255, 51}}, 0x00ff33ccu},
    };
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.Resize(1));
    ParticleRecord& record = buffer.Records()[0];
    ColorMixStep step;
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one record, so a layer left from the case before would mix into this
        // one.
        record.colorLayers.fill(0);
        record.baseColor = c.base;
        for (const LayerByte& byte : c.layers) {
            record.colorLayers[ColorLayerValueIndex(byte.channel, byte.layer)] = byte.value;
            record.colorLayers[ColorLayerWeightIndex(byte.channel, byte.layer)] = byte.weight;
        }
        step.ApplyToGroup(buffer);
        EXPECT_EQ(record.finalColor, c.expected) << std::hex << record.finalColor;
    }
}

// Every value and weight on each layer over a few bases, each channel with its own three
// bytes, against the blend worked out channel by channel: the channels blend side by side, so
// a channel read from or written to the wrong place, or a blend that wraps, shows here.
TEST(ColorMixStepTest, EveryValueAndWeightBlendsEachChannelByItself) {
    // Both ends of the byte range and its middle, each with its neighbour.
    const int bases[] = {0, 1, 127, 128, 254, 255};
    ParticleRecord record;
    for (int k = 0; k < kColorLayerCount; ++k) {
        for (const int base : bases) {
            for (int value = 0; value < 256; ++value) {
                for (int weight = 0; weight < 256; ++weight) {
                    record.colorLayers.fill(0);
                    // Has to start at zero because the channels are or-ed in one at a time.
                    record.baseColor = 0;
                    uint32_t expected = 0;
                    for (int c = 0; c < kColorChannelCount; ++c) {
                        // Channel c takes the bytes of the cases 64 x c further on.
                        const int b = (base + 64 * c) & 255, v = (value + 64 * c) & 255, w = (weight + 64 * c) & 255;
                        // Base 254, for example, gives the channels 254, 62, 126 and 190. The cast
                        // comes before the shift because a byte of 128 or more moved up by 24 bits
                        // does not fit a signed int.
                        record.baseColor |= static_cast<uint32_t>(b) << (8 * c);
                        record.colorLayers[ColorLayerValueIndex(c, k)] = static_cast<uint8_t>(v);
                        record.colorLayers[ColorLayerWeightIndex(c, k)] = static_cast<uint8_t>(w);
                        // The sum is at most 255 x 255 = 65025, so the quotient fits a byte and
                        // cannot spill into the next channel.
                        expected |= static_cast<uint32_t>((b * (255 - w) + v * w) / 255) << (8 * c);
                    }
                    ColorMixStep::MixRecord(record);
                    if (record.finalColor != expected) {
                        ADD_FAILURE() << "layer " << k << " base " << base << " value " << value << " weight "
                                      << weight << std::hex << ": 0x" << record.finalColor << " for 0x" << expected;
                        // Stops at the first mismatch, as each layer has 6 x 65536 = 393216 cases
                        // and one wrong blend could fail a great many of them.
                        return;
                    }
                }
            }
        }
    }
}

}  // namespace
