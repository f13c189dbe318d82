#include "project/ProjectDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/CurrentSimulation.h"
#include "examples/NewProjectSystem.h"
#include "foundation/Random.h"
#include "project/Camera.h"
#include "project/ParticleGroup.h"
#include "project/ParticleGroupInstance.h"
#include "project/SettingsGroups.h"
#include "tests/engine/RecordHash.h"
#include "ProjectDocumentFixture.h"

namespace {

constexpr uint64_t kFrameOf1000 = 57088;

// The tree as "type name" lines, children indented under their parent.
void Describe(const PropertyGroup* node, int depth, std::string& text) {
    for (; node != nullptr; node = node->NextSiblingGroup()) {
        text += std::string(2 * depth, ' ') + node->TypeName() + " " + node->Name().Text() + "\n";
        Describe(node->FirstChildGroup(), depth + 1, text);
    }
}

std::string TreeOf(const ProjectDocument& document) {
    std::string text;
    Describe(document.Root(), 0, text);
    return text;
}

constexpr const char* kBuiltInTree =
    "Project New Project\n"
    "  3DView 3DView\n"
    "  Simulation Simulation\n"
    "  CameraGroup Cameras\n"
    "    Camera Camera\n"
    "  ParticleGroup Particle Groups\n"
    "    ParticleGroupInstance PGROUP\n"
    "  ControllerGroup Controllers\n"
    "    Fountain Fountain\n"
    "    Gravity Gravity\n"
    "    Recycler Recycler\n";

uint64_t HashOf(const ParticleBuffer& group) {
    RecordHash hash;
    hash.AddGroup(group);
    return hash.Value();
}

ParticleGroupInstance& FirstGroup(ProjectDocument& document) {
    return *static_cast<ParticleGroupInstance*>(document.GroupFolder()->FirstChildGroup());
}

std::string Golden() { return ReadWholeFile(std::string(ZD_PROJECT_DATA_DIR) + "/DefaultProject.prj"); }

TEST_F(ProjectDocumentTest, NewBuildsTheBuiltInProjectAndSavesTheDefaultFile) {
    EXPECT_EQ(document->New(), kDefaultNotReadable);
    EXPECT_EQ(TreeOf(*document), kBuiltInTree);
    PropertyGroup* camera = document->Root()->FindGroupByType("Camera");
    EXPECT_TRUE(camera->IsSelected());
    EXPECT_EQ(document->SelectionCount(), 1u);
    EXPECT_EQ(document->ActiveItem(), camera);
    EXPECT_EQ(document->FileName(), "");
    EXPECT_DOUBLE_EQ(document->Settings()->Start(), 0.0);
    EXPECT_DOUBLE_EQ(document->Settings()->Stop(), 2.0);
    EXPECT_EQ(CurrentSimulation(), document->World());
    EXPECT_EQ(CurrentLayoutItemRegistry(), &document->World()->layoutItems);

    ASSERT_EQ(document->SaveProject(File("first.prj")), SaveResult::Saved);
    EXPECT_EQ(document->FileName(), Path("first.prj").c_str());
    const std::string first = ReadWholeFile(Path("first.prj"));
    EXPECT_EQ(first, Golden());

    document->Clear();
    EXPECT_EQ(document->World(), nullptr);
    EXPECT_EQ(CurrentSimulation(), nullptr);
    EXPECT_EQ(document->Open(File("first.prj")), 0);
    EXPECT_EQ(TreeOf(*document), kBuiltInTree);
    EXPECT_TRUE(document->Root()->FindGroupByType("Camera")->IsSelected());
    ASSERT_EQ(document->SaveProject(File("second.prj")), SaveResult::Saved);
    EXPECT_EQ(ReadWholeFile(Path("second.prj")), first);
    EXPECT_TRUE(responder.boxes.empty());
}

// The main road without any window: a new project, a value changed, recorded, saved,
// reopened and played back.
TEST_F(ProjectDocumentTest, RecordsTheNewProjectAsTheEngineBuiltDirectly) {
    ASSERT_EQ(document->New(), kDefaultNotReadable);
    document->SetRecordMode(1);
    ASSERT_TRUE(document->SetTime(2.0));
    EXPECT_EQ(std::filesystem::file_size(Path("PGROUP.zdm")), 26 + 61 * kFrameOf1000);
    const uint64_t recorded = HashOf(FirstGroup(*document));
    std::vector<ParticleRecord> atEnd(FirstGroup(*document).Records().begin(), FirstGroup(*document).Records().end());

    SetRandomSeed();
    SetRuntimeRandSeed();
    {
        NewProjectSystem direct;
        direct.simulation.SetTime(0.0);
        for (int frame = 0; frame < 60; ++frame) direct.simulation.AdvanceFrames(1);
        EXPECT_EQ(HashOf(direct.group), recorded) << "bit for bit as the engine's own actions";
    }

    ASSERT_EQ(document->SaveProject(File("run.prj")), SaveResult::Saved);
    document->Clear();
    ASSERT_EQ(document->Open(File("run.prj")), 0);
    document->simulate = 0;
    ASSERT_TRUE(document->SetTime(2.0));
    EXPECT_DOUBLE_EQ(document->World()->Time(), 0.0) << "playing back leaves the Simulation at Start";
    const ParticleGroupInstance& played = FirstGroup(*document);
    ASSERT_EQ(played.Count(), atEnd.size());
    for (size_t i = 0; i < atEnd.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3& position = played.Records()[i].position;
        EXPECT_EQ(position.x, static_cast<float>(atEnd[i].position.x));
        EXPECT_EQ(position.y, static_cast<float>(atEnd[i].position.y));
        EXPECT_EQ(position.z, static_cast<float>(atEnd[i].position.z));
        if (HasFailure()) break;
    }
}

}  // namespace
