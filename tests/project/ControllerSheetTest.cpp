/*
 * Tests the sheets of Gravity and Fountain from the row ids they show down to the values that
 * edits leave in the items. The fixture puts a sheet pane in the base fixture's panel and attaches
 * it to a document as a view, so selecting an item in the document and painting is what brings up
 * its sheet. The document holds the tree, while the tests keep plain pointers into it. Two tests
 * compare row order and field lookup with fixed tables; the other two change a value through a
 * sheet and look for the result in the item, without calling the item's Update themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SheetFieldTest.h"
#include "SheetRowIds.h"
#include "TestGroups.h"
#include "document/OptionFields.h"
#include "document/OptionRows.h"
#include "document/ParameterRow.h"
#include "document/SheetPane.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"
#include "engine/CurrentSimulation.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "host/panels/PanelPng.h"
#include "project/Fountain.h"
#include "project/FountainSheet.h"
#include "project/Gravity.h"
#include "project/GravitySheet.h"
#include "ui/SheetBook.h"
#include "ui/UnitField.h"

namespace {

// Both sheets in a sheet pane 400 x 300 over a document whose root holds the particle group
// folder with "PGROUP", a Gravity and a Fountain, made while the Simulation is current.
class ControllerSheetTest : public SheetFieldTest {
protected:
    void SetUp() override {
        SheetFieldTest::SetUp();
        // This sheet belongs to the base fixture and shares the panel with the pane built below.
        sheet->SetHidden(true);
        simulation.geometryCache.SetGlobalLookup(host->Lookup());
        SetCurrentSimulation(&simulation);
        pane = new SheetPane(panel.get());
        pane->Build();
        // Both ends count: 0 to 399 is 400 columns and 0 to 299 is 300 rows.
        pane->SetRect({0, 399, 0, 299});
        gravitySheet = new GravitySheet(pane->Book());
        fountainSheet = new FountainSheet(pane->Book());
        pane->AddSheet(gravitySheet);
        pane->AddSheet(fountainSheet);
        // The order matters from here on: the group is registered with the current Simulation
        // before Gravity and Fountain are constructed, and both sheets are expected to list a
        // PGROUP row.
        auto root = std::make_unique<PropertyGroup>();
        auto* folder = AddChild(root.get(), new TestGroupFolder);
        group = AddChild(folder, new TestParticleGroup("PGROUP"));
        simulation.AddGroup(*group);
        gravity = AddChild(root.get(), new Gravity);
        fountain = AddChild(root.get(), new Fountain);
        document = std::make_unique<TreeDocument>();
        document->SetRoot(std::move(root));
        // The view is attached once the tree is complete, so a later Select reaches the pane with
        // its sheets already added.
        document->AttachView(pane);
    }
    void TearDown() override {
        document.reset();
        simulation.RemoveGroup(*group);
        // The Simulation is a member of the fixture and dies with it, so the global pointer must
        // not outlive the test.
        SetCurrentSimulation(nullptr);
        SheetFieldTest::TearDown();
    }
    // Hands back the child with its own type, so one expression can create an item, hang it in the
    // tree and keep a typed pointer to it.
    template <class G>
    static G* AddChild(PropertyGroup* parent, G* child) {
        parent->AppendChild(child);
        return child;
    }
    void Show(PropertyGroup* item) {
        document->Select(item);
        Paint();
    }
    void Screenshot(const std::string& shot) {
        Paint();
        WritePanelScreenshot(*panel, shot);
    }

    Simulation simulation;
    SheetPane* pane = nullptr;  // a child of the panel
    GravitySheet* gravitySheet = nullptr;
    FountainSheet* fountainSheet = nullptr;
    std::unique_ptr<TreeDocument> document;
    TestParticleGroup* group = nullptr;  // the document's
    Gravity* gravity = nullptr;
    Fountain* fountain = nullptr;
};

// Each entry reads label=id in display order. Labels repeat, as with Orientation at 4 and 14, so
// only the id tells such rows apart, and the ids need not rise: Negate=23 stands before Shape
// Type=22.
TEST_F(ControllerSheetTest, TheGravitySheetNumbersItsRowsAndSelectsTheOrientation) {
    Show(gravity);
    const std::vector<std::string> expected = {
        "Name=1",     "Affected Particle Groups=2", "PGROUP=0", "Strength=3", "Orientation=4", "Heading=5", "Pitch=6", "Bank=7",
        "Bounding Shape=8", "Parent=9", "Position=10", "X=11", "Y=12", "Z=13", "Orientation=14", "Heading=15", "Pitch=16",
        "Bank=17",       "Scale=18",  "X=19",  "Y=20", "Z=21", "Negate=23", "Shape Type=22",
    };
    EXPECT_EQ(SheetRowIds(*gravitySheet), expected);
    EXPECT_EQ(gravity->OpenRows(), std::vector<int32_t>{GravityRow::Orientation});
    Screenshot("gravity-sheet");

    // The lookup goes by the address of a member. A component has its own row, so
    // BoundingShape.Position.Y gives 12, the Y under Position. An address that the sheet has no
    // row for gives 0, as for the fountain's BirthRate.
    const std::pair<const void*, int32_t> fields[] = {
        {&gravity->EditableName(), 1},         {&gravity->links, 2},
        {&gravity->Strength, 3},               {&gravity->Direction, 4},
        {&gravity->Direction.X, 0},            {&gravity->BoundingShapeUsage, 8},
        {&gravity->BoundingShape, 9},          {&gravity->BoundingShape.Position.Y, 12},
        {&gravity->BoundingShape.Size, 18},    {&gravity->BoundingShape.shape, 22},
        {&gravity->BoundingShape.Negate, 23},  {&fountain->BirthRate, 0},
    };
    for (const auto& [value, row] : fields) EXPECT_EQ(gravitySheet->RowOfField(gravity, value), row) << row;
    // The address is one the sheet knows, row 3 above, but the item passed is the fountain, so the
    // answer is 0.
    EXPECT_EQ(gravitySheet->RowOfField(fountain, &gravity->Strength), 0) << "asked for another item";
}

// An edit in the sheet reaches the item through its row, and the action follows at once.
TEST_F(ControllerSheetTest, AStrengthEditedInTheSheetChangesThePullAtOnce) {
    Show(gravity);
    ASSERT_TRUE(gravitySheet->strength->ParameterEditor() != nullptr);
    gravity->Strength.value = 2.0;
    // The value is written directly and then reported by its address, as a finished edit would be.
    // The new Gravity pulls along -y, so a strength of 2 has to give a y of -2 here.
    gravitySheet->OnFieldChanged(&gravity->Strength);
    EXPECT_NEAR(gravity->gravityVector.y, -2.0, 1e-9);
}

// Display order and ids differ more here: the Source block with ids 17 to 32 stands before Birth
// Rate=3. Source and Shape Type share id 32, so that number alone does not tell the two rows
// apart.
TEST_F(ControllerSheetTest, TheFountainSheetNumbersItsRowsInItsOwnOrder) {
    Show(fountain);
    const std::vector<std::string> expected = {
        "Name=1", "Affected Particle Groups=2", "PGROUP=0", "Source=32", "Parent=17", "Position=18", "X=19", "Y=20",
        "Z=21", "Orientation=22", "Heading=23", "Pitch=24", "Bank=25", "Scale=26", "X=27", "Y=28", "Z=29", "Ordered=30",
        "Use Normals=31", "Shape Type=32", "Birth Rate=3", "Minimum Size Factor=33", "Maximum Size Factor=34",
        "Initial Color=4", "Color From Source=5", "Minimum Speed=7", "Maximum Speed=8", "Inherit Velocity=6",
        "Minimum Angle=9", "Maximum Angle=10", "Conic Basis Direction=11", "Heading=12", "Pitch=13", "Bank=14", "Use Strands=15",
        "Strand Count=16",
    };
    EXPECT_EQ(SheetRowIds(*fountainSheet), expected);
    EXPECT_TRUE(fountain->OpenRows().empty());
    Screenshot("fountain-sheet");
    // A new fountain opens no rows of its own, so the source row is expanded by hand for the
    // second picture.
    fountainSheet->Expand(fountainSheet->source);
    Screenshot("fountain-sheet-source");

    const std::pair<const void*, int32_t> fields[] = {
        {&fountain->Source, 32},           {&fountain->Source.Orientation.Z, 25}, {&fountain->Source.UseNormals, 31},
        {&fountain->MaxSizeFactor, 34},    {&fountain->BirthColor, 4},            {&fountain->InheritVelocity, 6},
        {&fountain->BasisDirection.Y, 13}, {&fountain->strandCount, 16},          {&fountain->NumRoots, 0},
    };
    for (const auto& [value, row] : fields) EXPECT_EQ(fountainSheet->RowOfField(fountain, value), row) << row;
}

// The strand count typed in the sheet stops at the largest the item makes, and the strands
// are made at once.
TEST_F(ControllerSheetTest, AStrandCountTypedInTheSheetStopsAtTheLargest) {
    Show(fountain);
    ASSERT_TRUE(fountainSheet->strandCount->OptionEditor()->Units().Commit("5"));
    // The commit only enters the text; the checks wait until Settle has run.
    Settle();
    EXPECT_EQ(fountain->NumRoots, 5u);
    EXPECT_EQ(fountain->StrandCount(), 5u);
    ASSERT_TRUE(fountainSheet->strandCount->OptionEditor()->Units().Commit("1e300"));
    Settle();
    // 1e300 fits no integer type, so it has to be limited before it is converted. The edited field
    // and the item's own NumRoots must both end at the limit.
    EXPECT_EQ(fountain->strandCount, Fountain::kMaxStrands);
    EXPECT_EQ(fountain->NumRoots, Fountain::kMaxStrands);
}

}  // namespace
