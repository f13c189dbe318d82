// Steps the new project and the heavier project for 120 frames from fixed random seeds and
// compares a hash of every field of every record with the hash these projects gave when it
// was taken. Any change to the order or the arithmetic of the simulation's floating-point
// work changes the hash; a change that only makes the steps faster must not.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "examples/HeavierProject.h"
#include "examples/NewProjectSystem.h"
#include "foundation/Random.h"
#include "tests/engine/RecordHash.h"

namespace {

constexpr int32_t kFrames = 120;
// Above twice BlockRunner::kLeastThreadRecords, so that two threads share the records.
constexpr uint32_t kHeavierCount = 12000;

// Every field of every record, and the contact records' values.
uint64_t HashRecords(const ParticleBuffer& group) {
    RecordHash hash;
    for (uint32_t i = 0; i < group.Count(); ++i) {
        const ParticleCollision& collision = group.Collisions()[i];
        hash.AddRecord(group.Records()[i], collision, group.Details()[i]);
        const ContactRecord* contact = collision.contact;
        if (contact == nullptr) continue;
        hash.Add(contact->point);
        hash.Add(contact->normal);
        hash.Add(contact->fraction);
    }
    return hash.Value();
}

uint64_t SimulatedHash(NewProjectSystem& system) {
    SetRandomSeed();
    SetRuntimeRandSeed();
    system.simulation.SetTime(0.0);
    for (int32_t frame = 0; frame < kFrames; ++frame) system.simulation.AdvanceFrames(1);
    return HashRecords(system.group);
}

std::string HeavierObjectPath() { return std::string(ZD_TESTDATA_DIR) + "/" + kHeavierProjectColliderObject; }

struct ProjectCase {
    const char* name;
    uint32_t count;
    bool needsTestData;
    std::function<void(NewProjectSystem&)> build;
    uint64_t golden;
};

const ProjectCase kProjects[] = {
    {"new project", NewProjectSystem::kDefaultCount, false, [](NewProjectSystem&) {}, 0x72fa2716901cfda8ull},
    {"heavier project", kHeavierCount, true,
     [](NewProjectSystem& system) { AddHeavierProjectActions(system, HeavierObjectPath()); }, 0x735ec764bee4b886ull},
};

// One thread runs everything in list and index order; 0 is one thread per core.
constexpr uint32_t kThreadCounts[] = {1, 0};

TEST(DeterminismTest, HashOfEveryRecordAfter120FramesIsTheGoldenOneOnEveryThreadCount) {
    for (const ProjectCase& project : kProjects) {
        if (project.needsTestData && !std::filesystem::exists(HeavierObjectPath())) {
            std::printf("skipped %s: the shared test data is absent\n", project.name);
            continue;
        }
        for (const uint32_t threads : kThreadCounts) {
            SCOPED_TRACE(std::string(project.name) + ", threads " + std::to_string(threads));
            NewProjectSystem system(project.count);
            system.simulation.SetThreadCount(threads);
            project.build(system);
            const uint64_t hash = SimulatedHash(system);
            EXPECT_EQ(hash, project.golden) << std::hex << "0x" << hash;
        }
    }
}

}  // namespace
