/*
 * Exercises the shared behaviour of an action linked to particle buffers: how a new time becomes a
 * step length, which links pass the gate before the virtual ApplyToGroup is called, and how links
 * are added, found, removed and copied. A recording subclass takes the place of a real effect, so
 * a test links buffers, sets the time, calls ApplyToLinkedGroups and reads back which buffers were
 * reached. Envelope weights are evaluated by Reset and SetTime, so one of these comes before
 * ApplyToLinkedGroups.
 */
#include "engine/ParticleAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Envelope.h"
#include "engine/ParticleBuffer.h"
#include "tests/engine/EnvelopeFixtures.h"

namespace {

// Remembers every buffer it was applied to.
class CountingAction : public ParticleAction {
public:
    void ApplyToGroup(ParticleBuffer& buffer) override { applied.push_back(&buffer); }
    std::vector<ParticleBuffer*> applied;
};

// A weight envelope rising linearly from 0 at time 0 to 1 at time 1.
void RampWeight(GroupLink& link) {
    link.SetKind(ParameterKind::Envelope);
    // The time serves as the key's value too, so the weight equals the time. The kind is set first
    // because the envelope is used here without a null check.
    for (double t : {0.0, 1.0}) link.EnvelopeSource()->InsertKey(Key(t, {t}, 0));
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

TEST(ParticleActionTest, StepLengthIsTheTimeSinceTheLastSetTimeAndNeverNegative) {
    CountingAction action;
    action.Reset(5.0);
    EXPECT_EQ(action.time, 5.0);
    EXPECT_EQ(action.dt, 0.0);
    action.SetTime(5.25);
    EXPECT_EQ(action.time, 5.25);
    EXPECT_EQ(action.dt, 0.25);

    struct Case {
        double from;
        double to;
        double dt;
    };
    // Only a finite forward step counts; the rest must give 0 instead of passing a negative,
    // infinite or NaN step on. From -1e308 to 1e308 is 2e308, above the largest double of about
    // 1.8e308.
    const Case cases[] = {
        {1.0, 1.5, 0.5},
        {1.0, 1.0, 0.0},
        {1.0, 0.5, 0.0},                 // backwards
        {0.0, kInfinity, 0.0},
        {0.0, std::nan(""), 0.0},
        {-1e308, 1e308, 0.0},            // the difference overflows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // Reset sets a new starting time, so the NaN or infinite time of one case cannot reach the
        // next.
        action.Reset(c.from);
        action.SetTime(c.to);
        EXPECT_EQ(action.dt, c.dt);
    }
}

TEST(ParticleActionTest, WeightSimulateFlagAndEnableGateTheWork) {
    struct Case {
        double weight;
        int16_t simulate;
        bool enabled;
        bool applied;
    };
    // The cut-off lies between 1e-10, which is skipped, and 2e-10, which is applied. A simulate of
    // -1 blocks the work just as 0 does, so a plain non-zero test would not be enough.
    const Case cases[] = {
        {1.0, 1, true, true},  {0.5, 1, true, true},   {2e-10, 1, true, true}, {1e-10, 1, true, false},
        {0.0, 1, true, false}, {1.0, 0, true, false},  {1.0, -1, true, false}, {1.0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << ", simulate " << c.simulate << ", enabled "
                                        << c.enabled);
        ParticleBuffer buffer;
        buffer.simulate = c.simulate;
        CountingAction action;
        action.LinkGroup(buffer);
        action.links[0]->value = c.weight;
        action.enabled = c.enabled;
        action.SetTime(0.0);
        action.ApplyToLinkedGroups();
        EXPECT_EQ(action.applied.size(), c.applied ? 1u : 0u);
    }
}

TEST(ParticleActionTest, WeightsAreEvaluatedAtEveryTimeAndAppliedInLinkOrder) {
    ParticleBuffer ramped;
    ParticleBuffer constant;
    CountingAction action;
    action.LinkGroup(ramped);
    action.LinkGroup(constant);
    RampWeight(*action.links[0]);

    action.Reset(0.0);
    action.ApplyToLinkedGroups();
    // The ramp gives 0 at time 0 and is skipped, while the second link keeps its default weight of
    // 1.
    EXPECT_EQ(action.applied, std::vector<ParticleBuffer*>{&constant});

    action.applied.clear();
    action.SetTime(0.5);
    EXPECT_EQ(action.links[0]->value, 0.5);
    action.ApplyToLinkedGroups();
    EXPECT_EQ(action.applied, (std::vector<ParticleBuffer*>{&ramped, &constant}));
}

TEST(ParticleActionTest, LinksAreOnePerBufferAndUnlinkingRemovesOnlyThatOne) {
    ParticleBuffer a;
    ParticleBuffer b;
    ParticleBuffer never;
    CountingAction action;
    action.LinkGroup(a);
    action.links[0]->value = 0.25;
    action.LinkGroup(b);
    // Linking the same buffer again must neither add a link nor put its weight back to 1, which
    // the 0.25 set above would reveal.
    action.LinkGroup(a);
    ASSERT_EQ(action.links.size(), 2u);
    EXPECT_EQ(action.FindLink(a)->value, 0.25);  // the first link stands
    EXPECT_EQ(action.FindLink(b)->value, 1.0);
    EXPECT_EQ(action.FindLink(b)->minimum, 0.0);
    EXPECT_EQ(action.FindLink(b)->maximum, 1.0);

    action.UnlinkGroup(never);
    EXPECT_EQ(action.links.size(), 2u);
    action.UnlinkGroup(a);
    ASSERT_EQ(action.links.size(), 1u);
    EXPECT_EQ(action.links[0]->group, &b);
    EXPECT_EQ(action.FindLink(a), nullptr);
}

TEST(ParticleActionTest, CopyHasItsOwnLinksAndIsEnabled) {
    ParticleBuffer ramped;
    ParticleBuffer constant;
    CountingAction original;
    original.order = ActionOrder::kForces;
    original.LinkGroup(ramped);
    original.LinkGroup(constant);
    RampWeight(*original.links[0]);
    original.links[1]->value = 0.3;
    original.Reset(1.5);
    original.SetTime(2.0);
    // Switched off so that the copy's enabled state cannot come from the original.
    original.enabled = false;

    CountingAction copy(original);
    EXPECT_EQ(copy.order, ActionOrder::kForces);
    EXPECT_EQ(copy.time, 2.0);
    EXPECT_EQ(copy.dt, 0.5);
    EXPECT_TRUE(copy.enabled);
    ASSERT_EQ(copy.links.size(), 2u);
    EXPECT_EQ(copy.links[0]->group, &ramped);
    EXPECT_EQ(copy.links[1]->group, &constant);
    EXPECT_EQ(copy.links[1]->value, 0.3);

    const Envelope* envelope = copy.links[0]->EnvelopeSource();
    ASSERT_NE(envelope, nullptr);
    EXPECT_NE(envelope, original.links[0]->EnvelopeSource());
    EXPECT_EQ(envelope->Keys().size(), 2u);
    EXPECT_EQ(copy.links[0]->minimum, 0.0);
    EXPECT_EQ(copy.links[0]->maximum, 1.0);
    // With shared keys this would flatten the copy's ramp too; it must still give 0.25 at time
    // 0.25.
    original.links[0]->EnvelopeSource()->ClearKeys();
    EXPECT_EQ(copy.links[0]->Evaluate(0.25), 0.25);
}
