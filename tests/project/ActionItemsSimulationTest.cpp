/*
 * Runs the same particle setup twice, once through project items written to file text and read
 * back, once through engine actions registered by hand, and demands identical particle records.
 * The SetUp functions give both sides the same values, and each entry of Cases pairs a project
 * builder with a bare one. Simulate starts both runs from the same seeds and time. Two further
 * tests switch a hair or a collision off and check that the second action it owns stops acting as
 * well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControllerFixtures.h"
#include "document/PropertyGroup.h"
#include "engine/Envelope.h"
#include "engine/FountainAction.h"
#include "foundation/Random.h"
#include "project/Collision.h"
#include "project/ControllerTypes.h"
#include "project/DeathWish.h"
#include "project/Fountain.h"
#include "project/Hair.h"
#include "project/Mimic.h"
#include "project/Shader.h"
#include "project/Spawner.h"

namespace {

// The records of the group after frames from a fresh seed.
struct GroupState {
    std::vector<Vec3> positions;
    std::vector<Vec3> velocities;
    std::vector<float> sizes;
    std::vector<int32_t> links;
    std::vector<uint32_t> colours;
    std::vector<float> deaths;
    std::vector<float> births;
    // Compares the lists element by element with no tolerance, so an extra record or a difference
    // in the last bit of one float makes two states unequal.
    bool operator==(const GroupState&) const = default;
};

GroupState Simulate(Simulation& simulation, const ParticleBuffer& group) {
    // Both generators are seeded again before each run; otherwise the second run would carry on
    // from where the first left them and the states could not match.
    SetRandomSeed();
    SetRuntimeRandSeed();
    simulation.SetTime(0.0);
    // At the 32 frames a second that Bare sets, 24 frames cover 0.75 seconds, which takes in the
    // age of 0.25 used by the spawner and death cases.
    for (int frame = 0; frame < 24; ++frame) simulation.AdvanceFrames(1);
    GroupState state;
    for (const ParticleDetails& details : group.Details()) state.sizes.push_back(details.size);
    for (const ParticleRecord& record : group.Records()) {
        state.positions.push_back(record.position);
        state.velocities.push_back(record.velocity);
        state.links.push_back(record.chainLink);
        state.colours.push_back(record.finalColor);
        state.deaths.push_back(record.deathTime);
        state.births.push_back(record.birthTime);
    }
    return state;
}

// Every value below is one that the file's six decimals hold exactly.
void SetUpEmitter(FountainAction& fountain) {
    fountain.BirthRate.value = 64.0;
    fountain.MinBirthSpeed.value = 0.5;
    fountain.MaxBirthSpeed.value = 3.0;
    fountain.MaxSpreadAngle.value = 0.5;
    fountain.BasisDirection.SetValues(0.0, 0.25, 0.0);
    fountain.Source.type = SourceType::BoxVolume;
}

void SetUpHair(HairAction& hair) {
    SetUpEmitter(hair);
    // Replaces the 64 that SetUpEmitter has just set, so it must stay after that call.
    hair.BirthRate.value = 8.0;
    hair.LinearStrength.value = 50.0;
    hair.AngularStrength.value = 2.5;
}

void SetUpSpawner(SpawnerAction& spawner) {
    spawner.BirthRate.value = 64.0;
    spawner.MaxBirthSpeed.value = 0.5;
    spawner.MaxSpreadAngle.value = 0.5;  // the default, a quarter turn, loses digits in the file
    spawner.TestParameter = SpawnTest::Age;
    spawner.TestValueMin.value = 0.25;
    // The window from 0.25 to 0.3125 is 0.0625 seconds wide, two frames at 32 a second.
    spawner.TestValueMax.value = 0.3125;
}

// The avoidance is a separate parameter because the project's Collision holds it as a member,
// while the bare side adds it as an action of its own.
void SetUpCollision(CollisionAction& collision, AvoidAction& avoidance) {
    collision.BoundingShape.shape.SetType(ShapeType::Box);
    // Across the emission, which runs along z.
    collision.BoundingShape.Position.SetValues(0.0, 0.0, 1.0);
    collision.BoundingShape.Size.SetValues(4.0, 4.0, 0.5);
    collision.Elasticity.value = 0.25;
    collision.Roughness.value = 0.125;
    collision.Color = 0x00ff8000u;
    avoidance.AvoidTime.value = 0.125;
    avoidance.AvoidStrength.value = 2.0;
}

void SetUpDeath(DeathWishAction& death) {
    death.DeathValue.value = 0.25;
    death.Probability.value = 0.5;
    death.FadeDuration.value = 0.125;
}

// Callers pass one value for each channel of the envelope: three for a colour path, one for an
// alpha path. The envelope takes over the key.
void AddKey(Envelope& envelope, double time, std::initializer_list<double> values) {
    auto key = std::make_unique<EnvelopeKey>(envelope.Channels());
    key->time = time;
    key->values.assign(values);
    envelope.InsertKey(std::move(key));
}

void SetUpShader(ShaderAction& shader) {
    // The emitter's birth speeds run from 0.5 to 3.0, so alpha keys from 0 to 3 take in that whole
    // range when speed is the independent value.
    shader.Independent = ShaderVariable::Speed;
    AddKey(shader.ColorPath, 0.0, {255.0, 0.0, 0.0});
    AddKey(shader.ColorPath, 2.0, {0.0, 128.0, 255.0});
    AddKey(shader.AlphaPath, 0.0, {0.0});
    AddKey(shader.AlphaPath, 3.0, {200.0});
}

void SetUpMimic(MimicAction& mimic) {
    mimic.MimicX.value = 1.0;
    mimic.X.value = 0.5;
    mimic.MimicSize.value = 1.0;
    mimic.Size.value = 0.75;
}

// The bare engine's side of a case: the actions it registers, in order, each with whether it
// is linked to the group.
struct BareActions {
    // Holds the actions made by Add. Each sits behind its own pointer, so the references Add
    // returns and the raw pointers in registered stay valid when the vector grows.
    std::vector<std::unique_ptr<ParticleAction>> owned;
    std::vector<std::pair<ParticleAction*, bool>> registered;
    template <class A>
    A& Add(bool linked) {
        owned.push_back(std::make_unique<A>());
        registered.emplace_back(owned.back().get(), linked);
        return static_cast<A&>(*owned.back());
    }
    // For an action that is a member of another one, such as a hair's dynamics. It is listed for
    // registration but not put in owned, which would delete it a second time.
    void Also(ParticleAction& action, bool linked) { registered.emplace_back(&action, linked); }
};

struct Case {
    const char* name;
    // The project's controllers beside the Fountain, given their values.
    std::function<void(PropertyGroup& root)> project;
    // The same as bare actions, after the bare Fountain.
    std::function<void(BareActions& bare)> bare;
};

template <class Item>
Item& Append(PropertyGroup& root) {
    auto* item = new Item;
    root.AppendChild(item);
    return *item;
}

std::vector<Case> Cases() {
    return {
        {"Hair",
         [](PropertyGroup& root) {
             auto& hair = Append<FountainHair>(root);
             SetUpHair(hair);
             hair.strandCount = 3;
             // The strand count is entered in strandCount, and Update for its row passes it on to
             // the action. The bare side reaches the same state by setting NumRoots and calling
             // MakeChains itself.
             hair.Update(0.0, HairRow::StrandCount);
         },
         [](BareActions& bare) {
             auto& hair = bare.Add<HairAction>(true);
             SetUpHair(hair);
             hair.NumRoots = 3;
             hair.MakeChains();
             bare.Also(hair.dynamics, false);
         }},
        {"Spawner",
         [](PropertyGroup& root) {
             auto& spawner = Append<FountainSpawner>(root);
             SetUpSpawner(spawner);
             // The item keeps the chosen test in a field of its own, from which Update sets the
             // action's TestParameter. Setting only the action's value would let the next Update
             // overwrite it.
             spawner.testParameter = static_cast<int32_t>(spawner.TestParameter);
         },
         [](BareActions& bare) {
             auto& spawner = bare.Add<SpawnerAction>(true);
             SetUpSpawner(spawner);
             bare.Also(spawner.accelerationSample, false);
         }},
        {"Collision",
         [](PropertyGroup& root) {
             auto& collision = Append<Collision>(root);
             SetUpCollision(collision, collision.avoidance);
         },
         [](BareActions& bare) {
             auto& collision = bare.Add<CollisionAction>(true);
             auto& avoidance = bare.Add<AvoidAction>(true);
             // A bare avoidance has to be pointed at its collision by hand; the project side gets
             // the pair ready made inside the Collision item.
             avoidance.collision = &collision;
             SetUpCollision(collision, avoidance);
         }},
        {"DeathWish", [](PropertyGroup& root) { SetUpDeath(Append<DeathWish>(root)); },
         [](BareActions& bare) { SetUpDeath(bare.Add<DeathWishAction>(true)); }},
        {"Shader", [](PropertyGroup& root) { SetUpShader(Append<Shader>(root)); },
         [](BareActions& bare) { SetUpShader(bare.Add<ShaderAction>(true)); }},
        {"Mimic", [](PropertyGroup& root) { SetUpMimic(Append<Mimic>(root)); },
         [](BareActions& bare) { SetUpMimic(bare.Add<MimicAction>(true)); }},
    };
}

class ActionItemsSimulationTest : public ::testing::Test {
protected:
    // The project written, read back through the type factory, told of the time as the
    // document tells its items, and simulated.
    GroupState FromFile(const Case& c) {
        std::string bytes;
        {
            // This root lives only until the text is written. Its items leave the simulation with
            // it, so they do not act beside the ones read back.
            PropertyGroup root;
            SetUpEmitter(Append<Fountain>(root));
            c.project(root);
            // The first child writes itself and its siblings.
            bytes = WrittenBytes([&](ProjectFileStream& s) { EXPECT_EQ(root.FirstChildGroup()->WriteProjectTree(s), kStreamOk); });
        }
        // The reader makes each child from the type name in the file through this factory. The
        // previous one is put back after reading, so other tests find it unchanged.
        const GroupFactory previous = PropertyGroup::InstallTypeFactory(&CreateControllerByTypeName);
        PropertyGroup read;
        // The written text is a row of sibling blocks with nothing around them. The added braces
        // make it the body of one group, and reaching the closing brace is the successful result
        // here.
        ReadBytes("{\r\n" + bytes + "}\r\n", [&](ProjectFileStream& s) { EXPECT_EQ(read.ReadGroupBlock(s), kStreamEndOfBlock); });
        PropertyGroup::InstallTypeFactory(previous);
        // Update at time 0 carries values that reading left in the items, such as the spawner's
        // chosen test, into the actions before the run starts.
        for (PropertyGroup* item = read.FirstChildGroup(); item; item = item->NextSiblingGroup())
            dynamic_cast<ProjectItem&>(*item).Update(0.0, 0);
        return Simulate(world.simulation, world.group);
    }

    static GroupState Bare(const Case& c) {
        Simulation bare;
        // The frame rate and the 500 records must agree with the world that FromFile simulates in,
        // or the exact comparison cannot hold. A step of 1/32 second is also exact in binary.
        bare.SetFramesPerSecond(32.0);
        ParticleBuffer group;
        group.Resize(500);
        bare.AddGroup(group);
        BareActions actions;
        SetUpEmitter(actions.Add<FountainAction>(true));
        c.bare(actions);
        for (const auto& [action, linked] : actions.registered) {
            bare.RegisterAction(*action);
            if (linked) action->LinkGroup(group);
        }
        GroupState state = Simulate(bare, group);
        // The bare actions are the test's: take them out before they go.
        while (bare.Actions().First() != nullptr) bare.Actions().RemoveCurrent();
        bare.RemoveGroup(group);
        return state;
    }

    ControllerWorld world;
};

// Each kind, saved beside a Fountain and read back, simulates bit for bit as the bare actions
// given the same values; each changes what the Fountain alone gives.
TEST_F(ActionItemsSimulationTest, AProjectReadBackSimulatesAsTheBareActions) {
    const Case fountainAlone{"Fountain", [](PropertyGroup&) {}, [](BareActions&) {}};
    // The baseline keeps the comparison from passing emptily: a kind whose action had no effect
    // would match on both sides and prove nothing.
    const GroupState alone = Bare(fountainAlone);
    for (const Case& c : Cases()) {
        const GroupState expected = Bare(c);
        EXPECT_FALSE(expected == alone) << c.name << " changed nothing";
        const GroupState got = FromFile(c);
        EXPECT_TRUE(got == expected) << c.name;
    }
}

// A Hair switched off holds its strands no more: its dynamics leaves every record alone.
TEST_F(ActionItemsSimulationTest, ASwitchedOffHairHoldsNoStrand) {
    FountainHair hair;
    SetUpHair(hair);
    hair.strandCount = 3;
    hair.Update(0.0, HairRow::StrandCount);
    world.simulation.SetTime(0.0);
    for (int frame = 0; frame < 8; ++frame) world.simulation.AdvanceFrames(1);
    const auto accelerations = [&] {
        std::vector<Vec3> all;
        for (const ParticleRecord& record : world.group.Records()) all.push_back(record.acceleration);
        return all;
    };
    const std::vector<Vec3> before = accelerations();
    hair.dynamics.ApplyToLinkedGroups();
    EXPECT_NE(accelerations(), before) << "the springs pull while switched on";
    hair.ToggleActive(&world.simulation);
    // Taken afresh because the first ApplyToLinkedGroups has already changed the accelerations;
    // comparing with before would fail even if the switched-off dynamics did nothing.
    const std::vector<Vec3> held = accelerations();
    hair.dynamics.ApplyToLinkedGroups();
    EXPECT_EQ(accelerations(), held);
}

// The avoidance acts where the collision does: a group the collision leaves alone, by its
// weight or by the switch, is not pushed either.
TEST_F(ActionItemsSimulationTest, TheAvoidanceFollowsTheCollisionsLinks) {
    Collision collision;
    collision.BoundingShape.shape.SetType(ShapeType::Sphere);
    collision.avoidance.AvoidTime.value = 1.0;
    collision.Update(0.0, 0);
    ParticleRecord& record = world.group.Records()[0];
    const auto pushed = [&] {
        // The record is reset on every call, since a push from an earlier call would otherwise
        // still be in its acceleration. At height 1.5 and falling 1 a second, the particle would
        // be at 0.5 after the AvoidTime of 1 second.
        record.birthTime = 0.0f;
        record.position = {0.0, 1.5, 0.0};
        record.velocity = {0.0, -1.0, 0.0};
        record.acceleration = {};
        // No frames are advanced here, so both actions are given the time by hand before the
        // avoidance is applied.
        collision.SetTime(0.0);
        collision.avoidance.SetTime(0.0);
        collision.avoidance.ApplyToLinkedGroups();
        return record.acceleration != Vec3{};
    };
    EXPECT_TRUE(pushed());
    // Only the collision's own link is changed; the avoidance has to take the weight from there.
    collision.FindLink(world.group)->value = 0.0;
    EXPECT_FALSE(pushed()) << "weight 0";
    collision.FindLink(world.group)->value = 1.0;
    collision.ToggleActive(&world.simulation);
    EXPECT_FALSE(pushed()) << "switched off";
    collision.ToggleActive(&world.simulation);
    EXPECT_TRUE(pushed());
}

}  // namespace
