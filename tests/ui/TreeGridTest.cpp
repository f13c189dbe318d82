#include "ui/TreeGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OwnedWidgetTest.h"
#include "platform/PanelInput.h"
#include "ui/FitText.h"

namespace {

constexpr uint32_t kArrowRed = 0xFF0000;
constexpr uint32_t kLineGrey = 0x646464;

// A style-4 tree grid 200 x 120 at panel (10, 10) with one column and the tree
//   root
//     a
//       a1
//       a2
//     b
// whose fields are children of the grid; only the root is placed.
class TreeGridTest : public OwnedWidgetTest {
protected:
    TreeGridTest() : OwnedWidgetTest(320, 240, {10, 309, 10, 229}) {}
    void SetUp() override {
        OwnedWidgetTest::SetUp();
        grid = new TreeGrid(owner.get());
        grid->SetRect({0, 199, 0, 119});
        grid->SetStyle(4);
        grid->AddColumnOfWidth(200);
        root = Make("root");
        a = Make("a");
        a1 = Make("a1");
        a2 = Make("a2");
        b = Make("b");
        root->AttachChild(a);
        a->AttachChild(a1);
        a->AttachChild(a2);
        root->AttachChild(b);
        grid->SetTreeCellAt(0, 0, root);
    }
    TreeField* Make(const char* label) {
        auto* field = new TreeField(grid);
        field->SetLabel(label);
        return field;
    }
    void Paint() {
        panel->RequestRedraw();
        DispatchPostedMessages(PostedDelivery::All);
    }
    // The labels of the rows' cells, top to bottom.
    std::vector<std::string> Rows() {
        std::vector<std::string> labels;
        for (int32_t r = 0; r < grid->RowCount(); ++r) {
            Field* cell = grid->CellAt(r, 0);
            labels.push_back(cell ? cell->Label() : "-");
        }
        return labels;
    }
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, 10 + x, 10 + y); }
    // The grid rows y at which column x has the tree-line grey.
    std::vector<int32_t> LineDots(int32_t x) {
        std::vector<int32_t> dots;
        for (int32_t y = 0; y < 120; ++y)
            if (At(x, y) == kLineGrey) dots.push_back(y);
        return dots;
    }
    static std::vector<int32_t> OddFrom(int32_t first, int32_t last) {
        std::vector<int32_t> odd;
        for (int32_t y = first; y <= last; y += 2) odd.push_back(y);
        return odd;
    }
    void ClickAt(int32_t x, int32_t y) {
        Press(*panel, 10 + x, 10 + y);
        Release(*panel, 10 + x, 10 + y);
        Advance(1000);
        DispatchPostedMessages(PostedDelivery::All);
    }

    TreeGrid* grid = nullptr;
    TreeField* root = nullptr;
    TreeField* a = nullptr;
    TreeField* a1 = nullptr;
    TreeField* a2 = nullptr;
    TreeField* b = nullptr;
};

TEST_F(TreeGridTest, ExpandingInsertsChildRowsIndentedByLevel) {
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root"}));
    grid->Expand(root);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "a", "b"}));
    EXPECT_TRUE(root->IsExpanded());
    grid->Expand(a);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
    EXPECT_EQ(root->Indent(), 10);
    EXPECT_EQ(a->Indent(), 28);
    EXPECT_EQ(a1->Indent(), 46) << "36 px more than the grandparent";
    EXPECT_EQ(b->Indent(), 28);
    EXPECT_EQ(a2->RowIndex(), 3);

    grid->Expand(root);
    grid->Expand(a1);  // no children
    EXPECT_EQ(grid->RowCount(), 5) << "expanding again adds nothing";

    grid->Collapse(root);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root"}));
    EXPECT_FALSE(a->IsExpanded()) << "collapsed with its parent";
    EXPECT_EQ(a1->ParentGrid(), nullptr);
    grid->Collapse(root);
    EXPECT_EQ(grid->RowCount(), 1) << "collapsing again removes nothing";
}

struct ForeignRowCase {
    int32_t at;  // where a row with a cell of its own goes among root, a, a1, a2, b
    std::vector<std::string> rows;
};

// Collapsing takes the subtree's rows only up to a row that holds something else: that row
// and the rows after it stay, with their cells.
TEST_F(TreeGridTest, CollapsingStopsAtARowTheSubtreeDoesNotHold) {
    const ForeignRowCase cases[] = {
        {2, {"root", "x", "a1", "a2", "b"}},
        {3, {"root", "x", "a2", "b"}},
        {5, {"root", "x"}},  // below the subtree: all of it goes
    };
    for (const ForeignRowCase& c : cases) {
        SCOPED_TRACE(c.at);
        TearDown();  // a fresh grid holding root alone
        SetUp();
        grid->Expand(root);
        grid->Expand(a);
        Field* foreign = new Field(grid);
        foreign->SetLabel("x");
        grid->SetCell(grid->InsertRow(c.at), 0, foreign);
        grid->Collapse(root);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(foreign->ParentGrid(), grid);
    }
}

TEST_F(TreeGridTest, PlacingAnExpandedFieldShowsItsExpandedSubtree) {
    grid->RemoveCellAt(0, 0);
    root->MarkExpanded();
    a->MarkExpanded();
    grid->SetTreeCellAt(0, 0, root);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
    EXPECT_EQ(a2->Indent(), 46);
}

TEST_F(TreeGridTest, ChildrenAttachedOrDetachedLaterFollowInTheRows) {
    grid->Expand(root);
    grid->Expand(a);
    TreeField* c = Make("c");
    root->AttachChild(c);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "a", "a1", "a2", "b", "c"}));
    EXPECT_EQ(c->Indent(), 28);
    TreeField* a3 = Make("a3");
    a->AttachChild(a3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "a", "a1", "a2", "a3", "b", "c"}));
    a->DetachChild();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "b", "c"}));
    EXPECT_EQ(a->TreeParent(), nullptr);
    EXPECT_EQ(a1->TreeParent(), a) << "a keeps its own children";
    EXPECT_EQ(a->ParentGrid(), nullptr);
    // A collapsed parent only repaints.
    b->AttachChild(a);
    EXPECT_EQ(grid->RowCount(), 3);
}

// The rows a sibling shows go down to its grandchildren: a new child lands below them all.
TEST_F(TreeGridTest, ANewChildGoesBelowTheWholeShownSubtreeOfItsSiblings) {
    TreeField* x = Make("x");
    a1->AttachChild(x);
    grid->Expand(root);
    grid->Expand(a);
    grid->Expand(a1);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"root", "a", "a1", "x", "a2", "b"}));
    root->AttachChild(Make("c"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "a", "a1", "x", "a2", "b", "c"}));
}

TEST_F(TreeGridTest, DestroyedFieldLeavesTheTreeAndItsRows) {
    grid->Expand(root);
    grid->Expand(a);
    delete a;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "b"}));
    EXPECT_EQ(root->FirstTreeChild(), b);
    EXPECT_EQ(a1->TreeParent(), nullptr);
    EXPECT_EQ(a1->ParentGrid(), nullptr);
    EXPECT_EQ(a2->NextTreeSibling(), nullptr) << "the children are left as loose fields";
}

TEST_F(TreeGridTest, ArrowPressAndEnterToggleAndOtherPressesSelect) {
    Paint();
    ClickAt(5, 9);  // left of root's indent: an ordinary press
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_TRUE(root->IsSelected());
    ClickAt(15, 9);  // on root's arrow, which spans its indent 10 .. 26
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "a", "b"}));
    EXPECT_EQ(grid->CurrentRow(), 0);
    EXPECT_TRUE(root->IsSelected()) << "toggling leaves the selection";
    ClickAt(30, 19 + 9);  // a's arrow, at its indent 28
    EXPECT_EQ(grid->RowCount(), 5);
    ClickAt(50, 2 * 19 + 9);  // a1 has no children: its arrow area takes an ordinary press
    EXPECT_TRUE(a1->IsSelected());
    EXPECT_FALSE(root->IsSelected());
    EXPECT_EQ(grid->CurrentRow(), 2);

    // Enter on a field without children is the grid's, which leaves it to its parents (a
    // panel closes on it).
    EXPECT_FALSE(grid->OnKeyDown(kKeyEnter));
    EXPECT_EQ(grid->RowCount(), 5);
    grid->SetFocus();
    ASSERT_TRUE(grid->SetCurrentRow(1));
    Key(*panel, kKeyEnter);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"root", "a", "b"}));
    Key(*panel, kKeyEnter);
    EXPECT_EQ(grid->RowCount(), 5);
}

TEST_F(TreeGridTest, SelectingAllReachesFieldsThatAreNotShown) {
    EXPECT_TRUE(grid->SetAllSelected(true));
    for (TreeField* field : {root, a, a1, a2, b}) EXPECT_TRUE(field->IsSelected()) << field->Label();
    EXPECT_FALSE(grid->SetAllSelected(true));
    grid->SetAllSelected(false);
    EXPECT_FALSE(a2->IsSelected());

    auto* titled = new TreeGrid(owner.get());  // the title row is no data row
    titled->AddTitledColumnOfWidth("Name", 200);
    titled->SetTreeCellAt(1, 0, new TreeField(titled));
    EXPECT_TRUE(titled->SetAllSelected(true));
    EXPECT_TRUE(titled->CellAt(1, 0)->IsSelected());
    EXPECT_FALSE(titled->CellAt(0, 0)->IsSelected());
}

// The arrow's left edge lies at indent + 3 = 13; rows are 19 high, so t = 5.
TEST_F(TreeGridTest, ArrowPointsRightCollapsedAndDownExpanded) {
    Paint();
    EXPECT_EQ(Mask(*panel, {10 + 13, 10 + 21, 10 + 5, 10 + 13}, kArrowRed),
              (std::vector<std::string>{"#........", "##.......", "###......", "####.....", "#####....",
                                        "####.....", "###......", "##.......", "#........"}));
    grid->Expand(root);
    Paint();
    EXPECT_EQ(Mask(*panel, {10 + 13, 10 + 21, 10 + 5, 10 + 13}, kArrowRed),
              (std::vector<std::string>{".........", ".........", "#########", ".#######.", "..#####..",
                                        "...###...", "....#....", ".........", "........."}));
    EXPECT_EQ(At(13 + 18, 19 + 9), kArrowRed) << "a's arrow, one level in";
    EXPECT_EQ(At(13 + 18, 2 * 19 + 9), Shade(Palette::Background)) << "b has no children and no arrow";
}

// Children hang from the column under their parent's arrow tip (indent + 7): root's at 17,
// a's at 35, 18 px further right. The checkerboard puts dots on odd grid rows here.
TEST_F(TreeGridTest, DottedLinesJoinChildrenToTheirParents) {
    grid->Expand(root);
    grid->Expand(a);
    Paint();
    // root's line: below its arrow, down past a (and a's children, since b follows a), and
    // into b's row down to its stub.
    EXPECT_EQ(LineDots(17), OddFrom(13, 4 * 19 + 10));
    // a's line: below a's arrow, through a1 and to a2's stub.
    EXPECT_EQ(LineDots(35), OddFrom(19 + 12, 3 * 19 + 10));
    // b's stub runs from root's line to b's indent, in b's middle row (even columns here).
    EXPECT_EQ(At(18, 4 * 19 + 10), kLineGrey);
    EXPECT_NE(At(19, 4 * 19 + 10), kLineGrey);
    EXPECT_EQ(At(26, 4 * 19 + 10), kLineGrey);
    EXPECT_NE(At(28, 4 * 19 + 10), kLineGrey);
    grid->SetStyle(0);
    Paint();
    EXPECT_TRUE(LineDots(17).empty()) << "lines only in styles 2 and 4";
}

TEST_F(TreeGridTest, LabelsAreCutWithAnEllipsisOrLeftOut) {
    root->SetLabel("Particle Group");
    grid->SetColumnWidth(0, 80);
    Paint();
    // Room right of the arrow: 80 - 10 - 16 + 1 = 55 px, nine 6-px characters.
    EXPECT_EQ(root->FittedLabel(), "Partic...");
    bool lastDotInked = false;
    for (int32_t x = 26 + 6 * 8; x < 80; ++x)
        for (int32_t y = 0; y < 19; ++y) lastDotInked = lastDotInked || At(x, y) == 0u;
    EXPECT_TRUE(lastDotInked);
    grid->SetColumnWidth(0, 40);
    Paint();
    EXPECT_EQ(root->LabelRoom(), 15);
    for (int32_t x = 26; x < 40; ++x)
        for (int32_t y = 0; y < 19; ++y) ASSERT_NE(At(x, y), 0u) << "not even ... fits: no label at " << x << "," << y;
}

struct FitCase {
    const char* text;
    int32_t room;
    const char* fitted;
};

TEST_F(TreeGridTest, FitTextWithEllipsisCutsTrailingCharacters) {
    const FitCase cases[] = {
        {"abcdef", 36, "abcdef"}, {"abcdefg", 36, "abc..."}, {"abcdefg", 35, "ab..."},
        {"abcdefg", 17, "..."},   {"", 0, ""},               {nullptr, 10, ""},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(FitTextWithEllipsis(*grid, c.text, 5, 5 + c.room), c.fitted) << (c.text ? c.text : "null") << " " << c.room;
}

}  // namespace
