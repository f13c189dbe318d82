#include "engine/Envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kLowest = -std::numeric_limits<double>::max();
constexpr double kHighest = std::numeric_limits<double>::max();

struct KeyFields {
    double time;
    double value;
    int32_t spline = 1;
    double tension = 0.0;
    double continuity = 0.0;
    double bias = 0.0;
};

Envelope MakeEnvelope(const std::vector<KeyFields>& keys, double minimum = kLowest, double maximum = kHighest) {
    Envelope envelope(1, minimum, maximum, 1.0);
    for (const KeyFields& fields : keys) {
        auto key = std::make_unique<EnvelopeKey>(1);
        key->time = fields.time;
        key->values[0] = fields.value;
        key->spline = fields.spline;
        key->tension = fields.tension;
        key->continuity = fields.continuity;
        key->bias = fields.bias;
        EXPECT_NE(envelope.InsertKey(std::move(key)), nullptr);
    }
    return envelope;
}

std::vector<double> KeyTimes(const Envelope& envelope) {
    std::vector<double> times;
    for (const auto& key : envelope.Keys()) times.push_back(key->time);
    return times;
}

}  // namespace

// Keys at 0, 1 and 2 s with values 0, 10 and 30. With tension, continuity and bias t, c, b
// at the middle key and equal intervals (h = 1), the tangent arriving there is
// a (10 - 0) + e (30 - 10) with a = (1-t)(1-c)(1+b)/2, e = (1-t)(1+c)(1-b)/2, and the first
// segment leaves key 0 along its chord, T0 = 10. At s = 0.5 the Hermite value is
// (2 P0 - 2 P1 + T0 + T1)/8 + (-3 P0 + 3 P1 - 2 T0 - T1)/4 + T0/2 + P0 and the velocity
// (6 P0 - 6 P1 + 3 T0 + 3 T1)/4 + (-6 P0 + 6 P1 - 4 T0 - 2 T1)/2 + T0.
TEST(EnvelopeEvaluate, SplineSegmentsFollowTensionContinuityAndBias) {
    struct Case {
        const char* name;
        double tension, continuity, bias;
        double value;     // at 0.5 s
        double velocity;  // at 0.5 s, per second
    };
    const Case cases[] = {
        // T1 = 15: 5/8 - 5/4 + 5; velocity 15/4 - 10/2 + 10.
        {"plain", 0, 0, 0, 4.375, 8.75},
        // T1 = 7.5 (a = e = 0.25).
        {"tension", 0.5, 0, 0, 5.3125, 10.625},
        // T1 = 17.5 (a = 0.25, e = 0.75).
        {"continuity", 0, 0.5, 0, 4.0625, 8.125},
        // T1 = 12.5 (a = 0.75, e = 0.25).
        {"bias", 0, 0, 0.5, 4.6875, 9.375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Envelope envelope = MakeEnvelope({{0, 0}, {1, 10, 1, c.tension, c.continuity, c.bias}, {2, 30}});
        EXPECT_DOUBLE_EQ(envelope.Evaluate(0.5), c.value);
        EXPECT_DOUBLE_EQ(envelope.Velocity().values[0], c.velocity);
    }
}

TEST(EnvelopeEvaluate, OutgoingTangentUsesThePreviousKeyAndTheIntervalShare) {
    // Segment 1 s to 2 s: T0 = h (10/2 + 20/2) with h = 2 (2 - 1) / (2 - 0) = 1, so 15;
    // the last key's incoming tangent is its chord, 20. Value at 1.5 s:
    // (20 - 60 + 35)/8 + (-30 + 90 - 30 - 20)/4 + 7.5 + 10.
    Envelope envelope = MakeEnvelope({{0, 0}, {1, 10}, {2, 30}});
    EXPECT_DOUBLE_EQ(envelope.Evaluate(1.5), 19.375);

    // Unequal intervals: keys at 0, 1 and 3 s with values 0, 10 and 30 lie on a line, and
    // the interval share h = 2/3 keeps the first segment straight.
    Envelope uneven = MakeEnvelope({{0, 0}, {1, 10}, {3, 30}});
    EXPECT_DOUBLE_EQ(uneven.Evaluate(0.5), 5.0);
    EXPECT_DOUBLE_EQ(uneven.Velocity().values[0], 10.0);
}

TEST(EnvelopeEvaluate, LinearSegmentsUseTheChord) {
    Envelope envelope = MakeEnvelope({{0, 0, 0}, {1, 10, 0}, {2, 30, 0}});
    EXPECT_DOUBLE_EQ(envelope.Evaluate(0.5), 5.0);
    EXPECT_DOUBLE_EQ(envelope.Velocity().values[0], 10.0);
    EXPECT_DOUBLE_EQ(envelope.Evaluate(1.25), 15.0);
    EXPECT_DOUBLE_EQ(envelope.Velocity().values[0], 20.0);

    // The segment's kind is that of the key ending it: a spline key after a linear one
    // still curves, while a linear key ends a straight segment.
    Envelope mixed = MakeEnvelope({{0, 0}, {1, 10, 0}, {2, 30}});
    EXPECT_DOUBLE_EQ(mixed.Evaluate(0.5), 5.0);
    EXPECT_DOUBLE_EQ(mixed.Evaluate(1.5), 19.375);
}

TEST(EnvelopeEvaluate, EndBehavioursAfterTheLastKey) {
    struct Case {
        EnvelopeEndBehavior behavior;
        double time;
        double value;
    };
    const Case cases[] = {
        {EnvelopeEndBehavior::Stop, 2.0, 10.0},
        {EnvelopeEndBehavior::Repeat, 2.0, 0.0},  // 2 s wraps to 0 s
        {EnvelopeEndBehavior::Repeat, 1.25, 2.5},
        {EnvelopeEndBehavior::PingPong, 1.5, 5.0},   // back to 0.5 s
        {EnvelopeEndBehavior::PingPong, 2.25, 2.5},  // forwards again at 0.25 s
        {EnvelopeEndBehavior::Reset, 2.0, 0.0},
        {static_cast<EnvelopeEndBehavior>(7), 2.0, 10.0},  // an unknown number behaves as Stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "behaviour " << static_cast<int>(c.behavior) << " at " << c.time);
        Envelope envelope = MakeEnvelope({{0, 0, 0}, {1, 10, 0}});
        envelope.endBehavior = c.behavior;
        EXPECT_DOUBLE_EQ(envelope.Evaluate(c.time), c.value);
        if (c.behavior != EnvelopeEndBehavior::Repeat && c.behavior != EnvelopeEndBehavior::PingPong) {
            EXPECT_EQ(envelope.Velocity().values[0], 0.0);
        }
    }
}

// A cursor carried from call to call must give exactly what a fresh search gives, whether
// the times rise (a drawn curve), wrap after the last key, go back, or start from a stale
// place left by another envelope's walk.
TEST(EnvelopeEvaluate, ACarriedSegmentCursorGivesWhatAFreshSearchGives) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (EnvelopeEndBehavior behavior : {EnvelopeEndBehavior::Stop, EnvelopeEndBehavior::Repeat}) {
        SCOPED_TRACE(static_cast<int>(behavior));
        Envelope walked = MakeEnvelope({{0, 0}, {0.5, 8}, {1, 10, 0}, {2, 30, 1, 0.5}, {3, -4}});
        walked.endBehavior = behavior;
        Envelope fresh(walked);
        std::vector<double> times;
        for (int i = -5; i <= 80; ++i) times.push_back(i * 0.1);  // rising, past the end
        times.insert(times.end(), {2.5, 0.25, nan, 1.5, 9.0, 0.75});  // back, not a number, on
        size_t segment = 0;
        for (double t : times) {
            EXPECT_EQ(walked.Evaluate(t, segment), fresh.Evaluate(t)) << t;
            EXPECT_EQ(walked.Velocity().values[0], fresh.Velocity().values[0]) << t;
        }
        segment = 99;  // stale
        EXPECT_EQ(walked.Evaluate(1.5, segment), fresh.Evaluate(1.5));
    }
}

TEST(EnvelopeEvaluate, BeforeTheFirstKeyTheFirstValueHolds) {
    Envelope envelope = MakeEnvelope({{0, 0, 0}, {1, 10, 0}});
    EXPECT_DOUBLE_EQ(envelope.Evaluate(-1.0), 0.0);
    EXPECT_EQ(envelope.Velocity().values[0], 0.0);
}

TEST(EnvelopeEvaluate, ResetReturnsTheClampedValueItStores) {
    Envelope envelope = MakeEnvelope({{0, 4, 0}, {1, 10, 0}}, 2.0, 20.0);
    envelope.endBehavior = EnvelopeEndBehavior::Reset;
    EXPECT_DOUBLE_EQ(envelope.Evaluate(3.0), 2.0);
    EXPECT_DOUBLE_EQ(envelope.Current().values[0], 2.0);
}

TEST(EnvelopeEvaluate, RepeatAndPingPongOverKeysAtOneTimeHoldTheValue) {
    for (EnvelopeEndBehavior behavior : {EnvelopeEndBehavior::Repeat, EnvelopeEndBehavior::PingPong}) {
        SCOPED_TRACE(static_cast<int>(behavior));
        Envelope one = MakeEnvelope({{1, 7}}, -100.0, 100.0);
        one.endBehavior = behavior;
        EXPECT_DOUBLE_EQ(one.Evaluate(5.0), 7.0);

        // Two keys closer together than the shortest span count as one time too.
        Envelope close = MakeEnvelope({{1, 7}, {1 + 5e-11, 9}}, -100.0, 100.0);
        close.endBehavior = behavior;
        EXPECT_DOUBLE_EQ(close.Evaluate(5.0), 9.0);
    }
}

TEST(EnvelopeEvaluate, OneKeyAndNoKeys) {
    Envelope one = MakeEnvelope({{1, 7}});
    for (double t : {-5.0, 1.0, 5.0}) EXPECT_DOUBLE_EQ(one.Evaluate(t), 7.0) << t;

    Envelope none = MakeEnvelope({}, -3.0, 3.0);
    EXPECT_DOUBLE_EQ(none.Evaluate(1.0), -3.0);
    EXPECT_EQ(none.Velocity().values[0], 0.0);
}

TEST(EnvelopeEvaluate, ClampsEveryChannelAndRecordsTheTimeAsked) {
    Envelope envelope(3, 0.0, 255.0, 1.0);
    auto key = std::make_unique<EnvelopeKey>(3);
    key->values = {-10.0, 100.0, 300.0};
    envelope.InsertKey(std::move(key));
    envelope.timeOffset = 0.5;
    EXPECT_DOUBLE_EQ(envelope.Evaluate(0.0), 0.0);
    EXPECT_EQ(envelope.Current().values, (std::vector<double>{0.0, 100.0, 255.0}));
    EXPECT_EQ(envelope.Current().time, 0.0);
}

TEST(EnvelopeEvaluate, TimeOffsetShiftsTheCurve) {
    Envelope envelope = MakeEnvelope({{0, 0, 0}, {1, 10, 0}});
    envelope.timeOffset = 0.5;
    EXPECT_DOUBLE_EQ(envelope.Evaluate(0.0), 5.0);
    EXPECT_EQ(envelope.Current().time, 0.0);
}

TEST(EnvelopeEvaluate, NeverReturnsNaN) {
    Envelope envelope = MakeEnvelope({{0, 0}, {1, 1e308}, {2, -1e308}}, -5.0, 5.0);
    for (double t : {0.5, 1.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const double value = envelope.Evaluate(t);
        EXPECT_FALSE(std::isnan(value)) << t;
        EXPECT_GE(value, -5.0);
        EXPECT_LE(value, 5.0);
    }
    envelope.endBehavior = EnvelopeEndBehavior::Repeat;
    EXPECT_FALSE(std::isnan(envelope.Evaluate(std::numeric_limits<double>::infinity())));
}

TEST(EnvelopeKeys, InsertKeepsTimeOrderAndRefusesATakenTime) {
    Envelope envelope = MakeEnvelope({{2, 0}, {0, 0}, {1, 0}});
    EXPECT_EQ(KeyTimes(envelope), (std::vector<double>{0, 1, 2}));

    auto duplicate = std::make_unique<EnvelopeKey>(1);
    duplicate->time = 1.0;
    EXPECT_EQ(envelope.InsertKey(std::move(duplicate)), nullptr);
    EXPECT_EQ(KeyTimes(envelope), (std::vector<double>{0, 1, 2}));

    EXPECT_TRUE(envelope.RemoveKey(envelope.Keys()[1].get()));
    EXPECT_EQ(KeyTimes(envelope), (std::vector<double>{0, 2}));
    EnvelopeKey stranger(1);
    EXPECT_FALSE(envelope.RemoveKey(&stranger));
    EXPECT_EQ(envelope.TakeKey(&stranger), nullptr);

    // A key taken out is handed over whole and goes back in at its new time.
    EnvelopeKey* first = envelope.Keys()[0].get();
    std::unique_ptr<EnvelopeKey> taken = envelope.TakeKey(first);
    ASSERT_EQ(taken.get(), first);
    EXPECT_EQ(KeyTimes(envelope), (std::vector<double>{2}));
    taken->time = 3.0;
    EXPECT_EQ(envelope.InsertKey(std::move(taken)), first);
    EXPECT_EQ(KeyTimes(envelope), (std::vector<double>{2, 3}));
}

TEST(EnvelopeKeys, FindsKeysAroundATime) {
    Envelope envelope = MakeEnvelope({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(envelope.FirstKeyAtOrAfter(1.0)->time, 1.0);
    EXPECT_EQ(envelope.FirstKeyAtOrAfter(1.5)->time, 2.0);
    EXPECT_EQ(envelope.FirstKeyAtOrAfter(2.5), nullptr);
    EXPECT_EQ(envelope.LastKeyAtOrBefore(1.5)->time, 1.0);
    EXPECT_EQ(envelope.LastKeyAtOrBefore(-0.5), nullptr);

    EXPECT_EQ(envelope.NearestKeyInRange(3, 4), nullptr);
    EXPECT_EQ(envelope.NearestKeyInRange(1.5, 2.5)->time, 2.0);  // the only key there
    EXPECT_EQ(envelope.NearestKeyInRange(0.5, 2.2)->time, 1.0);  // middle 1.35
    EXPECT_EQ(envelope.NearestKeyInRange(0.0, 3.0)->time, 1.0);  // middle 1.5: a tie, the earlier
}

TEST(EnvelopeCopy, CopiesAreIndependent) {
    Envelope original = MakeEnvelope({{0, 1}, {1, 2}});
    original.endBehavior = EnvelopeEndBehavior::PingPong;
    original.timeOffset = 0.25;
    Envelope copy(original);
    copy.Keys()[0]->values[0] = 100.0;
    EXPECT_EQ(original.Keys()[0]->values[0], 1.0);
    EXPECT_EQ(copy.endBehavior, EnvelopeEndBehavior::PingPong);
    EXPECT_EQ(copy.timeOffset, 0.25);

    Envelope target(3, 0.0, 1.0, 2.0);
    target.Assign(original);
    EXPECT_EQ(target.Channels(), 1u);
    EXPECT_EQ(KeyTimes(target), (std::vector<double>{0, 1}));
    EXPECT_EQ(target.Current().values.size(), 1u);
    EXPECT_DOUBLE_EQ(target.Evaluate(0.0), original.Evaluate(0.0));
}
