/*
 * Loads the test module and the companion into a Host and checks what each side saw of the other.
 * The test module writes a journal line for what it is asked and what it finds, and the tests
 * compare that journal with the host's own records of messages, log entries and file requests. The
 * order of calls matters: scene and queued answers first, then the modules, the handler instances
 * and at last the activation. Destroying the host shuts the modules down in the reverse order of
 * loading, which adds the last journal lines. A separate test opens libraries that PluginModule
 * must refuse.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"
#include "platform/CompanionRecords.h"
#include "platform/CreateServices.h"
#include "platform/PlayLists.h"
#include "tests/host/QuietHost.h"
#include "tests/host/TestScene.h"

namespace {

using Journal = std::vector<std::string>;

// Holds the test module loaded for the whole test, so that its journal outlives the host.
class ModuleHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader gives the same instance to everyone who opens the same library, so this
        // handle reaches the very journal that the module fills when the host loads it.
        handle_ = dlopen(ZD_TEST_MODULE, RTLD_NOW);
        ASSERT_NE(handle_, nullptr) << dlerror();
        auto journalOf = reinterpret_cast<Journal* (*)()>(dlsym(handle_, "TestModuleJournal"));
        ASSERT_NE(journalOf, nullptr);
        journal_ = journalOf();
        // The library may still be loaded from an earlier test, with that test's lines in the
        // journal.
        journal_->clear();
    }
    void TearDown() override {
        if (handle_) dlclose(handle_);
    }

    static HostOptions QuietOptions() {
        HostOptions options = QuietHost();
        // The journal and the queued file answer expect this path; the directory itself need not
        // exist.
        options.contentDirectory = "/content";
        return options;
    }

    // Two objects share one file and differ in name, and the bone belongs to item 1, so the
    // journal can show that each item is told apart and that bones are listed under their owner.
    static std::unique_ptr<TestScene> MakeScene() {
        auto scene = std::make_unique<TestScene>(
            "/scenes/test.lws",
            std::vector<TestScene::Item>{{1, ItemType::Object, "Box", 0, "Objects/box.lwo"},
                                         {2, ItemType::Object, "Box (2)", 0, "Objects/box.lwo"},
                                         {3, ItemType::Bone, "Arm", 1, ""},
                                         {4, ItemType::Light, "Light", 0, ""},
                                         {5, ItemType::Camera, "Camera", 0, ""}});
        // The first two blocks belong to the companion's handlers and must turn up in its play
        // lists as items 1 and 4. The third names another handler, and item 2 must not appear
        // there.
        scene->blocks = {{1, kDisplacementHandlerClass, kCompanionHandlerName, {kCompanionBlockEnd}},
                         {4, kItemMotionHandlerClass, kCompanionHandlerName, {"", kCompanionBlockEnd}},
                         {2, kItemMotionHandlerClass, "OtherHandler", {"whatever"}}};
        return scene;
    }

    void* handle_ = nullptr;
    Journal* journal_ = nullptr;
};

TEST_F(ModuleHostTest, RunsTheModuleAsLayoutWouldAndServesEveryService) {
    std::string error;
    {
        // The host lives in its own scope so that the shutdown lines are in the journal before it
        // is compared.
        Host host(QuietOptions());
        ASSERT_TRUE(host.SetScene(MakeScene()).empty());
        // Must be queued before the activation, during which the module asks for a file. With no
        // answer waiting, the request would count as cancelled.
        host.FileRequests().QueueAnswer("/content/Objects/ball.lwo");
        // Loaded first, the companion is shut down last, so the test module can still find the
        // play lists in its own shutdown.
        ASSERT_NE(host.LoadModule(ZD_COMPANION, error), nullptr) << error;
        PluginModule* module = host.LoadModule(ZD_TEST_MODULE, error);
        ASSERT_NE(module, nullptr) << error;
        EXPECT_EQ(module->Descriptor().sync, kModuleSync);
        EXPECT_EQ(module->Descriptor().version, kModuleVersion);
        EXPECT_EQ(module->Descriptor().machine, kModuleMachine);
        ASSERT_EQ(module->Servers().size(), 2u);
        // Has to come before the activation: the instances made here are what the module then
        // finds in the play lists.
        ASSERT_TRUE(host.CreateHandlerInstances(error)) << error;
        int32_t result = -1;
        // The return value tells whether a server was found and run; the server's own answer comes
        // back in result, preset to -1 so that a missing write would show.
        ASSERT_TRUE(host.Activate(kLayoutGenericClass, "TestGeneric", nullptr, result, error)) << error;
        EXPECT_EQ(result, kActivateOk);

        ASSERT_EQ(host.Messages().Messages().size(), 1u);
        EXPECT_EQ(host.Messages().Messages()[0].kind, InfoMessageService::Kind::Warning);
        EXPECT_EQ(host.Messages().Messages()[0].line2, "second line");
        EXPECT_EQ(host.Log().Entries(), (std::vector<std::string>{"beep 1\n", "test module here\n"}));
        ASSERT_EQ(host.FileRequests().Requests().size(), 1u);
        EXPECT_EQ(host.FileRequests().Requests()[0].pattern, "*.lwo");
    }
    // The whole journal is compared, so an extra line or a changed order fails as well as a
    // missing one.
    const Journal expected = {
        "startup",
        // The companion asks for the module's Global server on its first handler instance.
        "global version 4 id 'ZDCreateServices' lookup set data ok",
        "generic version 4 local null data ok",
        "found Info Messages",
        "found LWPanelServices",
        "found LW Scene Info",
        "scene 'Test Scene' file '/scenes/test.lws' frames 1-60 at 30",
        "found LW Item Info",
        "found LW Object Info",
        "item 1 type 0 'Box' at (1 0 2.5)",
        "  file 'Objects/box.lwo'",
        "  bone 3 'Arm'",
        "item 2 type 0 'Box (2)' at (2 0 2.5)",
        "  file 'Objects/box.lwo'",
        "item 4 type 1 'Light' at (4 0 2.5)",
        "item 5 type 2 'Camera' at (5 0 2.5)",
        "found LW Image List",
        "found Directory Info",
        "content '/content'",
        "found File Request",
        "file request 1 'ball.lwo' '/content/Objects/ball.lwo'",
        "found System ID",
        "system 0x10000000",
        "found System Calls",
        "timer 100",
        "found ZDPlayLists",
        "play lists registry set scene record set",
        "  displacement of 1 frames 1-60",
        "  item motion of 4 frames 1-60",
        "shutdown data ok",
        "at shutdown play lists found",
    };
    EXPECT_EQ(*journal_, expected);
}

TEST_F(ModuleHostTest, WithoutCompanionOrSceneTheModuleFindsNeither) {
    std::string error;
    HostOptions options = QuietOptions();
    // A render node answers the system id request with 0x20000000, where the default in the test
    // above gives 0x10000000.
    options.node = NodeKind::RenderNode;
    Host host(options);
    ASSERT_NE(host.LoadModule(ZD_TEST_MODULE, error), nullptr) << error;
    int32_t result = -1;
    ASSERT_TRUE(host.Activate(kLayoutGenericClass, "TestGeneric", nullptr, result, error));
    // Matches whole lines only; a line that merely contains the text does not count.
    auto has = [&](const char* line) { return std::find(journal_->begin(), journal_->end(), line) != journal_->end(); };
    EXPECT_TRUE(has("missing LW Scene Info"));
    EXPECT_TRUE(has("missing ZDPlayLists"));
    EXPECT_TRUE(has("system 0x20000000"));
    // No answer queued: the request is cancelled and the buffers are left alone.
    EXPECT_TRUE(has("file request 0 '*.lwo' ''"));
    // An unknown server name makes the call itself fail and fill in the error, with the module
    // still loaded.
    EXPECT_FALSE(host.Activate(kLayoutGenericClass, "Zandrel2", nullptr, result, error));
    EXPECT_EQ(error, "no module has a LayoutGeneric server named 'Zandrel2'");
}

TEST_F(ModuleHostTest, GlobalRecordsAreServedOnceAndWithdrawnWithTheirModule) {
    std::string error;
    {
        Host host(QuietOptions());
        // Loaded the other way round, the companion goes first at shutdown.
        ASSERT_NE(host.LoadModule(ZD_TEST_MODULE, error), nullptr) << error;
        ASSERT_NE(host.LoadModule(ZD_COMPANION, error), nullptr) << error;
        GlobalLookup lookup = host.Lookup();
        const void* first = lookup(CreateServices::kName, GlobalUse::Transient);
        ASSERT_NE(first, nullptr);
        // The second lookup must give the same record, not a new one.
        EXPECT_EQ(lookup(CreateServices::kName, GlobalUse::Transient), first);
        EXPECT_NE(lookup(PlayLists::kName, GlobalUse::Transient), nullptr);
        // Counts the journal lines that begin with "global". Exactly one means that the module's
        // Global server was activated once and its record kept for later lookups.
        EXPECT_EQ(std::count_if(journal_->begin(), journal_->end(),
                                [](const std::string& line) { return line.rfind("global", 0) == 0; }),
                  1);
        EXPECT_EQ(lookup("No Such Service", GlobalUse::Transient), nullptr);
    }
    ASSERT_GE(journal_->size(), 2u);
    // The companion is already gone when the test module shuts down, and its play lists must have
    // been withdrawn with it; otherwise the module would be handed a pointer into an unloaded
    // library.
    EXPECT_EQ(journal_->back(), "at shutdown play lists gone");
}

TEST_F(ModuleHostTest, CompanionRefusesABlockItDidNotWrite) {
    std::string error;
    Host host(QuietOptions());
    std::unique_ptr<TestScene> scene = MakeScene();
    // Replaces the blocks of the standard scene with a single one whose text the companion does
    // not recognise.
    scene->blocks = {{2, kItemMotionHandlerClass, kCompanionHandlerName, {"Garbage 1"}}};
    ASSERT_TRUE(host.SetScene(std::move(scene)).empty());
    ASSERT_NE(host.LoadModule(ZD_COMPANION, error), nullptr) << error;
    // Setting the scene and loading the companion succeed; the block is refused only when its
    // instance is made. The error names the handler and the item, so that the user can find the
    // block.
    EXPECT_FALSE(host.CreateHandlerInstances(error));
    EXPECT_EQ(error, "the ItemMotionHandler 'Zandrel' of item 2 refused its options (result 3)");
}

// The fault is the part of the error that tells the reason; the path is checked separately.
struct BadModuleCase {
    const char* path;
    const char* fault;
};

TEST(PluginModule, RefusesWhatIsNoUsableModule) {
    // After the missing file, the cases follow the BAD_MODULE values 1 to 5, each library having
    // one fault.
    const BadModuleCase cases[] = {
        {"/no/such/module.so", "cannot load module '/no/such/module.so': "},
        {ZD_BAD_MODULE_1, "it has no entry point _mod_descrip"},
        {ZD_BAD_MODULE_2, "its descriptor has the synchronisation value 0x12345678, not 0x04121994"},
        {ZD_BAD_MODULE_3, "it has no shutdown entry"},
        {ZD_BAD_MODULE_4, "its server table has no end within 256 servers"},
        {ZD_BAD_MODULE_5, "server 1 (Global) has no name or no activation"},
    };
    for (const BadModuleCase& c : cases) {
        // A fresh string for each case, so that the text of an earlier failure cannot satisfy the
        // checks.
        std::string error;
        EXPECT_EQ(PluginModule::Open(c.path, error), nullptr) << c.path;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}

}  // namespace
