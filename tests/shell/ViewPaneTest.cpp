#include "shell/ViewPane.h"

#include <gtest/gtest.h>

#include "PaneFixture.h"
#include "document/ChangeFlags.h"
#include "project/Camera.h"
#include "project/SettingsGroups.h"
#include "shell/ProjectView3D.h"
#include "view3d/GlyphList.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;

// An item that counts how often it is told to free its OpenGL objects.
class ReleaseCounter : public PropertyGroup {
public:
    void ReleaseDrawResources() override { ++releases; }
    int releases = 0;
};

// A 160 x 120 view pane at the owner's top left over the new project, with the "3DView"
// group's grid and options.
class ViewPaneTest : public ProjectPaneTest {
protected:
    void SetUp() override {
        ProjectPaneTest::SetUp();
        settings = dynamic_cast<ViewOptionsGroup*>(Find("3DView"));
        ASSERT_NE(settings, nullptr);
        camera = dynamic_cast<Camera*>(Find("Camera"));
        ASSERT_NE(camera, nullptr);
        pane = new ViewPane(owner.get());
        pane->SetRect({0, 159, 0, 119});
        pane->Build();
        pane->SetGridRecord(&settings->grid);
        pane->SetViewOptions(&settings->options);
        document->AttachView(pane);
        document->NotifyViews(nullptr, ChangeFlag::AllViews);
        Settle();
        recorder.Take();
    }
    void TearDown() override {
        delete pane;
        DeleteSharedGlyphs();
        ProjectPaneTest::TearDown();
    }
    ProjectView3D& View() { return *pane->View(); }
    // A pixel of the view's top left corner, where nothing of the project is drawn.
    uint32_t Corner() { return Pixel(*panel, 10 + 12, 10 + 6); }
    // Drags with the primary button from the view's centre by dx pixels to the right.
    void Drag(int32_t dx, int32_t qualifiers) {
        Press(*panel, 90, 70);
        PanelEvent move{PanelEventKind::Move, 90 + dx, 70, kMousePrimary};
        move.qualifiers = qualifiers;
        Queue(move);
        panel->HandleHostEvents(kPanelHandleNoWait);
        Release(*panel, 90 + dx, 70);
        Settle();
    }
    void Click(int32_t x, int32_t y) {
        Press(*panel, x, y);
        Release(*panel, x, y);
        Settle();
    }
    Vec3 CameraPosition() { return camera->frame.position.Values(); }

    ViewPane* pane = nullptr;
    ViewOptionsGroup* settings = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ViewPaneTest, TheViewLooksThroughTheActiveCameraAndDrawsTheGridFirst) {
    EXPECT_EQ(&View().Camera(), document->ActiveCamera());
    ASSERT_GT(View().drawables.Count(), 1);
    EXPECT_EQ(View().drawables.At(0), &pane->GroundGrid());
    EXPECT_EQ(pane->GroundGrid().grid, &settings->grid);
    EXPECT_EQ(pane->GroundGrid().colour, settings->options.ColorStatic);
    EXPECT_EQ(View().depthScale, settings->grid.spacing);
    Screenshot("view-pane");
    settings->grid.spacing = 2.5;
    document->NotifyViews(nullptr, ChangeFlag::Tree);
    EXPECT_EQ(View().depthScale, 2.5) << "the depth scale follows the grid spacing";
}

// Every case starts from a view painted in the options' background; the options then turn
// red, and a repaint shows it.
TEST_F(ViewPaneTest, TheViewRepaintsOnItsFlagsOnly) {
    const struct {
        uint32_t flags;
        int16_t updateEachTimeStep;
        bool repaints;
    } cases[] = {
        {ChangeFlag::Time, 1, true},       {ChangeFlag::Time, 0, false},
        {ChangeFlag::Time | ChangeFlag::Tree, 0, false},
        {4, 0, true},                      {ChangeFlag::View3D, 0, true},
        {ChangeFlag::Tree, 0, true},       {ChangeFlag::Selection, 0, true},
        {ChangeFlag::Values, 1, false},    {ChangeFlag::StatusText | ChangeFlag::Progress, 1, false},
    };
    const uint32_t background = settings->options.ColorBackGround;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", UpdateEachTimeStep " << c.updateEachTimeStep);
        settings->options.ColorBackGround = background;
        document->NotifyViews(nullptr, ChangeFlag::Tree);
        const uint32_t before = Corner();
        settings->options.UpdateEachTimeStep = c.updateEachTimeStep;
        settings->options.ColorBackGround = 0x0000FF;
        View().backgroundColour = 0x0000FF;
        document->NotifyViews(nullptr, c.flags);
        EXPECT_EQ(Corner(), c.repaints ? kRed : before);
    }
}

TEST_F(ViewPaneTest, WithoutViewOptionsATimeChangeRepaints) {
    pane->SetViewOptions(nullptr);
    View().backgroundColour = 0x0000FF;
    document->NotifyViews(nullptr, ChangeFlag::Time);
    EXPECT_EQ(Corner(), kRed);
}

TEST_F(ViewPaneTest, AHiddenViewTakesTheCameraAtTheNextNotificationItSees) {
    View().SetCamera(nullptr);
    pane->SetHidden(true);
    document->NotifyViews(nullptr, ChangeFlag::Selection);
    EXPECT_NE(&View().Camera(), document->ActiveCamera());
    pane->SetHidden(false);
    document->NotifyViews(nullptr, ChangeFlag::Selection);
    EXPECT_EQ(&View().Camera(), document->ActiveCamera());
}

TEST_F(ViewPaneTest, DetachingReturnsToTheDefaultCameraAndDrawsNothing) {
    document->DetachView(pane);
    EXPECT_NE(&View().Camera(), camera->ViewCamera());
    EXPECT_EQ(View().drawables.Count(), 0);
}

// Rebuilds for the camera or a repaint keep the items' OpenGL objects; a tree change and the
// view letting go of the tree free them, once.
TEST_F(ViewPaneTest, TheItemsFreeTheirOpenGLObjectsOnlyWhenWhatTheyDrawChangesOrTheViewGoes) {
    auto* counter = new ReleaseCounter;
    document->Root()->AppendChild(counter);
    document->NotifyViews(nullptr, ChangeFlag::Selection | ChangeFlag::View3D | ChangeFlag::Time);
    EXPECT_EQ(counter->releases, 0);
    document->NotifyViews(nullptr, ChangeFlag::Tree);
    EXPECT_EQ(counter->releases, 1);
    document->DetachView(pane);
    EXPECT_EQ(counter->releases, 2);
    delete pane;
    pane = nullptr;
    EXPECT_EQ(counter->releases, 2) << "a detached pane holds nothing of the tree";
}

// A click on nothing takes the active item; a second finds it selected already and tells
// nothing.
TEST_F(ViewPaneTest, AClickSelectsWhatItPicksAndTellsTheViewsOnce) {
    document->ClearSelection();
    Click(30, 30);
    EXPECT_EQ(document->NextSelected(SelectionWalk::Restart), document->ActiveItem());
    const std::vector<uint32_t> heard = recorder.Take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), ChangeFlag::Tree) << "the pane's own word comes after the document's";
    Click(30, 30);
    EXPECT_TRUE(recorder.Take().empty());
}

// With Shift the camera the view looks through moves, whatever is selected; without a
// modifier only the open rows of the selected items move.
TEST_F(ViewPaneTest, ADragMovesTheActiveCameraWithAModifierAndTheOpenRowsWithout) {
    SelectOnly(Find("Simulation"));
    recorder.Take();
    Vec3 start = CameraPosition();
    Drag(10, kQualifierShift);
    EXPECT_NE(CameraPosition().x, start.x);
    const std::vector<uint32_t> heard = recorder.Take();
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back() & ChangeFlag::Values);

    SelectOnly(camera);
    camera->OpenRows().clear();
    start = CameraPosition();
    Drag(10, 0);
    EXPECT_EQ(CameraPosition().x, start.x) << "no open row, nothing moves";
    camera->OpenRows() = {CameraRow::Position};
    Drag(10, 0);
    EXPECT_NE(CameraPosition().x, start.x);
}

}  // namespace
