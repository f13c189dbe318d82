#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/CurrentSimulation.h"
#include "formats/FileOperations.h"
#include "formats/ProjectFileStream.h"
#include "host/scene/SceneServices.h"
#include "platform/SceneInfo.h"
#include "project/Camera.h"
#include "project/Fountain.h"
#include "project/Gravity.h"
#include "project/ParticleGroup.h"
#include "project/ParticleGroupInstance.h"
#include "project/ProjectDocument.h"
#include "project/SettingsGroups.h"
#include "tests/formats/FileSizeLimit.h"
#include "ProjectDocumentFixture.h"

namespace {

constexpr const char* kOld = "the project saved before\r\n";

// File operations that fail the chosen step as a read-only folder or a failed rename would.
class FailingFiles final : public FileOperations {
public:
    enum class Step { None, CreateReadOnly, CreateOther, Rename };
    std::FILE* CreateTemporary(const char* target, std::string& path) override {
        if (failing == Step::CreateReadOnly || failing == Step::CreateOther) {
            errno = failing == Step::CreateReadOnly ? EROFS : ENOSPC;
            return nullptr;
        }
        return FileOperations::CreateTemporary(target, path);
    }
    int Rename(const char* from, const char* to) override {
        return failing == Step::Rename ? -1 : FileOperations::Rename(from, to);
    }
    Step failing = Step::None;
};

class ProjectFilesTest : public ProjectDocumentTest {
protected:
    // A document that saves through the failing operations, with a new project.
    void UseFailingFiles() {
        document = std::make_unique<ProjectDocument>(files);
        document->RefreshFromHost(host.Lookup());
        ASSERT_EQ(document->New(), kDefaultNotReadable);
    }
    FailingFiles files;
};

struct SaveCase {
    const char* what;
    FailingFiles::Step failing;
    BoxAnswer overwrite;
    SaveResult result;
    const char* message;  // the last box's text begins so
};

// Whatever goes wrong, the file saved before stays whole and no temporary is left beside it.
TEST_F(ProjectFilesTest, AFailedSaveLeavesTheOldFileWhole) {
    const SaveCase cases[] = {
        {"overwrite declined", FailingFiles::Step::None, BoxAnswer::No, SaveResult::Declined, "A file already exists"},
        {"read-only folder", FailingFiles::Step::CreateReadOnly, BoxAnswer::Yes, SaveResult::ReadOnly, "File '"},
        {"no temporary", FailingFiles::Step::CreateOther, BoxAnswer::Yes, SaveResult::CannotCreate, "Unable to save"},
        {"rename refused", FailingFiles::Step::Rename, BoxAnswer::Yes, SaveResult::CannotReplace, "Unable to save"},
    };
    UseFailingFiles();
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWholeFile(Path("old.prj"), kOld);
        files.failing = c.failing;
        RecordingResponder answers({c.overwrite});
        EXPECT_EQ(document->SaveProject(File("old.prj")), c.result);
        EXPECT_EQ(ReadWholeFile(Path("old.prj")), kOld);
        ASSERT_FALSE(answers.boxes.empty());
        EXPECT_EQ(answers.boxes.back().text.rfind(c.message, 0), 0u) << answers.boxes.back().text;
        EXPECT_EQ(folder.Names().size(), 2u) << "the file and the effect file only";
        EXPECT_EQ(document->FileName(), "");
    }
}

TEST_F(ProjectFilesTest, AFullDiskLeavesTheOldFileWhole) {
    ASSERT_EQ(document->New(), kDefaultNotReadable);
    WriteWholeFile(Path("old.prj"), kOld);
    SaveResult result;
    {
        const FileSizeLimit limit(1024);
        result = document->SaveProject(File("old.prj"));
    }
    EXPECT_EQ(result, SaveResult::WriteFailed);
    EXPECT_EQ(ReadWholeFile(Path("old.prj")), kOld);
    EXPECT_EQ(document->SaveProject(File("old.prj")), SaveResult::Saved) << "with room again";
    EXPECT_NE(ReadWholeFile(Path("old.prj")), kOld);
}

struct OpenCase {
    const char* what;
    std::string bytes;  // empty: no file
    int32_t code;
    bool message;
};

// Files that hold no project that can run: the document is left cleared (so that moving in
// time does nothing) and the caller makes a new project.
TEST_F(ProjectFilesTest, FilesThatHoldNoProjectAreRefused) {
    const std::string settings = "AddItem Simulation\r\n{\r\n}\r\n";
    const std::string folderItem = "AddItem ParticleGroup\r\n{\r\n}\r\n";
    const OpenCase cases[] = {
        {"missing", "", kStreamIoError, true},
        {"another kind of file", "OTHER 2\r\n", kStreamWrongChunk, true},
        {"a newer version", "ZANDRL 3\r\n", kStreamVersionTooNew, false},
        {"version 0", "ZANDRL 0\r\nAddItem Project\r\n{\r\n" + settings + folderItem + "}\r\n", kProjectIncomplete, true},
        {"no root", "ZANDRL 2\r\nName x\r\n", kProjectIncomplete, true},
        {"a root cut short", "ZANDRL 2\r\nAddItem Project\r\n{\r\n" + settings, kProjectIncomplete, true},
        {"no Simulation group", "ZANDRL 2\r\nAddItem Project\r\n{\r\n" + folderItem + "}\r\n", kProjectIncomplete, true},
        {"no particle groups", "ZANDRL 2\r\nAddItem Project\r\n{\r\n" + settings + "}\r\n", kProjectIncomplete, true},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Path("bad.prj"));
        if (!c.bytes.empty()) WriteWholeFile(Path("bad.prj"), c.bytes);
        RecordingResponder answers;
        EXPECT_EQ(document->Open(File("bad.prj")), c.code);
        EXPECT_EQ(document->Root(), nullptr);
        EXPECT_EQ(document->World(), nullptr);
        EXPECT_EQ(CurrentSimulation(), nullptr);
        EXPECT_FALSE(document->SetTime(1.0));
        ASSERT_EQ(answers.boxes.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(answers.boxes[0].text, "Unable to read project file - " + Path("bad.prj"));
        }
    }
}

// A root of an unknown type is passed over with its block; the next known one is the root.
// The project open before goes first.
TEST_F(ProjectFilesTest, AnUnknownFirstItemIsSkipped) {
    ASSERT_EQ(document->New(), kDefaultNotReadable);
    WriteWholeFile(Path("p.prj"), "ZANDRL 2\r\nAddItem Future\r\n{\r\n\tName x\r\n}\r\nAddItem Project\r\n{\r\n\tName Kept\r\n"
                                  "\tAddItem Simulation\r\n\t{\r\n\t\tStop 1.000000\r\n\t}\r\n"
                                  "\tAddItem ParticleGroup\r\n\t{\r\n\t}\r\n}\r\n");
    ASSERT_EQ(document->Open(File("p.prj")), 0);
    EXPECT_EQ(document->Root()->Name(), "Kept");
    EXPECT_EQ(document->Root(), document->NextSelected(SelectionWalk::Restart)) << "no camera: the root";
    EXPECT_DOUBLE_EQ(document->Settings()->Stop(), 1.0);
    EXPECT_EQ(document->World()->Groups().Count(), 0) << "the new project's group left";
    EXPECT_TRUE(document->SetTime(0.5));
}

TEST_F(ProjectFilesTest, NewOpensTheDefaultProjectAndKeepsNoFileName) {
    ASSERT_EQ(document->New(), kDefaultNotReadable);
    ASSERT_TRUE(document->Settings()->SetStop(4.0));
    document->Root()->SetName("My Default");
    ASSERT_EQ(document->SaveProject(File("ZDDefault.prj")), SaveResult::Saved);
    document->Clear();
    EXPECT_EQ(document->New(), 0);
    EXPECT_EQ(document->Root()->Name(), "My Default");
    EXPECT_DOUBLE_EQ(document->Settings()->Stop(), 4.0);
    EXPECT_EQ(document->FileName(), "");
}

// A scene at 24 frames per second gives its rate to the Simulation and its registry at once,
// and its frames to the range.
TEST_F(ProjectFilesTest, TheHostsRateAndRangeReachANewProjectAtOnce) {
    WriteWholeFile(Path("s.lws"), "LWSC\n3\n\nFirstFrame 12\nLastFrame 48\nFramesPerSecond 24\n");
    std::string error;
    ASSERT_TRUE(host.SetScene(LoadSceneFile(Path("s.lws"), folder.Root(), error)).empty()) << error;
    ASSERT_EQ(document->New(), kDefaultNotReadable);
    EXPECT_EQ(document->World()->FramesPerSecond(), 24.0);
    EXPECT_DOUBLE_EQ(document->World()->layoutItems.HalfFrame(), 0.5 / 24);
    EXPECT_DOUBLE_EQ(document->Settings()->Start(), 0.5);
    EXPECT_DOUBLE_EQ(document->Settings()->Stop(), 2.0);
    ASSERT_EQ(document->SaveProject(File("p.prj")), SaveResult::Saved);
    document->Clear();
    ASSERT_EQ(document->Open(File("p.prj")), 0);
    EXPECT_EQ(document->World()->FramesPerSecond(), 24.0);
}

SceneInfo stoppedScene{"stopped", "", 0, 60, 0.0};

void* StoppedSceneLookup(const char* name, GlobalUse use) {
    if (std::string(name) == SceneInfo::kName) return &stoppedScene;
    return GlobalRegistry::Lookup(name, use);
}

// Without the scene service, or with a rate that gives no times, the range stays 0 to 5 s.
TEST_F(ProjectFilesTest, WithoutAUsableSceneTheRangeStaysItsOwn) {
    for (GlobalLookup lookup : {static_cast<GlobalLookup>(nullptr), &StoppedSceneLookup}) {
        document->RefreshFromHost(lookup);
        ASSERT_EQ(document->New(), kDefaultNotReadable);
        EXPECT_DOUBLE_EQ(document->Settings()->Start(), 0.0);
        EXPECT_DOUBLE_EQ(document->Settings()->Stop(), 5.0);
        EXPECT_EQ(document->World()->FramesPerSecond(), 30.0);
    }
}

TEST_F(ProjectFilesTest, SelectCameraMakesTheNthCameraActive) {
    ASSERT_EQ(document->New(), kDefaultNotReadable);
    PropertyGroup* cameras = document->Root()->FindGroupByType("CameraGroup");
    auto* second = new Camera;
    cameras->AppendChild(second);
    PropertyGroup* first = cameras->FirstChildGroup();
    document->SelectCamera(2);
    EXPECT_EQ(document->ActiveItem(), second);
    EXPECT_TRUE(first->IsSelected()) << "the selection stays";
    for (int32_t n : {0, 3, -1}) {
        document->SelectCamera(n);
        EXPECT_EQ(document->ActiveItem(), second) << n;
    }
    document->SelectCamera(1);
    EXPECT_EQ(document->ActiveItem(), first);
}

// ---- The first format ----

const std::string kVersion1 =
    "ZANDRL 1\r\n"
    "ViewOptions\r\n{\r\n\tGrid 5\r\n}\r\n"
    "DataBook\r\n{\r\n"
    "\tAddInstance \"Camera\" 1 \"Side\"\r\n\t{\r\n\t\tPosition (1 2 3)\r\n\t\tZoom 2.5\r\n\t}\r\n"
    "\tAddInstance \"Particle Group\" 2 \"PGROUP\"\r\n\t{\r\n\t\tNumParticles 500\r\n\t}\r\n"
    "\tAddInstance \"Particle Group\" 3 \"PGROUP\"\r\n\t{\r\n\t\tNumParticles -5\r\n\t}\r\n"
    "\tAddInstance \"Future Item\" 4 \"Skipped\"\r\n\t{\r\n\t\tStrength 1\r\n\t\t{\r\n\t\t}\r\n\t}\r\n"
    "\tAddInstance \"Fountain Emitter\" 5 \"Spout\"\r\n\t{\r\n\t\tBirthRate 42\r\n\t\tBirthSpeed 3 4\r\n"
    "\t\tParentLWItem (none)\r\n\t}\r\n"
    "\tAddInstance \"Gravity\" 6 \"" + std::string(300, 'g') + "\"\r\n\t{\r\n\t\tStrength 1.5\r\n\t}\r\n"
    "\tConnections\r\n\t{\r\n\t\tLink 1 2\r\n\t}\r\n"
    "}\r\n";

TEST_F(ProjectFilesTest, AFirstFormatProjectIsImported) {
    WriteWholeFile(Path("old.prj"), kVersion1);
    ASSERT_EQ(document->Open(File("old.prj")), 0);
    PropertyGroup* root = document->Root();
    EXPECT_EQ(root->Name(), "");
    auto* camera = dynamic_cast<Camera*>(root->FindGroupByType("Camera"));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Name(), "Side");
    EXPECT_EQ(camera->frame.position.Z.value, 3.0);
    EXPECT_EQ(camera->frame.zoom.value, 2.5);
    EXPECT_TRUE(camera->IsSelected());

    auto* first = dynamic_cast<ParticleGroupInstance*>(document->GroupFolder()->FirstChildGroup());
    ASSERT_NE(first, nullptr);
    auto* second = dynamic_cast<ParticleGroupInstance*>(first->NextSiblingGroup());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Count(), 500u);
    EXPECT_EQ(second->Count(), 1000u) << "no count: the default";
    EXPECT_EQ(first->name, "PGROUP");
    EXPECT_EQ(second->name, "PGROUP_") << "a file of its own";
    EXPECT_EQ(first->serialId, 1u);
    EXPECT_EQ(second->serialId, 2u);

    auto* fountain = dynamic_cast<Fountain*>(root->FindGroupByType("Fountain"));
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(fountain->Name(), "Spout");
    EXPECT_EQ(fountain->BirthRate.value, 42.0);
    EXPECT_EQ(fountain->MaxBirthSpeed.value, 4.0);
    auto* gravity = dynamic_cast<Gravity*>(root->FindGroupByType("Gravity"));
    ASSERT_NE(gravity, nullptr);
    EXPECT_EQ(gravity->Name().Length(), 255u);
    EXPECT_EQ(gravity->Strength.value, 1.5);
    EXPECT_NE(root->FindGroupByType("Recycler"), nullptr);
    EXPECT_DOUBLE_EQ(document->Settings()->Stop(), 5.0);
    EXPECT_TRUE(document->SetTime(0.5));
}

}  // namespace
