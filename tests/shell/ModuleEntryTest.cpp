/*
 * Checks the module's entry points by calling them directly in the test process: window clamping,
 * the service table, start-up and shutdown, and both activations. The fixture builds a host with
 * an unsaved scene, starts the module over it and keeps the server data that the activations and
 * the shutdown take. Tests reach the host's services through its own lookup, or through a
 * filtering one that can withhold a service or substitute the scene. The host has to outlive the
 * module, so shutdown comes before the host is released.
 */
#include "shell/ModuleEntry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "host/Host.h"
#include "host/SceneFiles.h"
#include "platform/InfoMessages.h"
#include "platform/ModuleDescriptor.h"
#include "platform/SceneInfo.h"
#include "project/ProjectDocument.h"
#include "shell/MainWindowLoop.h"
#include "shell/ModuleVersion.h"
#include "tests/host/QuietHost.h"

namespace {

// The rectangles are written left, right, top, bottom, so {100, 2000, 50, 2000} spans 100 to 2000
// across and 50 to 2000 down.
struct ClampCase {
    Rect window;
    int32_t screenWidth, screenHeight;
    Rect clamped;
};

TEST(ClampToScreen, KeepsTheWindowOnTheScreenAndAtLeast640By480) {
    // The rows pin which edge gives way. A short side first pulls its near edge back: 300 to 700
    // becomes 700 - 640 = 60 to 700. Where that would pass 0, the near edge stays at 0 and the far
    // one moves out, so 0 to 500 becomes 0 to 640. The screen's size wins over the minimum, as the
    // last row shows.
    const ClampCase cases[] = {
        {{0, 800, 0, 600}, 1024, 768, {0, 800, 0, 600}},        // fits: unchanged
        {{0, 500, 0, 600}, 1024, 768, {0, 640, 0, 600}},        // too narrow
        {{0, 800, 0, 900}, 1024, 768, {0, 800, 0, 768}},        // taller than the screen
        {{0, 800, 0, 300}, 1024, 768, {0, 800, 0, 480}},        // too low
        {{100, 2000, 50, 2000}, 1024, 768, {100, 1024, 50, 768}},
        {{900, 800, 700, 600}, 1024, 768, {160, 800, 120, 600}},  // inverted: the near edges move in
        {{-50, 800, -20, 600}, 1024, 768, {0, 800, 0, 600}},    // off the top-left
        {{300, 700, 0, 600}, 1024, 768, {60, 700, 0, 600}},     // wide enough only by moving left
        {{0, 800, 0, 600}, 600, 400, {0, 600, 0, 400}},         // a screen smaller than the minimum
    };
    for (const ClampCase& c : cases) {
        const Rect got = ClampToScreen(c.window, c.screenWidth, c.screenHeight);
        EXPECT_EQ(got.left, c.clamped.left) << c.window.left << " " << c.window.right;
        EXPECT_EQ(got.right, c.clamped.right) << c.window.left << " " << c.window.right;
        EXPECT_EQ(got.top, c.clamped.top) << c.window.top << " " << c.window.bottom;
        EXPECT_EQ(got.bottom, c.clamped.bottom) << c.window.top << " " << c.window.bottom;
    }
}

TEST(ServiceTable, HoldsTheVersionTheNoOpAndGoToFrameInThatOrder) {
    const CreateServices& table = ModuleServiceTable();
    EXPECT_EQ(table.versionText, &ServiceVersionText);
    EXPECT_EQ(table.noOp, &ServiceNoOp);
    EXPECT_EQ(table.goToFrame, &ServiceGoToFrame);
    EXPECT_STREQ(ServiceVersionText(), "Zandrel Create Apr 30 1999");
}

// The module's entries in this process over the stand-in: the module's document from its
// start-up, and a lookup through which a test can hide services or give a scene of its own.
class ModuleEntryTest : public ::testing::Test {
protected:
    void SetUp() override { StartHost(QuietHost()); }
    void TearDown() override {
        // Null when the test has already shut the module down itself. The statics below outlive
        // the fixture object, so they are reset here; otherwise the next test would inherit the
        // hidden names and a pointer to a dead local scene.
        if (serverData_ != nullptr) ModuleShutdown(serverData_);
        hidden.clear();
        replacedScene = nullptr;
        host_.reset();
    }

    // The host and its scene exist before the module starts. Taking the lookup again on each start
    // keeps it from pointing at a host that a test has replaced.
    void StartHost(HostOptions options) {
        host_ = std::make_unique<Host>(options);
        (void)host_->SetScene(NewUnsavedScene("/tmp"));
        base = host_->Lookup();
        serverData_ = ModuleStartup();
    }

    // Handed over as a bare lookup function, it has no fixture object to read from, which is why
    // its state is static. Hiding is tested before replacing, so a hidden scene service stays
    // hidden even when a replacement is set.
    static void* Filtered(const char* name, GlobalUse use) {
        if (hidden.count(name) != 0) return nullptr;
        if (replacedScene != nullptr && std::strcmp(name, SceneInfo::kName) == 0) return replacedScene;
        return base(name, use);
    }
    int32_t ActivateGeneric() { return ActivateLayoutGeneric(4, Filtered, nullptr, serverData_); }
    const std::vector<InfoMessageService::Message>& Messages() { return host_->Messages().Messages(); }
    // The error messages; without the companion each activation also warns.
    std::vector<InfoMessageService::Message> Errors() {
        std::vector<InfoMessageService::Message> errors;
        for (const InfoMessageService::Message& message : Messages())
            if (message.kind == InfoMessageService::Kind::Error) errors.push_back(message);
        return errors;
    }

    static inline GlobalLookup base = nullptr;
    static inline std::set<std::string> hidden;
    static inline SceneInfo* replacedScene = nullptr;
    std::unique_ptr<Host> host_;
    void* serverData_ = nullptr;
};

TEST_F(ModuleEntryTest, StartupMakesTheDocumentAndShutdownDestroysIt) {
    ASSERT_NE(serverData_, nullptr);
    EXPECT_EQ(ModuleDocument(), serverData_);
    EXPECT_EQ(ModuleDocument()->World(), nullptr);
    ModuleShutdown(serverData_);
    // Keeps TearDown from shutting the same document down a second time.
    serverData_ = nullptr;
    EXPECT_EQ(ModuleDocument(), nullptr);
}

struct MissingCase {
    const char* hidden;
    const char* line1;  // null: no message at all
    const char* line2;
};

TEST_F(ModuleEntryTest, AMissingServiceFailsTheActivationWithItsMessage) {
    const MissingCase cases[] = {
        {InfoMessages::kName, nullptr, nullptr},
        {"LWPanelServices", "Unable to activate LWPanelServices", "  Please add plugin 'LWPanels.p'"},
        {"LW Scene Info", "Unable to activate LW Scene Info", "  The host does not offer the scene's items"},
        {"LW Item Info", "Unable to activate LW Item Info", "  The host does not offer the scene's items"},
    };
    for (const MissingCase& c : cases) {
        // Assignment replaces the whole set, so exactly one service is missing in each pass.
        hidden = {c.hidden};
        const size_t before = Errors().size();
        EXPECT_EQ(ActivateGeneric(), kActivateMissingService) << c.hidden;
        if (c.line1 == nullptr) {
            // Counts every message, warnings included, so this case has to stay first: the later
            // ones leave messages behind in the same host.
            EXPECT_EQ(Messages().size(), 0u) << c.hidden;
            continue;
        }
        ASSERT_EQ(Errors().size(), before + 1) << c.hidden;
        EXPECT_EQ(Errors().back().line1, c.line1);
        EXPECT_EQ(Errors().back().line2, c.line2);
    }
    EXPECT_EQ(ModuleDocument()->Root(), nullptr) << "no project was made";
}

TEST_F(ModuleEntryTest, ASceneWithoutAFrameRateIsRefused) {
    // NaN needs its own pass because it compares false with everything, so a plain "rate <= 0"
    // test would let it through.
    for (double rate : {0.0, -30.0, std::nan("")}) {
        SceneInfo scene{"Untitled", "", 0, 60, rate};
        // Points at a local of this pass, so it is set anew before each activation.
        replacedScene = &scene;
        EXPECT_EQ(ActivateGeneric(), kActivateMissingService) << rate;
        ASSERT_FALSE(Errors().empty());
        EXPECT_EQ(Errors().back().line1, "The scene has no frame rate");
    }
}

TEST_F(ModuleEntryTest, TheGlobalServerAnswersOnlyItsOwnName) {
    // Its address marks the record's data pointer: finding it still there proves that the
    // activation wrote nothing for a name it does not serve, although it returned kActivateOk.
    int untouched = 0;
    const struct {
        const char* id;
        bool answered;
    } cases[] = {{"ZDCreateServices", true}, {"ZDCreateService", false}, {"zdcreateservices", false}, {nullptr, false}};
    for (const auto& c : cases) {
        GlobalServiceInstance instance{c.id, &untouched};
        EXPECT_EQ(ActivateCreateServices(7, base, &instance, serverData_), kActivateOk);
        EXPECT_EQ(instance.data, c.answered ? static_cast<const void*>(&ModuleServiceTable()) : &untouched)
            << (c.id ? c.id : "(null)");
    }
    EXPECT_EQ(ActivateCreateServices(3, base, nullptr, serverData_), kActivateOk) << "no instance record";
    // The last call passed 3, yet the 7 from the earlier calls is kept.
    EXPECT_EQ(HighestInterfaceVersion(), 7);
}

TEST_F(ModuleEntryTest, GoToFrameMovesTheProjectByTheSimulationsRate) {
    GlobalServiceInstance instance{CreateServices::kName, nullptr};
    ASSERT_EQ(ActivateCreateServices(4, base, &instance, serverData_), kActivateOk);
    EXPECT_EQ(ServiceGoToFrame(45), 0) << "no project yet: nothing to move";
    ProjectDocument& document = *ModuleDocument();
    // The global activation alone makes no project, as the call above shows, so the test creates
    // one on the module's own document.
    document.RefreshFromHost(base);
    document.New();
    ASSERT_NE(document.World(), nullptr);
    EXPECT_EQ(ServiceGoToFrame(45), 0);
    EXPECT_DOUBLE_EQ(document.CurrentTime(), 1.5);
    // Frames are absolute: at 30 frames a second, 45 gives 1.5 seconds, and 7 then gives 7/30
    // rather than 52/30.
    EXPECT_EQ(ServiceGoToFrame(7), 0);
    EXPECT_DOUBLE_EQ(document.CurrentTime(), 7.0 / 30.0);
}

TEST_F(ModuleEntryTest, GoToFrameIsRefusedOnARenderNode) {
    // SetUp has already started the module on an ordinary host. It is shut down before that host
    // goes, and StartHost then stores the new server data for TearDown.
    ModuleShutdown(serverData_);
    host_.reset();
    HostOptions options = QuietHost();
    options.node = NodeKind::RenderNode;
    StartHost(options);
    GlobalServiceInstance instance{CreateServices::kName, nullptr};
    ASSERT_EQ(ActivateCreateServices(4, base, &instance, serverData_), kActivateOk);
    ProjectDocument& document = *ModuleDocument();
    document.RefreshFromHost(base);
    document.New();
    // The project exists here, so the -1 comes from the node kind; the time stays at 0 instead of
    // moving to 1.5.
    EXPECT_EQ(ServiceGoToFrame(45), -1);
    EXPECT_DOUBLE_EQ(document.CurrentTime(), 0.0);
}

}  // namespace
