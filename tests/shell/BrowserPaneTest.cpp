/*
 * Checks the pane that holds the project tree and the scene page in two tabs. The fixture attaches
 * a pane to a document and records the change flags that views receive. Tests switch tabs, change
 * the selection or send the page's notice, then compare the recorded flags and the sheet in front.
 * Others detach or delete the pane and look for selected entries left in the scene.
 */
#include "shell/BrowserPane.h"

#include <gtest/gtest.h>

#include "PaneFixture.h"
#include "document/ChangeFlags.h"
#include "document/ProjectTreeList.h"
#include "scene/pages/SceneInfoPage.h"

namespace {

class BrowserPaneTest : public ProjectPaneTest {
protected:
    void SetUp() override {
        ProjectPaneTest::SetUp();
        pane = new BrowserPane(owner.get());
        pane->SetRect({0, 319, 0, 239});
        pane->Build();
        document->AttachView(pane);
        Settle();
        // Building and attaching may already have notified the views; each test starts from an
        // empty record.
        recorder.Take();
    }
    void ChooseTab(int32_t index) {
        ASSERT_TRUE(pane->Book()->Tabs().Select(index));
        Settle();
    }
    // What the page posts when its selection may have changed.
    void ScenePageNotice() {
        // Sent straight to the pane in the page's name, so a test can set selection flags by hand
        // and then announce them.
        MessageNode::Send(pane, Notification(pane->ScenePage(), MsgPluginsSelection));
        Settle();
    }
    // Walks the whole tree from the root, root included; a scene without a root counts as having
    // nothing selected.
    bool AnyEntrySelected() {
        SceneEditor& scene = document->Scene();
        for (SceneEntry* entry = scene.Root(); entry; entry = scene.NextPreOrder(entry))
            if (entry->Has(kEntrySelected)) return true;
        return false;
    }

    // Two tests delete the pane themselves; after that they ask the document and leave this
    // pointer alone.
    BrowserPane* pane = nullptr;
};

TEST_F(BrowserPaneTest, TheTabsShowTheTreeAndTheScenePageAndTellTheViewsWhichIsEdited) {
    TabStrip& tabs = pane->Book()->Tabs();
    ASSERT_EQ(tabs.TabCount(), 2);
    EXPECT_EQ(tabs.TabText(0), "Zandrel");
    EXPECT_EQ(tabs.TabText(1), "Scene Info");
    EXPECT_EQ(pane->Book()->CurrentSheet(), pane->List());
    Paint();
    Screenshot("browser-tree");

    ChooseTab(1);
    EXPECT_EQ(pane->Book()->CurrentSheet(), pane->ScenePage());
    EXPECT_EQ(recorder.Take(), std::vector<uint32_t>{ChangeFlag::ScenePage});
    Paint();
    Screenshot("browser-scene");

    ChooseTab(0);
    EXPECT_EQ(pane->Book()->CurrentSheet(), pane->List());
    EXPECT_EQ(recorder.Take(), std::vector<uint32_t>{ChangeFlag::Selection});
}

TEST_F(BrowserPaneTest, ASelectionElsewhereBringsTheTreeBack) {
    ChooseTab(1);
    // A change of values alone must leave the scene page in front; only the selection below brings
    // the tree back.
    document->NotifyViews(nullptr, ChangeFlag::Values);
    Settle();
    EXPECT_EQ(pane->Book()->CurrentSheet(), pane->ScenePage());
    SelectOnly(Find("Camera"));
    EXPECT_EQ(pane->Book()->CurrentSheet(), pane->List());
}

// The page tells the pane of its selection; the views hear of each change once.
TEST_F(BrowserPaneTest, TheScenePagesSelectionChangesReachTheViews) {
    ChooseTab(1);
    // Drops the flag that choosing the tab has just sent.
    recorder.Take();
    BuildScene();
    ScenePageNotice();
    EXPECT_TRUE(recorder.Take().empty()) << "nothing selected, as before";
    motions[0]->flags |= kEntrySelected;
    ScenePageNotice();
    EXPECT_EQ(recorder.Take(), std::vector<uint32_t>{ChangeFlag::ScenePage});
    ScenePageNotice();
    EXPECT_TRUE(recorder.Take().empty());
}

// Whatever the pane selected in the scene is let go when it is detached, so that the next
// pane over the document starts with nothing selected; the destructor then finds nothing.
TEST_F(BrowserPaneTest, DetachingClearsTheSceneSelection) {
    ChooseTab(1);
    BuildScene();
    objects[0]->flags |= kEntrySelected;
    motions[0]->flags |= kEntrySelected;
    document->DetachView(pane);
    EXPECT_FALSE(AnyEntrySelected());
    objects[1]->flags |= kEntrySelected;
    delete pane;
    EXPECT_TRUE(AnyEntrySelected()) << "a detached pane touches no scene";
}

TEST_F(BrowserPaneTest, DestroyingAnAttachedPaneClearsTheSceneSelection) {
    // The tree tab is still in front here and the pane was never detached, so the destructor must
    // clear the selection by itself.
    BuildScene();
    displacements[1]->flags |= kEntrySelected;
    delete pane;
    EXPECT_FALSE(AnyEntrySelected());
}

}  // namespace
