// A program of its own: it replaces the global operator new to count allocations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/CollisionAction.h"
#include "engine/DeathWishAction.h"
#include "engine/FountainAction.h"
#include "engine/GravityAction.h"
#include "engine/ParticleBuffer.h"
#include "engine/ParticleFieldAction.h"
#include "engine/Simulation.h"

namespace {

bool gCounting = false;
int gAllocations = 0;

void* TryAllocate(std::size_t size) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* Allocate(std::size_t size) {
    if (void* block = TryAllocate(size)) return block;
    throw std::bad_alloc();
}

}  // namespace

// Every form that the deletes below must free, so that no block crosses allocators.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

// The tree and the scratch lists are kept between applications, so once they have grown to
// the group's size the field's sub-steps allocate nothing.
TEST(StepAllocationTest, AParticleFieldAllocatesNothingPerSubStepOnceItsListsHaveGrown) {
    Simulation simulation;
    simulation.SetOversampling(4);
    ParticleFieldAction field;
    ParticleBuffer group;
    group.Resize(4000);
    simulation.AddGroup(group);
    simulation.RegisterAction(field);
    field.LinkGroup(group);
    simulation.SetTime(0.0);
    uint32_t i = 0;
    for (ParticleRecord& record : group.Records()) {
        record.birthTime = 0.0f;
        record.position = {0.1 * (i % 16), 0.1 * (i / 16 % 16), 0.1 * (i / 256)};
        ++i;
    }

    simulation.AdvanceFrames(3);
    gAllocations = 0;
    gCounting = true;
    for (int frame = 0; frame < 10; ++frame) simulation.AdvanceFrames(1);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    // The field did its work: the lattice's diagonal neighbours attract.
    EXPECT_NE(group.Records()[0].acceleration, Vec3{});

    ASSERT_NE(simulation.FindAction(field), nullptr);
    simulation.Actions().RemoveCurrent();
    simulation.RemoveGroup(group);
}

// A fountain over a box floor, on several threads: particles bounce, rest on the floor, die
// and are born again, and once the workers run no sub-step allocates (a contact lives in its
// buffer slot, and the block runs keep their lists).
TEST(StepAllocationTest, AFountainOverAFloorAllocatesNothingPerSubStep) {
    Simulation simulation;
    simulation.SetThreadCount(4);
    ParticleBuffer group;
    group.Resize(9000);  // three items of the block runner, so that the workers share them
    simulation.AddGroup(group);
    FountainAction fountain;
    fountain.BirthRate.value = 9000.0;
    GravityAction gravity;
    DeathWishAction death;
    CollisionAction floor;
    floor.BoundingShape.shape.SetType(ShapeType::Box);
    floor.BoundingShape.Position.SetValues(0.0, -1.5, 1.0);
    floor.BoundingShape.Size.SetValues(4.0, 0.25, 4.0);
    ParticleAction* actions[] = {&fountain, &gravity, &death, &floor};
    for (ParticleAction* action : actions) {
        simulation.RegisterAction(*action);
        action->LinkGroup(group);
    }
    simulation.SetTime(0.0);

    for (int frame = 0; frame < 45; ++frame) simulation.AdvanceFrames(1);
    gAllocations = 0;
    gCounting = true;
    for (int frame = 0; frame < 10; ++frame) simulation.AdvanceFrames(1);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    uint32_t touching = 0;
    for (const ParticleCollision& collision : group.Collisions()) touching += collision.contact != nullptr ? 1 : 0;
    EXPECT_GT(touching, 0u);

    simulation.RemoveGroup(group);
    for (ParticleAction* action : actions) {
        ASSERT_NE(simulation.FindAction(*action), nullptr);
        simulation.Actions().RemoveCurrent();
    }
}
