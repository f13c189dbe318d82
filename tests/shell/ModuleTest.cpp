#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RecordingResponder.h"
#include "host/Host.h"
#include "host/SceneFiles.h"
#include "platform/CreateServices.h"
#include "platform/ModuleDescriptor.h"
#include "project/ParticleGroupInstance.h"
#include "project/ProjectDocument.h"
#include "project/SettingsGroups.h"
#include "ui/ToolkitServices.h"
#include "tests/host/LwhostRun.h"
#include "tests/host/QuietHost.h"

namespace {

namespace fs = std::filesystem;

TEST(Module, LoadsWithItsDescriptorAndHandsOutItsServiceTable) {
    std::string error;
    Host host(QuietHost());
    (void)host.SetScene(NewUnsavedScene("/tmp"));
    PluginModule* module = host.LoadModule(ZD_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->Descriptor().sync, 0x04121994u);
    EXPECT_EQ(module->Descriptor().version, 2u);
    EXPECT_EQ(module->Descriptor().machine, 0x300u);
    ASSERT_EQ(module->Servers().size(), 2u);
    EXPECT_STREQ(module->Servers()[0].className, "LayoutGeneric");
    EXPECT_STREQ(module->Servers()[0].name, "Zandrel2");
    EXPECT_STREQ(module->Servers()[1].className, "Global");
    EXPECT_STREQ(module->Servers()[1].name, "ZDCreateServices");
    EXPECT_NE(module->ServerData(), nullptr) << "start-up made the project document";

    GlobalServiceInstance instance{"ZDCreateServices", nullptr};
    int32_t result = -1;
    ASSERT_TRUE(host.Activate(kGlobalClass, "ZDCreateServices", &instance, result, error)) << error;
    EXPECT_EQ(result, kActivateOk);
    ASSERT_NE(instance.data, nullptr);
    const auto* services = static_cast<const CreateServices*>(instance.data);
    EXPECT_STREQ(services->versionText(), "Zandrel Create Apr 30 1999");
    services->noOp();
    EXPECT_EQ(services->goToFrame(12), 0) << "no project yet: nothing moves, nothing is refused";
}

// A scripted lwhost run of the module in a folder of its own.
class ModuleRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("zd-module-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    LwhostOutcome Run(std::vector<std::string> arguments, const std::string& script) {
        arguments.insert(arguments.end(), {"--script", Write("run.script", script), "--content", folder_.string(),
                                           "--generic", "Zandrel2", ZD_MODULE});
        return RunLwhost(arguments, (folder_ / "capture").string());
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    LwhostOutcome RunOnScene(const std::string& script) {
        fs::copy_file(ZD_DEFAULT_SCENE, Path("Fountain.lws"), fs::copy_options::overwrite_existing);
        return Run({"--scene", Path("Fountain.lws")}, script);
    }

    fs::path folder_;
};

TEST_F(ModuleRun, WithoutTheCompanionWarnsAndStillOpensTheWindow) {
    const LwhostOutcome run = Run({"--no-companion"}, "key escape\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ZDPlay 2.0 or greater not available.  You will be unable to record or play effect (zdm) "
                           "data,"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  Please add plugin 'ZDPlay.p'"), std::string::npos) << run.out;
}

// Closing the window with OK opens it again only when the "Project" sheet changed its
// geometry: then the screenshot after it finds a window; otherwise the activation is over and
// the script's last steps are left.
TEST_F(ModuleRun, OpensAgainInTheNewTilingOnlyWhenTheProjectSheetChangedIt) {
    const std::string selectProject = "press 90 69\nrelease 90 69\n";
    const std::string chooseVertical = "press 243 384\nrelease 243 384\npress 200 414\nrelease 200 414\n";
    const std::string closeAndLook = "ok\nscreenshot " + Path("again.png") + "\nkey escape\n";
    const LwhostOutcome changed = RunOnScene(selectProject + chooseVertical + closeAndLook);
    EXPECT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_TRUE(fs::exists(Path("again.png")));
    fs::remove(Path("again.png"));

    const LwhostOutcome unchanged = RunOnScene(selectProject + closeAndLook);
    EXPECT_NE(unchanged.exitCode, 0);
    EXPECT_NE(unchanged.err.find("the plug-in finished with line 4 still to run"), std::string::npos)
        << unchanged.err;
    EXPECT_FALSE(fs::exists(Path("again.png")));
}

// The session of a user in the window, and the same steps on a project document driven
// directly in this process: both leave the same effect file and the same project file.
class WindowAgainstDocument : public ModuleRun {
protected:
    // Through the window: open the project, select the particle group, turn its tails off,
    // record the range and play to its end, pause, and save over the opened file.
    void RunWindowSession() {
        const LwhostOutcome run = RunOnScene(
            "answer " + Path("start.project") + "\n"
            "press 120 12\nrelease 120 12\n"      // Open...
            "press 85 165\nrelease 85 165\n"      // the particle group in the tree
            "press 243 403\nrelease 243 403\n"    // its "Show Tails" toggle
            "press 672 558\nrelease 672 558\n"    // Record
            "press 492 558\nrelease 492 558\n"    // To Start
            "press 414 558\nrelease 414 558\n"    // Play
            "advance 3000\n"
            "press 380 558\nrelease 380 558\n"    // Pause
            "press 205 12\nrelease 205 12\n"      // Save, asking before it overwrites
            "ok\n"
            "key escape\n");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    }

    // The same on a document of this process over the same scene, folder and companion.
    void RunDirectly() {
        std::string error;
        HostOptions options = QuietHost();
        options.contentDirectory = folder_.string();
        Host host(options);
        std::unique_ptr<LoadedScene> scene = LoadSceneFile(Path("Fountain.lws"), folder_.string(), error);
        ASSERT_NE(scene, nullptr) << error;
        ASSERT_TRUE(host.SetScene(std::move(scene)).empty());
        ASSERT_NE(host.LoadModule(ZD_COMPANION, error), nullptr) << error;
        ToolkitServices::SetLookup(host.Lookup());
        RecordingResponder responder({BoxAnswer::Yes});
        ScopedDialogResponder answering(responder);
        ProjectDocument document;
        document.RefreshFromHost(host.Lookup());
        ASSERT_EQ(document.Open(Path("start.project").c_str()), 0);
        auto* group = dynamic_cast<ParticleGroupInstance*>(document.Root()->FindGroupByType("ParticleGroupInstance"));
        ASSERT_NE(group, nullptr);
        group->showTails = 0;
        document.SetRecordMode(1);
        (void)document.SetTime(document.Settings()->Start());
        while (document.CurrentTime() < document.Settings()->Stop() - 1e-9 && document.StepForward()) {
        }
        ASSERT_EQ(document.SaveProject(Path("start.project").c_str()), SaveResult::Saved);
        ASSERT_EQ(responder.boxes.size(), 1u) << "the overwrite question";
    }

    // Keeps what a run wrote under other names, and puts the project back as it was.
    void SetAside(const std::string& suffix) {
        fs::rename(Path("PGROUP.zdm"), Path("PGROUP.zdm" + suffix));
        fs::rename(Path("start.project"), Path("start.project" + suffix));
        fs::copy_file(Path("start.project.new"), Path("start.project"));
    }
};

TEST_F(WindowAgainstDocument, LeaveTheSameEffectFileAndProject) {
    const LwhostOutcome made = RunOnScene("answer " + Path("start.project.new") +
                                          "\npress 290 12\nrelease 290 12\nkey escape\n");  // Save As...
    ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
    fs::copy_file(Path("start.project.new"), Path("start.project"));

    RunWindowSession();
    SetAside(".window");
    RunDirectly();

    const std::string windowEffect = ReadWholeFile(Path("PGROUP.zdm.window"));
    EXPECT_GT(windowEffect.size(), 61u * 1000u * 12u) << "61 frames of 1000 positions at least";
    EXPECT_TRUE(windowEffect == ReadWholeFile(Path("PGROUP.zdm"))) << "the effect files differ";
    const std::string windowProject = ReadWholeFile(Path("start.project.window"));
    EXPECT_NE(windowProject.find("ShowTails 0"), std::string::npos) << windowProject;
    EXPECT_EQ(windowProject, ReadWholeFile(Path("start.project")));
}

}  // namespace
