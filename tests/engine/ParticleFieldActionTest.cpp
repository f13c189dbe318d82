#include "engine/ParticleFieldAction.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/ParticleBuffer.h"
#include "tests/engine/ParticleFixtures.h"

namespace {

// Live particles at the given places, at rest, with no acceleration yet.
void Place(ParticleBuffer& buffer, const std::vector<Vec3>& positions) {
    buffer.Resize(static_cast<uint32_t>(positions.size()));
    for (size_t i = 0; i < positions.size(); ++i) MakeAlive(buffer.Records()[i], 0.0f, positions[i], {});
}

// The law summed over every pair by brute force: what the tree must reproduce.
std::vector<Vec3> PairwiseAccelerations(const PairForceAction& law, const std::vector<Vec3>& positions) {
    std::vector<Vec3> result(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        for (size_t j = 0; j < positions.size(); ++j) {
            const Vec3 d = positions[j] - positions[i];
            result[i] -= law.ForceLaw(d, d.Length());
        }
    }
    return result;
}

void SetLaw(ParticleFieldAction& field, double cutoff, double happy, double repel, double repelFalloff,
            double attract, double attractFalloff) {
    field.CutoffRadius.value = cutoff;
    field.HappyRadius.value = happy;
    field.RepelStrength.value = repel;
    field.RepelFalloff.value = repelFalloff;
    field.AttractStrength.value = attract;
    field.AttractFalloff.value = attractFalloff;
}

class ParticleFieldTest : public ::testing::Test {
protected:
    ParticleFieldTest() { field.LinkGroup(buffer); }

    void Apply() {
        field.Reset(0.0);
        field.ApplyToLinkedGroups();
    }
    Vec3 Acceleration(int i) { return buffer.Records()[i].acceleration; }

    ParticleFieldAction field;
    ParticleBuffer buffer;
};

struct PairCase {
    double distance;
    double pull;  // acceleration of the particle at the origin toward the other one
};

}  // namespace

// With the defaults (happy 0.05, cutoff 0.1, strengths 1, exponents 3) two particles repel
// below 0.1 apart, attract from 0.1 to 0.2 and ignore each other beyond.
TEST_F(ParticleFieldTest, PairForcesWithTheDefaultsFollowTheLaw) {
    const PairCase cases[] = {
        {0.05, -0.875},                 // 1 - 0.5^3, pushed apart
        {0.0999, -0.002997000999999999},
        {0.1, 0.0},                     // where repulsion ends and attraction begins
        {0.15, 0.12499999999999992},    // ((0.15 - 0.1) / 0.1)^3, pulled together
        {0.1999, 0.9970029989999997},   // nearly the full attraction just inside the reach
        {0.2, 0.0},                     // at the reach: nothing
        {0.25, 0.0},
        {0.0, 0.0},                     // coincident particles do not interact
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        Place(buffer, {{0, 0, 0}, {c.distance, 0, 0}});
        Apply();
        EXPECT_DOUBLE_EQ(Acceleration(0).x, c.pull);
        EXPECT_DOUBLE_EQ(Acceleration(1).x, -c.pull);  // equal and opposite
        EXPECT_EQ(Acceleration(0).y, 0.0);
    }
}

TEST_F(ParticleFieldTest, TheLawActsAlongTheLineBetweenTheParticles) {
    Place(buffer, {{1, 1, 1}, {1.03, 1.04, 1}});
    Apply();
    // 0.875 along (0.6, 0.8, 0), away from the neighbour.
    EXPECT_NEAR(Acceleration(0).x, -0.525, 1e-12);
    EXPECT_NEAR(Acceleration(0).y, -0.7, 1e-12);
    EXPECT_EQ(Acceleration(0).z, 0.0);
}

// Radii and exponents chosen so that every value is exact: happy 0.25 and cutoff 0.5 repel
// below 0.5 and attract up to 1.
TEST_F(ParticleFieldTest, StrengthsAndExponentsShapeTheLaw) {
    SetLaw(field, 0.5, 0.25, 2.0, 1.0, 3.0, 2.0);
    const PairCase cases[] = {
        {0.25, -1.0},  // 2 x (1 - 0.5)
        {0.5, 0.0},
        {0.75, 0.75},  // 3 x 0.5^2
        {1.0, 0.0},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        Place(buffer, {{0, 0, 0}, {0, 0, c.distance}});
        field.ApplyToGroup(buffer);
        EXPECT_EQ(Acceleration(0).z, c.pull);
        EXPECT_EQ(Acceleration(1).z, -c.pull);
    }
}

TEST_F(ParticleFieldTest, AHappyRadiusBeyondTheCutoffOnlyRepels) {
    SetLaw(field, 0.1, 0.2, 1.0, 3.0, 1.0, 3.0);
    Place(buffer, {{0, 0, 0}, {0.15, 0, 0}, {0.45, 0, 0}});
    field.ApplyToGroup(buffer);
    EXPECT_DOUBLE_EQ(Acceleration(0).x, -0.947265625);  // 1 - (0.15 / 0.4)^3: repelled, not attracted
    EXPECT_EQ(Acceleration(2).x, 0.0);                  // 0.3 from its neighbour: beyond the reach
}

// Only live particles inside an active region take part: the others neither receive nor
// exert a force.
TEST_F(ParticleFieldTest, ParticlesOutOfPlayNeitherReceiveNorExert) {
    Place(buffer, {{0, 0, 0}, {0.05, 0, 0}, {0, 0.05, 0}, {0, 0, 0.05}, {1.5, 0, 0}, {1.45, 0, 0}});
    Kill(buffer.Records()[1], 0.5f);
    buffer.Records()[2].birthTime = kNoTime;  // free
    buffer.Records()[3].deathTime = 0.5f;     // dying: still in play
    field.BoundingShape.shape.SetType(ShapeType::Sphere);
    field.BoundingShape.Size.SetValues(1.47, 1.47, 1.47);
    field.UseBoundingShape.value = 0.5;
    Apply();

    EXPECT_DOUBLE_EQ(Acceleration(0).z, -0.875);  // only the dying neighbour
    EXPECT_DOUBLE_EQ(Acceleration(3).z, 0.875);
    EXPECT_EQ(Acceleration(0).x, 0.0);
    EXPECT_EQ(Acceleration(0).y, 0.0);
    for (int i : {1, 2, 4}) EXPECT_EQ(Acceleration(i), Vec3{}) << i;
    EXPECT_EQ(Acceleration(5).x, 0.0);  // inside, but its neighbour is outside

    field.UseBoundingShape.value = 0.0;
    field.ApplyToGroup(buffer);
    EXPECT_NEAR(Acceleration(5).x, -0.875, 1e-12);  // with the switch off the pair interacts
}

TEST_F(ParticleFieldTest, ParticlesOfTwoGroupsDoNotInteract) {
    ParticleBuffer other;
    field.LinkGroup(other);
    Place(buffer, {{0, 0, 0}});
    Place(other, {{0.05, 0, 0}, {0.05, 0, 0.05}});
    Apply();
    EXPECT_EQ(Acceleration(0), Vec3{});
    // Each group on its own: the pair of the other group still repels.
    EXPECT_EQ(other.Records()[0].acceleration, (Vec3{0, 0, -0.875}));
    EXPECT_EQ(other.Records()[1].acceleration, (Vec3{0, 0, 0.875}));
}

// Forces are added to what the sub-step has summed so far.
TEST_F(ParticleFieldTest, AddsToTheAcceleration) {
    Place(buffer, {{0, 0, 0}, {0.05, 0, 0}});
    buffer.Records()[0].acceleration = {1, -9.81, 0};
    Apply();
    EXPECT_EQ(Acceleration(0), (Vec3{1 - 0.875, -9.81, 0}));
}

// A neighbour just beyond twice the cutoff from one particle and within it of another in the
// same cell: each particle feels exactly the pairs the law gives it.
TEST_F(ParticleFieldTest, EveryPairWithinReachCountsWhateverTheLayout) {
    Place(buffer, {{0, 0, 0}, {0.15, 0, 0}, {0.1501, 0, 0}, {1, 0, 0}});
    Apply();
    EXPECT_NEAR(Acceleration(0).x, 0.2507515009999999, 1e-15);  // pulled by both
    EXPECT_NEAR(Acceleration(1).x, -1.124999999, 1e-15);
    EXPECT_NEAR(Acceleration(2).x, 0.874248498, 1e-15);
    EXPECT_EQ(Acceleration(3), Vec3{});
}

// A cloud with clusters and coincident particles: the tree gives the pairwise sum, and the
// forces of each pair cancel, so the accelerations sum to nothing.
TEST_F(ParticleFieldTest, ACloudMatchesThePairwiseSum) {
    std::mt19937 generator(11);
    std::uniform_real_distribution<double> coordinate(0.0, 1.5);
    std::vector<Vec3> positions;
    for (int i = 0; i < 1500; ++i) {
        const double x = coordinate(generator);
        const double y = coordinate(generator);
        positions.push_back({x, y, coordinate(generator)});
    }
    for (int i = 0; i < 100; ++i) positions.push_back(positions[i % 3]);
    for (int i = 0; i < 100; ++i) positions.push_back(positions[5] + Vec3{1e-9 * i, 0, 0});
    Place(buffer, positions);
    Apply();

    const std::vector<Vec3> expected = PairwiseAccelerations(field, positions);
    Vec3 total;
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3 difference = Acceleration(static_cast<int>(i)) - expected[i];
        ASSERT_LE(difference.Length(), 1e-9) << "particle " << i;
        total += Acceleration(static_cast<int>(i));
    }
    EXPECT_LE(total.Length(), 1e-9);
}

TEST_F(ParticleFieldTest, ManyCoincidentParticlesPushANeighbourTogether) {
    std::vector<Vec3> positions(1000, Vec3{2, 2, 2});
    positions.push_back({2.05, 2, 2});
    Place(buffer, positions);
    Apply();
    EXPECT_NEAR(Acceleration(1000).x, 875.0, 1e-9);
    EXPECT_NEAR(Acceleration(0).x, -0.875, 1e-12);
}

TEST(ParticleFieldActionTest, ACopyKeepsTheLawAndTheRegion) {
    ParticleFieldAction field;
    SetLaw(field, 0.3, 0.2, 4.0, 1.5, 5.0, 2.5);
    field.UseBoundingShape.value = 1.0;
    field.BoundingShape.shape.SetType(ShapeType::Box);
    const ParticleFieldAction copy(field);
    EXPECT_EQ(copy.order, ActionOrder::kForces);
    EXPECT_EQ(copy.CutoffRadius.value, 0.3);
    EXPECT_EQ(copy.HappyRadius.value, 0.2);
    EXPECT_EQ(copy.RepelStrength.value, 4.0);
    EXPECT_EQ(copy.RepelFalloff.value, 1.5);
    EXPECT_EQ(copy.AttractStrength.value, 5.0);
    EXPECT_EQ(copy.AttractFalloff.value, 2.5);
    EXPECT_EQ(copy.UseBoundingShape.value, 1.0);
    EXPECT_EQ(copy.BoundingShape.shape.Type(), ShapeType::Box);
}

TEST(ParticleFieldActionTest, ValuesAreKeptToTheirRanges) {
    ParticleFieldAction field;
    SetLaw(field, -1.0, -1.0, -1.0, 0.5, -1.0, 0.5);
    field.UseBoundingShape.value = 2.0;
    field.Reset(0.0);
    EXPECT_EQ(field.CutoffRadius.value, 0.0);
    EXPECT_EQ(field.HappyRadius.value, 0.0);
    EXPECT_EQ(field.RepelStrength.value, 0.0);
    EXPECT_EQ(field.RepelFalloff.value, 1.0);
    EXPECT_EQ(field.AttractStrength.value, 0.0);
    EXPECT_EQ(field.AttractFalloff.value, 1.0);
    EXPECT_EQ(field.UseBoundingShape.value, 1.0);
}
