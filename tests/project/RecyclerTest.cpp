/*
 * Checks that a Recycler edits the weights in the current Simulation's release step and keeps none
 * of its own. Text blocks are written from and read into a Recycler, and the effect is looked up
 * in the world's release step or seen in which group goes on emitting. The Simulation is found
 * through the current pointer, so the fixture sets it before a test body and clears it afterwards.
 * The last test places the item in a document and tries its commands and keys.
 */
#include "project/Recycler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/TreeDocument.h"
#include "engine/CurrentSimulation.h"
#include "engine/DeathWishAction.h"
#include "engine/FountainAction.h"
#include "platform/PanelInput.h"
#include "tests/engine/EmitterFixtures.h"
#include "tests/project/ItemBlockFixtures.h"
#include "ui/MessageNode.h"

namespace {

std::string PGroupLine(const ParticleBuffer& group, const char* weight) {
    return "\tPGroup " + std::to_string(group.serialId) + " C " + weight;
}

// The lines sit two tabs deep: PGroupLine brings one tab and the join adds another, while
// ItemBlock indents the Affected keyword itself by one. The space after Affected is part of the
// exact text compared.
std::string RecyclerBlock(std::initializer_list<std::string> lines) {
    std::string affected = "Affected \r\n\t{";
    for (const std::string& line : lines) affected += "\r\n\t" + line;
    return ItemBlock("Recycler", {affected + "\r\n\t}"});
}

// Two groups of 20 records in a Simulation at 32 frames per second, current while the test
// runs; a Fountain gives each 10 particles a frame and a Death Wish kills them after a tenth
// of a second, so that a group goes on emitting only while its killed records come back.
class RecyclerTest : public ::testing::Test {
protected:
    RecyclerTest() : first(world.AddGroup(20)), second(world.AddGroup(20)) {
        fountain.BirthRate.value = 320.0;
        death.DeathValue.value = 0.1;
        world.Activate(fountain);
        world.Activate(death);
        SetCurrentSimulation(&world.simulation);
    }
    ~RecyclerTest() override { SetCurrentSimulation(nullptr); }

    FountainAction fountain;
    DeathWishAction death;
    EmitterWorld world;
    ParticleBuffer& first;
    ParticleBuffer& second;
};

TEST_F(RecyclerTest, TheBlockHoldsTheReleaseStepsWeightsOneLinePerGroup) {
    Recycler recycler;
    EXPECT_EQ(WrittenBlock(recycler), RecyclerBlock({PGroupLine(first, "1.000000"), PGroupLine(second, "1.000000")}));

    const std::string changed = RecyclerBlock({PGroupLine(first, "0.000000"), PGroupLine(second, "0.250000")});
    ReadBlockInto(changed, recycler);
    // The weight lands in the release step's own link, and the write that follows takes 0.000000
    // from there.
    EXPECT_EQ(world.simulation.ReleaseStep().FindLink(first)->value, 0.0);
    EXPECT_EQ(WrittenBlock(recycler), changed);

    world.simulation.RemoveGroup(first);
    EXPECT_EQ(WrittenBlock(recycler), RecyclerBlock({PGroupLine(second, "0.250000")})) << "a removed group's line goes";
    world.simulation.AddGroup(first);
}

TEST_F(RecyclerTest, WithoutASimulationTheBlockIsEmptyAndStillReadWhole) {
    SetCurrentSimulation(nullptr);
    Recycler recycler;
    const std::string block = RecyclerBlock({});
    EXPECT_EQ(WrittenBlock(recycler), block);
    ReadBlockInto(RecyclerBlock({PGroupLine(first, "0.000000")}), recycler);
    EXPECT_EQ(world.simulation.ReleaseStep().FindLink(first)->value, 1.0) << "no current Simulation, nothing edited";
}

// The weight read into the recycler decides which group gets its killed records back.
TEST_F(RecyclerTest, AGroupWeighingNothingRunsOutOfParticlesOnceEveryRecordWasUsed) {
    Recycler recycler;
    ReadBlockInto(RecyclerBlock({PGroupLine(first, "0.000000"), PGroupLine(second, "1.000000")}), recycler);
    world.Restart();
    // At 10 births a frame the 20 records last two frames, and a life of 0.1 seconds is 3.2
    // frames, so 30 frames leave ample time for the second group to reuse its records and for the
    // first to run empty.
    world.AdvanceFrames(30);
    EXPECT_EQ(LiveCount(first), 0u) << "every record used once, killed and kept";
    for (const ParticleRecord& record : first.Records()) EXPECT_TRUE(IsKilled(record));
    EXPECT_GT(LiveCount(second), 0u) << "its killed records come back and are emitted again";
}

TEST_F(RecyclerTest, TheOneRecyclerCanNeitherBeClonedNorDeletedByMenuOrKey) {
    TreeDocument document;
    Recycler* recycler = PlaceInDocument(document, new Recycler);

    EXPECT_EQ(recycler->Name(), "Recycler");
    EXPECT_TRUE(recycler->Commands().empty());
    EXPECT_TRUE(recycler->HasOnOff());
    for (int32_t key : {int32_t{'C'}, int32_t{'c'}, kKeyDelete}) EXPECT_FALSE(recycler->HandleKey(key, document)) << key;
    // A clone or delete could also be posted for later, so the queue is drained before the tree is
    // checked.
    EXPECT_EQ(DispatchPostedMessages(PostedDelivery::All), 0);
    EXPECT_EQ(document.Root()->FirstChildGroup(), recycler);
    EXPECT_EQ(recycler->NextSiblingGroup(), nullptr) << "no copy";

    const std::unique_ptr<ProjectItem> copy = recycler->Clone();
    EXPECT_EQ(copy->Name(), "Recycler (copy)");
    EXPECT_TRUE(copy->HasOnOff());
}

}  // namespace
