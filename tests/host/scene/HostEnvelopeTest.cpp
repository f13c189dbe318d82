#include "host/scene/HostEnvelope.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

HostKey Key(double time, double value, SpanShape shape = SpanShape::Tcb) {
    HostKey key;
    key.time = time;
    key.value = value;
    key.shape = shape;
    return key;
}

HostEnvelope Envelope(const std::vector<HostKey>& keys, EndBehavior pre = EndBehavior::Constant,
                      EndBehavior post = EndBehavior::Constant) {
    HostEnvelope envelope;
    for (const HostKey& key : keys) envelope.SetKey(key);
    envelope.SetBehaviors(pre, post);
    return envelope;
}

// The cubic Hermite curve from p0 to p1 with the given tangents (value change over the
// span), at u in [0, 1]; written out in power form, independently of the code's basis.
double Hermite(double p0, double p1, double out, double in, double u) {
    const double a = 2 * p0 - 2 * p1 + out + in;
    const double b = -3 * p0 + 3 * p1 - 2 * out - in;
    return ((a * u + b) * u + out) * u + p0;
}

}  // namespace

TEST(HostEnvelope, EmptyGivesItsDefaultAndOneKeyGivesItsValueEverywhere) {
    HostEnvelope scale(1.0);
    EXPECT_EQ(scale.Evaluate(-3.0), 1.0);
    const HostEnvelope single = Envelope({Key(1.0, 4.5)}, EndBehavior::Reset, EndBehavior::Linear);
    for (double t : {-10.0, 1.0, 2.0, 100.0}) EXPECT_EQ(single.Evaluate(t), 4.5) << t;
}

TEST(HostEnvelope, KeysStayInTimeOrderAndAKeyAtTheSameTimeReplaces) {
    HostEnvelope envelope;
    envelope.SetKey(Key(2.0, 20.0));
    envelope.SetKey(Key(0.0, 0.0));
    envelope.SetKey(Key(1.0, 10.0));
    envelope.SetKey(Key(1.0, 11.0));
    ASSERT_EQ(envelope.Keys().size(), 3u);
    EXPECT_EQ(envelope.Keys()[0].time, 0.0);
    EXPECT_EQ(envelope.Keys()[1].value, 11.0);
    EXPECT_EQ(envelope.Keys()[2].time, 2.0);
}

TEST(HostEnvelope, LinearSpansGiveExactMidpointsAndSteppedSpansHold) {
    const HostEnvelope linear = Envelope({Key(0, 2), Key(1, 4, SpanShape::Linear), Key(3, -4, SpanShape::Linear)});
    EXPECT_EQ(linear.Evaluate(0.5), 3.0);
    EXPECT_EQ(linear.Evaluate(2.0), 0.0);
    EXPECT_EQ(linear.Evaluate(2.5), -2.0);
    const HostEnvelope stepped = Envelope({Key(0, 2), Key(1, 4, SpanShape::Stepped), Key(3, -4, SpanShape::Stepped)});
    EXPECT_EQ(stepped.Evaluate(0.999), 2.0);
    EXPECT_EQ(stepped.Evaluate(1.0), 4.0);
    EXPECT_EQ(stepped.Evaluate(2.9), 4.0);
    EXPECT_EQ(stepped.Evaluate(3.0), -4.0);
}

// Keys (0, 0), (1, 1), (2, 0) with zero tension, continuity and bias. The end keys' tangents
// are their one chord (1 and -1); the middle key's tangent is half of (0 - 0), zero. At
// u = 1/2 the Hermite basis is (1/2, 1/2, 1/8, -1/8): 1/2 + 1/8 = 0.625.
TEST(HostEnvelope, TcbSplineMatchesHandWorkedValues) {
    const HostEnvelope envelope = Envelope({Key(0, 0), Key(1, 1), Key(2, 0)});
    EXPECT_DOUBLE_EQ(envelope.Evaluate(0.5), 0.625);
    EXPECT_DOUBLE_EQ(envelope.Evaluate(1.5), 0.625);
    EXPECT_EQ(envelope.Evaluate(1.0), 1.0);
}

// Uneven spacing: keys (0, 0), (1, 2), (3, 6). The middle key's tangent is the sum of its two
// chords, 6, scaled by span / (t2 - t0): 6 * 1/3 = 2 over the first span and 6 * 2/3 = 4 over
// the second. The end keys' tangents are their one chord, 2 and 4.
TEST(HostEnvelope, TcbSplineScalesTangentsToUnevenSpans) {
    const HostEnvelope envelope = Envelope({Key(0, 0), Key(1, 2), Key(3, 6)});
    EXPECT_DOUBLE_EQ(envelope.Evaluate(0.25), Hermite(0, 2, 2, 2, 0.25));
    EXPECT_DOUBLE_EQ(envelope.Evaluate(2.0), Hermite(2, 6, 4, 4, 0.5));
}

// Tension, continuity and bias of the middle key of (0, 0), (1, 1), (2, 0), with the
// factors worked out by hand: the incoming tangent is
// 1/2 [(1-T)(1-C)(1+B) (1 - 0) + (1-T)(1+C)(1-B) (0 - 1)], the outgoing one
// 1/2 [(1-T)(1+C)(1+B) (1 - 0) + (1-T)(1-C)(1-B) (0 - 1)].
TEST(HostEnvelope, TensionContinuityAndBiasShapeTheMiddleTangents) {
    struct Case {
        double tension, continuity, bias, in, out;
    };
    const Case cases[] = {
        {1.0, 0.0, 0.0, 0.0, 0.0},   // full tension: flat at the key
        {0.0, 0.0, 1.0, 1.0, 1.0},   // full bias: the previous chord only
        {0.0, 0.5, 0.0, -0.5, 0.5},  // 1/2 (0.5 - 1.5) and 1/2 (1.5 - 0.5)
        {0.5, -0.5, 0.5, 0.5, 0.0},  // 1/2 (0.5*1.5*1.5 - 0.5*0.5*0.5), 1/2 (0.5*0.5*1.5 - 0.5*1.5*0.5)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tension << " " << c.continuity << " " << c.bias);
        HostKey middle = Key(1, 1);
        middle.tension = c.tension;
        middle.continuity = c.continuity;
        middle.bias = c.bias;
        const HostEnvelope envelope = Envelope({Key(0, 0), middle, Key(2, 0)});
        EXPECT_DOUBLE_EQ(envelope.Evaluate(0.5), Hermite(0, 1, 1, c.in, 0.5));
        EXPECT_DOUBLE_EQ(envelope.Evaluate(1.25), Hermite(1, 0, c.out, -1, 0.25));
    }
}

// A Hermite key's own tangents are scaled like Kochanek-Bartels ones when it has a
// neighbour on the far side; end keys use them as they are.
TEST(HostEnvelope, HermiteKeysUseTheirOwnTangents) {
    HostKey first = Key(0, 0, SpanShape::Hermite);
    first.outTangent = 3.0;
    HostKey middle = Key(1, 1, SpanShape::Hermite);
    middle.inTangent = -2.0;
    middle.outTangent = 4.0;
    HostKey last = Key(3, 0, SpanShape::Hermite);
    last.inTangent = 1.0;
    const HostEnvelope envelope = Envelope({first, middle, last});
    EXPECT_DOUBLE_EQ(envelope.Evaluate(0.5), Hermite(0, 1, 3.0, -2.0 * 1.0 / 3.0, 0.5));
    EXPECT_DOUBLE_EQ(envelope.Evaluate(2.0), Hermite(1, 0, 4.0 * 2.0 / 3.0, 1.0, 0.5));
}

// Handles a third of the span along the chord make a straight line; flat handles at both
// ends give x(u) = u and y(u) = 3u^2 - 2u^3, so y(1/4) = 3/16 - 2/64 = 0.15625.
TEST(HostEnvelope, BezierSpansFollowTheirHandles) {
    HostKey start = Key(0, 0, SpanShape::Bezier2D);
    HostKey end = Key(1, 1, SpanShape::Bezier2D);
    start.outHandleTime = 1.0 / 3.0;
    start.outHandleValue = 1.0 / 3.0;
    end.inHandleTime = -1.0 / 3.0;
    end.inHandleValue = -1.0 / 3.0;
    EXPECT_NEAR(Envelope({start, end}).Evaluate(0.3), 0.3, 1e-15);
    start.outHandleValue = 0.0;
    end.inHandleValue = 0.0;
    const HostEnvelope flat = Envelope({start, end});
    EXPECT_NEAR(flat.Evaluate(0.25), 0.15625, 1e-15);
    EXPECT_NEAR(flat.Evaluate(0.5), 0.5, 1e-15);
}

// Keys (1, 10), (2, 30), (3, 20), linear spans: range 2 seconds, last - first value 10.
TEST(HostEnvelope, EveryEndBehaviour) {
    const std::vector<HostKey> keys = {Key(1, 10, SpanShape::Linear), Key(2, 30, SpanShape::Linear),
                                       Key(3, 20, SpanShape::Linear)};
    struct Case {
        EndBehavior behavior;
        double before;  // at t = 0.25
        double after;   // at t = 4.75
    };
    const Case cases[] = {
        {EndBehavior::Reset, 0.0, 0.0},          {EndBehavior::Constant, 10.0, 20.0},
        {EndBehavior::Repeat, 27.5, 22.5},        // 0.25 folds to 2.25, 4.75 to 2.75
        {EndBehavior::Oscillate, 25.0, 15.0},     // odd cycles run back: to 1.75 and 1.25
        {EndBehavior::OffsetRepeat, 17.5, 32.5},  // 27.5 - 10 and 22.5 + 10
        {EndBehavior::Linear, -5.0, 2.5},         // slopes 20 and -10 per second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behavior));
        const HostEnvelope envelope = Envelope(keys, c.behavior, c.behavior);
        EXPECT_DOUBLE_EQ(envelope.Evaluate(0.25), c.before);
        EXPECT_DOUBLE_EQ(envelope.Evaluate(4.75), c.after);
        EXPECT_EQ(envelope.Evaluate(3.0), 20.0);
    }
}

TEST(HostEnvelope, RepeatsKeepCountingCyclesFarFromTheKeys) {
    const std::vector<HostKey> keys = {Key(0, 0, SpanShape::Linear), Key(1, 1, SpanShape::Linear)};
    EXPECT_DOUBLE_EQ(Envelope(keys, EndBehavior::OffsetRepeat, EndBehavior::OffsetRepeat).Evaluate(10.25), 10.25);
    EXPECT_DOUBLE_EQ(Envelope(keys, EndBehavior::OffsetRepeat, EndBehavior::OffsetRepeat).Evaluate(-10.25), -10.25);
    EXPECT_DOUBLE_EQ(Envelope(keys, EndBehavior::Oscillate, EndBehavior::Oscillate).Evaluate(3.25), 0.75);
    EXPECT_DOUBLE_EQ(Envelope(keys, EndBehavior::Oscillate, EndBehavior::Oscillate).Evaluate(-3.25), 0.75);
    EXPECT_DOUBLE_EQ(Envelope(keys, EndBehavior::Repeat, EndBehavior::Repeat).Evaluate(-3.25), 0.75);

    // Over an inexact range, 7e15 s folds to -1 s: the folded time is held to the keys.
    const std::vector<HostKey> inexact = {Key(0, 0, SpanShape::Linear), Key(0.3, 3, SpanShape::Linear)};
    EXPECT_DOUBLE_EQ(Envelope(inexact, EndBehavior::Repeat, EndBehavior::Repeat).Evaluate(7e15), 0.0);
}

// A Bezier handle shorter in time than 1e-5 s stands for a steep tangent, taken as if the
// handle were 1e-5 s long: here 1e-6 / 1e-5 of the span, 0.1, leaving a flat span.
TEST(HostEnvelope, AnAlmostVerticalHandleIsTakenAtTheShortestLength) {
    HostKey steep = Key(0, 0, SpanShape::Bezier2D);
    steep.outHandleTime = 1e-6;
    steep.outHandleValue = 1e-6;
    const HostEnvelope envelope = Envelope({steep, Key(1, 0)});
    EXPECT_DOUBLE_EQ(envelope.Evaluate(0.5), Hermite(0, 0, 0.1, 0, 0.5));
}

// A linear key leaving into a spline span gives it the chords on both its sides, scaled to
// the span: keys (0, 0), (1, 10) linear, (2, 30): T0 = (10 + 20) / 2, T1 the chord 20.
TEST(HostEnvelope, ALinearKeyLeavesASplineSpanAlongItsChords) {
    const HostEnvelope envelope = Envelope({Key(0, 0), Key(1, 10, SpanShape::Linear), Key(2, 30)});
    EXPECT_DOUBLE_EQ(envelope.Evaluate(1.5), Hermite(10, 30, 15, 20, 0.5));
}

// The linear behaviour continues the spline's end tangents: for keys (0, 0), (1, 2), (3, 6)
// the chords 2 and 4 over spans of 1 and 2 seconds, both 2 per second.
TEST(HostEnvelope, LinearBehaviourFollowsTheSplineAtTheEnds) {
    const HostEnvelope envelope = Envelope({Key(0, 0), Key(1, 2), Key(3, 6)}, EndBehavior::Linear, EndBehavior::Linear);
    EXPECT_DOUBLE_EQ(envelope.Evaluate(-1.0), -2.0);
    EXPECT_DOUBLE_EQ(envelope.Evaluate(5.0), 6.0 + 2.0 * 2.0);
}
