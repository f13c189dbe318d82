/*
 * Checks a pane that lists a document's tree, with a heading row, a project row and below it a row
 * for each item. The fixture hands the sample tree to a document and attaches the pane and a
 * recorder as its views. Some tests change the document and expect the rows to follow; others
 * press the mouse or keys on a row and expect the document or the item to react. Labels are read
 * after a repaint, and the marks on the rows are compared with their images pixel by pixel.
 */
#include "document/ProjectTreePane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PaneTestSupport.h"
#include "TestGroups.h"
#include "document/ProjectTreeImages.h"
#include "document/ProjectTreeList.h"
#include "document/ProjectTreeRow.h"
#include "platform/PanelInput.h"

namespace {

using Labels = std::vector<std::string>;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00A000;
constexpr uint32_t kRed = 0xDC0000;

// A 200 x 220 pane showing the sample tree, with a view that records the document's
// notifications.
class ProjectTreePaneTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        // The document takes the tree over, while `cam`, `forces` and the other pointers go on
        // naming its nodes.
        document.SetRoot(std::move(sample.tree));
        pane = new ProjectTreePane(owner.get());
        pane->SetRect({0, 199, 0, 219});
        pane->Build();
        // Attaching is what fills the pane with rows, so its list has to be built by then.
        document.AttachView(pane);
        document.AttachView(&recorder);
        Paint();
    }
    void TearDown() override {
        // The document is a member and outlives the base's TearDown, so it is emptied before that
        // runs.
        document.Clear();
        PaneTest::TearDown();
    }
    ProjectTreeList& List() { return *pane->List(); }
    Labels RowLabels() {
        // The repaint comes first so that changes still pending reach the rows before they are
        // read.
        Paint();
        Labels labels;
        for (int32_t r = 0; r < List().RowCount(); ++r) {
            Field* cell = List().CellAt(r, 0);
            labels.push_back(cell ? cell->Label() : "-");
        }
        return labels;
    }
    // Looked up afresh on each call, because a row is deleted along with its node and a kept
    // pointer would dangle.
    ProjectTreeRow* RowOf(const PropertyGroup* node) { return ProjectTreePane::FindRow(node, pane->RootRow()); }
    // The row's rectangle in panel coordinates.
    static Rect PanelRect(ProjectTreeRow* row) { return row->LocalToPanel(row->LocalBounds()); }
    void Click(ProjectTreeRow* row) {
        const Rect r = PanelRect(row);
        Press(*panel, r.left + 40, (r.top + r.bottom) / 2);
        Release(*panel, r.left + 40, (r.top + r.bottom) / 2);
        // Moves the clock on, so that successive clicks in a test lie apart in time.
        Advance(1000);
        Settle();
    }
    // Presses with both button flags set, near the top of the row, and releases at the same point.
    // The two events are handled one by one, so the menu sees the press before the release. The
    // menu returned stays hidden if the item has no commands.
    PopupMenu& OpenMenuOn(ProjectTreeRow* row) {
        const Rect r = PanelRect(row);
        const int32_t both = kMousePrimary | kMouseSecondary;
        Queue({PanelEventKind::Press, r.left + 40, r.top + 2, both});
        panel->HandleHostEvents(kPanelHandleNoWait);
        Queue({PanelEventKind::Release, r.left + 40, r.top + 2, both});
        panel->HandleHostEvents(kPanelHandleNoWait);
        Advance(1000);
        return List().ContextMenu();
    }
    // The pixels of the row's mark area {left, left + w - 1, top, top + h - 1} that have the
    // colour, as text rows.
    std::vector<std::string> MarkMask(ProjectTreeRow* row, int32_t dx, int32_t dy, const ImageRecord& image,
                                      uint32_t colour) {
        const Rect r = PanelRect(row);
        // `dx` counts from the row's indent and `dy` from its middle: a `dy` of -5 starts five
        // pixels above the middle.
        const int32_t left = r.left + row->Indent() + dx;
        const int32_t top = r.top + row->Height() / 2 + dy;
        return Mask(*panel, {left, left + image.width - 1, top, top + image.height - 1}, colour);
    }
    // The image's pixels of one colour as text rows.
    static std::vector<std::string> ImageMask(const ImageRecord& image, uint32_t colour) {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < image.height; ++y) {
            std::string row;
            for (int32_t x = 0; x < image.width; ++x) {
                // Pixels take four bytes, row after row: in an image 10 wide, pixel (2, 1) starts
                // at byte 48. The first byte tells whether the pixel is drawn, the others are red,
                // green and blue. Without the test of the first byte, undrawn pixels holding zeros
                // would count as black.
                const uint8_t* p = image.pixels + 4 * (y * image.width + x);
                const uint32_t rgb = uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
                row += p[0] != 0 && rgb == colour ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Declared ahead of the document, so it is set up before the document is made and undone after
    // the document is gone.
    TestFactoryScope factory;
    TreeDocument document;
    FlagRecorder recorder;
    ProjectTreePane* pane = nullptr;
    // Has to stand before the pointers below, which are initialised from it in the order of
    // declaration.
    SampleTree sample;
    TestCamera* cam = sample.cam;
    TestFolder* forces = sample.forces;
    TestCommandItem* gravity = sample.gravity;
    TestItem* wind = sample.wind;
    TestCamera* cam2 = sample.cam2;
};

// Row 0 is the heading and row 1 the project row, so the items start at 2 and "Wind" is row 5.
const Labels kAllRows{"Items", "Project - My Project", "Camera", "Forces", "Gravity", "Wind", "Drag", "Camera 2"};

}  // namespace

TEST_F(ProjectTreePaneTest, RowsMirrorTheTreeUnderTheProjectRow) {
    EXPECT_EQ(RowLabels(), kAllRows);
    // Wind is a child of Forces, and one level of the tree is 18 pixels of indent.
    EXPECT_EQ(RowOf(wind)->Indent(), RowOf(forces)->Indent() + 18);
    EXPECT_EQ(List().CellAt(0, 0)->Label(), "Items");
}

TEST_F(ProjectTreePaneTest, MarksShowTheActiveCameraAndTheOnOffState) {
    // Selecting a camera also makes it the active item, which puts the mark on its row.
    document.Select(cam);
    Paint();
    Screenshot("project-tree-marks");
    const ImageRecord& camera = ActiveMarkImage();
    EXPECT_EQ(MarkMask(RowOf(cam), 2, -5, camera, kWhite), ImageMask(camera, kWhite));
    EXPECT_EQ(MarkMask(RowOf(cam), 2, -5, camera, 0), ImageMask(camera, 0));
    EXPECT_EQ(MarkMask(RowOf(gravity), 2, -4, OnMarkImage(), kGreen), ImageMask(OnMarkImage(), kGreen));
    EXPECT_EQ(MarkMask(RowOf(wind), 3, -3, OffMarkImage(), kRed), ImageMask(OffMarkImage(), kRed));

    // Exactly one row carries the mark.
    document.SetActiveItem(cam2);
    Paint();
    EXPECT_TRUE(RowOf(cam2)->HasActiveMark());
    EXPECT_FALSE(RowOf(cam)->HasActiveMark());
    EXPECT_NE(MarkMask(RowOf(cam), 2, -5, camera, kWhite), ImageMask(camera, kWhite));
}

TEST_F(ProjectTreePaneTest, ClickSelectsTheItemAndNamesItInTheStatus) {
    document.Select(cam);
    Paint();
    // Empties the recorder, so that what is heard later comes from the click and not from the
    // selection above.
    recorder.Take();
    Click(RowOf(gravity));
    EXPECT_EQ(document.SelectionCount(), 1u);
    EXPECT_EQ(document.NextSelected(SelectionWalk::Restart), gravity);
    EXPECT_FALSE(cam->IsSelected());
    EXPECT_EQ(document.ActiveItem(), cam) << "a controller cannot drive the view";
    EXPECT_TRUE(RowOf(gravity)->IsSelected());
    EXPECT_FALSE(RowOf(cam)->IsSelected());
    EXPECT_EQ(document.Status().Text(), "Active Item: Gravity");
    const std::vector<uint32_t> heard = recorder.Take();
    EXPECT_NE(std::find(heard.begin(), heard.end(), 32u), heard.end());
    Screenshot("project-tree-click");
}

TEST_F(ProjectTreePaneTest, OnlyItemsOfTheSelectedItemsTypeCanJoinTheSelection) {
    document.Select(cam);
    EXPECT_FALSE(List().IsCellSelectable(RowOf(gravity)));
    EXPECT_TRUE(List().IsCellSelectable(RowOf(cam2)));
    EXPECT_FALSE(List().IsCellSelectable(pane->RootRow())) << "same type as the selected camera? no: a folder";
}

TEST_F(ProjectTreePaneTest, CommandMenuRunsTheChosenCommandOnItsItem) {
    PopupMenu& menu = OpenMenuOn(RowOf(gravity));
    ASSERT_FALSE(menu.IsHidden());
    ASSERT_EQ(List().MenuEntries().Count(), 2);
    Settle();
    Screenshot("project-tree-menu");
    // "Rename": the item renames itself and reports the change.
    const Rect entry = menu.LocalToPanel(menu.EntryArea());
    // One text height and five pixels below the top of the entries lies in the second one, which
    // has index 1.
    const int32_t second = entry.top + Control::DisplayMetrics().textHeight + 5;
    Move(*panel, entry.left + 10, second);
    Release(*panel, entry.left + 10, second);
    Settle();
    EXPECT_TRUE(menu.IsHidden());
    EXPECT_EQ(gravity->menuCalls, (std::vector<int32_t>{1}));
    EXPECT_EQ(RowLabels(),
              (Labels{"Items", "Project - My Project", "Camera", "Forces", "renamed", "Wind", "Drag", "Camera 2"}));

    // A choice with nothing highlighted reaches no item.
    OpenMenuOn(RowOf(gravity));
    // The message is sent by hand with no entry highlighted; the list of calls must still hold
    // just the one from before.
    MessageNode::Send(&List(), Notification(&menu, MsgPopupChosen));
    EXPECT_EQ(gravity->menuCalls, (std::vector<int32_t>{1}));

    OpenMenuOn(RowOf(wind));
    EXPECT_TRUE(List().ContextMenu().IsHidden()) << "an item without commands has no menu";
}

// The item deletes itself while its menu is open: the choice is dropped.
TEST_F(ProjectTreePaneTest, MenuOfAnItemDeletedMeanwhileRunsNothing) {
    PopupMenu& menu = OpenMenuOn(RowOf(gravity));
    document.DeleteItem(gravity);
    // The menu is the list's and not the row's, so the reference still holds after Gravity's row
    // has gone.
    menu.SelectItem(0);
    MessageNode::Send(&List(), Notification(&menu, MsgPopupChosen));
    EXPECT_EQ(RowLabels(), (Labels{"Items", "Project - My Project", "Camera", "Forces", "Wind", "Drag", "Camera 2"}));
}

TEST_F(ProjectTreePaneTest, KeysGoToTheCurrentRowsItem) {
    Click(RowOf(gravity));
    // The reference turns null when its control is deleted, which a plain pointer could not show.
    ControlRef gone(RowOf(gravity));
    Key(*panel, 127);
    Settle();
    EXPECT_EQ(gone.Get(), nullptr) << "the item deleted itself and its row went with it";
    EXPECT_EQ(RowLabels(), (Labels{"Items", "Project - My Project", "Camera", "Forces", "Wind", "Drag", "Camera 2"}));
    Key(*panel, 127);  // the current row is now another item's, which ignores the key
    Settle();
    EXPECT_EQ(RowLabels().size(), 7u);
}

TEST_F(ProjectTreePaneTest, RowsFollowDeletionsAndChangesBelowTheChangedNode) {
    ControlRef gravityRow(RowOf(gravity));
    EXPECT_TRUE(document.DeleteItem(forces));
    EXPECT_EQ(gravityRow.Get(), nullptr) << "the rows of the deleted subtree are deleted";
    EXPECT_EQ(RowLabels(), (Labels{"Items", "Project - My Project", "Camera", "Camera 2"}));

    auto* added = AddChild(cam2, new TestItem("Added"));
    // Adding the child tells the views nothing; this message makes the document announce it, and
    // the pane then adds the row and selects it.
    MessageNode::Send(&document, {MsgItemCreated, PointerArg(added)});
    EXPECT_EQ(RowLabels(), (Labels{"Items", "Project - My Project", "Camera", "Camera 2", "Added"}));
    EXPECT_TRUE(RowOf(added)->IsSelected());
    EXPECT_EQ(document.ChangedNode(), nullptr) << "the pane clears it";
}

// A tree change with no changed node (a pick, a command, an edit with nothing selected) may
// lie anywhere: the rows are brought in line from the root, and rows of nodes gone are deleted.
TEST_F(ProjectTreePaneTest, TreeChangeWithoutAChangedNodeResyncsFromTheRoot) {
    ControlRef windRow(RowOf(wind));
    auto* fresh = new TestItem("Fresh");  // made first, so that it cannot take the freed address
    // Deleted without going through the document, so until the notification below Wind's row
    // stands for a node that no longer exists.
    delete wind;
    AddChild(forces, fresh);
    document.SetChangedNode(nullptr);
    document.NotifyViews(nullptr, ChangeFlag::Tree);
    EXPECT_EQ(windRow.Get(), nullptr);
    EXPECT_EQ(RowLabels(),
              (Labels{"Items", "Project - My Project", "Camera", "Forces", "Gravity", "Drag", "Fresh", "Camera 2"}));

    cam2->hitDistance = 0.5;
    EXPECT_TRUE(document.PickItem({}, {0, 0, 1}));  // notifies 18 without a changed node
    EXPECT_TRUE(RowOf(cam2)->HasActiveMark());
    EXPECT_TRUE(RowOf(cam2)->IsSelected());
}

TEST_F(ProjectTreePaneTest, RenamedSelectedItemShowsItsNewNameOnValues) {
    document.Select(wind);
    // Clears what the selection left to redraw, so a dirty row afterwards comes from the
    // notification.
    Paint();
    wind->SetName("Breeze");
    document.NotifyViews(nullptr, ChangeFlag::Values);
    // Read before RowLabels, which repaints.
    EXPECT_TRUE(RowOf(wind)->IsDirty());
    EXPECT_FALSE(RowOf(cam)->IsDirty());
    EXPECT_EQ(RowLabels()[5], "Breeze");
}

TEST_F(ProjectTreePaneTest, DetachedPaneKeepsNoRowsAndAnEmptyDocumentShowsTheProjectRow) {
    document.DetachView(pane);
    EXPECT_EQ(pane->RootRow(), nullptr);
    EXPECT_EQ(RowLabels(), (Labels{"Items"}));

    TreeDocument empty;
    empty.AttachView(pane);
    EXPECT_EQ(RowLabels(), (Labels{"Items", "Project"}));
    // A key on the project row of a document without a tree reaches no item.
    List().SetCurrentRow(1);
    Key(*panel, 127);
    Settle();
    EXPECT_EQ(RowLabels(), (Labels{"Items", "Project"}));
    // `empty` is a local and ends with this test, while the pane lives on until TearDown, so the
    // two are parted here.
    empty.DetachView(pane);
}
