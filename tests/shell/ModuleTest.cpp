#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/SceneFiles.h"
#include "platform/CreateServices.h"
#include "platform/ModuleDescriptor.h"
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

}  // namespace
