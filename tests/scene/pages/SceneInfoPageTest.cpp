// The scene page over real and built scenes: the rows it shows, what it tells its owner, a
// save that rewrites the file and reads it again, a save that fails, and the reloads that
// hiding and showing the page make.
#include "scene/pages/SceneInfoPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/SystemCallService.h"
#include "host/panels/NativePanel.h"
#include "host/panels/PanelService.h"
#include "platform/SystemId.h"
#include "scene/pages/LayoutItemsPanel.h"
#include "scene/pages/PluginRows.h"
#include "scene/pages/PluginsPanel.h"
#include "scene/pages/SceneSavePanel.h"
#include "tests/scene/pages/ScenePageTest.h"

namespace {

using Rows = std::vector<std::string>;

const std::string kScenes = std::string(ZD_TESTDATA_DIR) + "/lightwave/scenes";

const Rows kNoPlugins = {"Item Motion Plugins", "Displacement Plugins"};

// One scene file of each format, with the last line of its object's block.
struct RealScene {
    const char* file;
    size_t objectEnd;
};

const RealScene kRealScenes[] = {{"move_x.lws", 78}, {"move_x_oldformat_56.lws", 40}, {"move_x_oldformat_6.lws", 77}};

std::string Insert(const std::string& text, size_t afterLine, const Rows& lines) {
    size_t at = 0;
    for (size_t line = 0; line < afterLine; ++line) at = text.find('\n', at) + 1;
    return text.substr(0, at) + Lines(lines, "\n") + text.substr(at);
}

const std::string kBoxScene = Lines(Cat({{"LWSC", "1", "", "LoadObject Objects/Box.lwo"}, Motion("ObjectMotion"),
                                         {"AddLight", "LightName Key"}, Motion("LightMotion")}));

HostScene BoxAndKey() {
    HostScene scene;
    scene.AddObject("Objects/Box.lwo");
    scene.AddLight("Key");
    return scene;
}

class SceneInfoPageTest : public ScenePageTest {
protected:
    // The modal loop's waits answer every message box with the host's OK and note its title.
    void AnswerMessageBoxes() {
        layout->Layout().SystemCalls().SetScriptedWait([this] {
            NativePanel* active = layout->Layout().Panels()->ActivePanel();
            if (active == nullptr || active == panel->PanelId()) return;
            boxTitles.push_back(active->Title());
            ASSERT_TRUE(layout->Layout().Panels()->QueueInput({PanelEventKind::HostOk}));
        });
    }
    void TearDown() override {
        if (layout) layout->Layout().SystemCalls().SetScriptedWait(nullptr);
        ScenePageTest::TearDown();
    }

    std::vector<std::string> boxTitles;
};

// Adding both companion handlers to the object and saving puts their blocks after the
// object's block; the page reads the file again, and the blocks come back as the file's.
TEST_F(SceneInfoPageTest, RealScenesShowTheirItemsAndASaveReadsTheAddedBlocksBack) {
    if (!std::filesystem::is_directory(kScenes)) GTEST_SKIP() << kScenes << " is absent";
    for (const RealScene& scene : kRealScenes) {
        SCOPED_TRACE(scene.file);
        const std::string original = ReadBytes(kScenes + "/" + scene.file);
        OpenFile(folder.Write(scene.file, original), kScenes);
        EXPECT_EQ(Describe(page->Items()), (Rows{"Scene", "  simple_cube [LF]", "  Light [LF]", "  Camera [LF]"}));
        EXPECT_EQ(Describe(page->Plugins()), kNoPlugins);
        EXPECT_FALSE(page->Save().SaveButton().IsEnabled());

        Click(*ItemRow("simple_cube"));
        ChooseFirstMenuEntry(page->Plugins().ItemMotionHeader());
        ChooseFirstMenuEntry(page->Plugins().DisplacementHeader());
        EXPECT_EQ(Describe(page->Plugins()),
                  (Rows{"Item Motion Plugins", "  Zandrel []", "Displacement Plugins", "  Zandrel []"}));
        EXPECT_TRUE(page->Save().SaveButton().IsEnabled());

        ClickSave();
        EXPECT_EQ(ReadBytes(path), Insert(original, scene.objectEnd,
                                          {"Plugin ItemMotionHandler 1 Zandrel", "ZandrlEnd", "EndPlugin",
                                           "Plugin DisplacementHandler 1 Zandrel", "ZandrlEnd", "EndPlugin"}));
        EXPECT_FALSE(page->Save().SaveButton().IsEnabled());
        EXPECT_EQ(Describe(page->Plugins()), kNoPlugins) << "the new tree has nothing selected";
        Click(*ItemRow("simple_cube"));
        EXPECT_EQ(Describe(page->Plugins()),
                  (Rows{"Item Motion Plugins", "  Zandrel [F]", "Displacement Plugins", "  Zandrel [F]"}));
        const SceneEntry* cube = FindEntry(editor, SceneEntryType::Object, "simple_cube");
        ASSERT_NE(cube, nullptr);
        for (const SceneEntry* child = cube->FirstChildEntry(); child; child = child->NextSiblingEntry())
            EXPECT_EQ(static_cast<const PluginEntry*>(child)->Action(), PluginAction::Keep);
        TearDown();
    }
}

// The rewrite is refused: the box tells the editor's reason, and the marks, the rows and
// the save button stay for another try.
TEST_F(SceneInfoPageTest, AFailedSaveShowsWhyAndKeepsTheMarks) {
    OpenBuilt(BoxAndKey(), kBoxScene);
    Click(*ItemRow("Box"));
    ChooseFirstMenuEntry(page->Plugins().ItemMotionHeader());
    files.fault = Fault::RefuseNewFiles;
    AnswerMessageBoxes();
    ClickSave();
    EXPECT_EQ(boxTitles, Rows{"Error Saving the Scene File"});
    EXPECT_EQ(ReadBytes(path), kBoxScene);
    const SceneEntry* box = FindEntry(editor, SceneEntryType::Object, "Box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->FirstChildEntry(), nullptr);
    EXPECT_EQ(static_cast<const PluginEntry*>(box->FirstChildEntry())->Action(), PluginAction::Add);
    EXPECT_TRUE(page->Save().SaveButton().IsEnabled());
    EXPECT_EQ(Describe(page->Plugins()), (Rows{"Item Motion Plugins", "  Zandrel []", "Displacement Plugins"}));

    // Where no panel can be shown the host's messages carry the reason itself.
    const SystemId renderNode{kSystemRenderNode};
    layout->Layout().Registry().Publish(SystemId::kName, &renderNode);
    ClickSave();
    ASSERT_FALSE(layout->Layout().Messages().Messages().empty());
    EXPECT_EQ(layout->Layout().Messages().Messages().back().line1, editor.Message().Text());
    EXPECT_FALSE(editor.Message().IsEmpty());

    files.fault = Fault::None;
    ClickSave();
    EXPECT_NE(ReadBytes(path), kBoxScene);
    EXPECT_FALSE(page->Save().SaveButton().IsEnabled());
}

// Hiding drops the tree, and the rows that pointed into it go first; showing reads it all
// again. The owner hears of each change of what may be selected.
TEST_F(SceneInfoPageTest, HidingEmptiesTheRowsAndShowingReloads) {
    OpenBuilt(BoxAndKey(), kBoxScene);
    Click(*ItemRow("Box"));
    ChooseFirstMenuEntry(page->Plugins().DisplacementHeader());
    owner->heard.clear();
    page->SetHidden(true);
    Settle();
    EXPECT_EQ(editor.Root(), nullptr);
    EXPECT_EQ(Describe(page->Items()), Rows{});
    EXPECT_EQ(Describe(page->Plugins()), kNoPlugins);
    EXPECT_EQ(PageCodes(), std::vector<MessageId>{MsgPluginsSelection});

    page->SetHidden(false);
    Settle();
    EXPECT_EQ(Describe(page->Items()), (Rows{"Scene", "  Box [LF]", "  Key [LF]"}));
    EXPECT_EQ(FindEntry(editor, SceneEntryType::Object, "Box")->FirstChildEntry(), nullptr) << "the mark is gone";
    EXPECT_FALSE(page->Save().SaveButton().IsEnabled());
    EXPECT_EQ(PageCodes(), (std::vector<MessageId>{MsgPluginsSelection, MsgPluginsSelection}));
}

// Clicks select the entries of their rows, Ctrl adds to the selection; the "Scene" row
// cannot be selected. Every change reaches the owner.
TEST_F(SceneInfoPageTest, SelectingRowsSelectsTheirEntriesAndTellsTheOwner) {
    OpenBuilt(BoxAndKey(), kBoxScene);
    const SceneEntry* box = FindEntry(editor, SceneEntryType::Object, "Box");
    const SceneEntry* key = FindEntry(editor, SceneEntryType::Light, "Key");
    Click(*ItemRow("Box"));
    Click(*ItemRow("Key"), kQualifierControl);
    EXPECT_TRUE(box->Has(kEntrySelected));
    EXPECT_TRUE(key->Has(kEntrySelected));
    Click(*ItemRow("Scene"));
    EXPECT_FALSE(ItemRow("Scene")->IsSelected());
    EXPECT_FALSE(editor.Root()->Has(kEntrySelected));
    EXPECT_FALSE(box->Has(kEntrySelected)) << "a click elsewhere deselects";
    Click(*ItemRow("Key"));
    ChooseFirstMenuEntry(page->Plugins().ItemMotionHeader());
    PluginRow* motion = page->Plugins().ItemMotionHeader().PluginRowShown();
    ASSERT_NE(motion, nullptr);
    Click(*motion);
    EXPECT_TRUE(key->FirstChildEntry()->Has(kEntrySelected));
    EXPECT_EQ(PageCodes(), std::vector<MessageId>(5, MsgPluginsSelection));
}

}  // namespace
