/*
 * Checks the property sheets of the force items against a table that gives, for each, the item,
 * its sheet, the expected rows and the row that edits each value. The fixture builds a pane and a
 * document around one particle group, and Show adds a case's sheet and item and selects the item.
 * Tests then either read the rows back or work the sheet's controls and look at what reached the
 * item. Row identifiers are the link between the two sides, so the same numbers must hold in sheet
 * and item.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SheetFieldTest.h"
#include "SheetRowIds.h"
#include "TestGroups.h"
#include "document/OptionFields.h"
#include "document/OptionRows.h"
#include "document/ChoiceField.h"
#include "document/ValueRows.h"
#include "document/SheetPane.h"
#include "engine/CurrentSimulation.h"
#include "engine/ForcePlacement.h"
#include "engine/LayoutItem.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "host/panels/PanelPng.h"
#include "project/Assembler.h"
#include "project/AssemblerSheet.h"
#include "project/Drag.h"
#include "project/DragSheet.h"
#include "project/Flocking.h"
#include "project/FlockingSheet.h"
#include "project/ForceField.h"
#include "project/ForceFieldSheet.h"
#include "project/ParticleField.h"
#include "project/ParticleFieldSheet.h"
#include "project/PlacedForceSheet.h"
#include "project/Wind.h"
#include "project/WindSheet.h"
#include "ui/ChoiceButton.h"
#include "ui/SheetBook.h"
#include "ui/UnitField.h"

namespace {

// Numbers the labels consecutively: Rows({"Bounding Shape", "Parent"}, 4) gives "Bounding Shape=4"
// and "Parent=5".
std::vector<std::string> Rows(std::initializer_list<const char*> labels, int32_t first) {
    std::vector<std::string> rows;
    int32_t id = first;
    for (const char* label : labels) rows.push_back(std::string(label) + "=" + std::to_string(id++));
    return rows;
}

// Keeps the parts in the order given, which is the order on the sheet and need not follow the
// identifiers.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> rows;
    for (const auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// The PGROUP row stands for the group that SetUp adds to the document, so its label must match the
// name given there. It carries 0, the value that also means no row.
const std::vector<std::string> kHead = {"Name=1", "Affected Particle Groups=2", "PGROUP=0"};

// A placement's rows from the Position row's identifier on.
std::vector<std::string> PlacementRowIds(int32_t position) {
    // Takes twelve identifiers. From 6, Position is 6, its X 7, Orientation 10, Scale 14 and the
    // last Z 17.
    return Rows({"Position", "X", "Y", "Z", "Orientation", "Heading", "Pitch", "Bank", "Scale", "X", "Y", "Z"}, position);
}

// Takes sixteen identifiers from group on. With 4, the placement runs from 6 to 17, Shape Type is
// 18 and Negate 19, although Negate comes first on the sheet.
std::vector<std::string> BoundingRows(int32_t group) {
    return Join({Rows({"Bounding Shape", "Parent"}, group), PlacementRowIds(group + 2),
                 {"Negate=" + std::to_string(group + 15), "Shape Type=" + std::to_string(group + 14)}});
}

// Holds functions rather than objects, so that items and sheets are made only when a test shows
// the case, with the fixture's simulation already current. The raw pointers they return are handed
// to the document and the pane.
struct SheetCase {
    const char* shot;
    std::function<PropertyGroup*()> make;
    std::function<PropertySheet*(Control*)> makeSheet;
    // Label and identifier of each row, in the order shown on the sheet.
    std::vector<std::string> rows;
    std::vector<int32_t> selected;  // when first shown
    // Values of the item with the rows that edit them (0: none).
    std::function<std::vector<std::pair<const void*, int32_t>>(PropertyGroup&)> fields;
};

using Fields = std::vector<std::pair<const void*, int32_t>>;

// The values every sheet with a bounding shape maps alike.
template <class Item>
Fields BoundingFields(Item& item, const Parameter& used, int32_t group) {
    // Rows are found by address. The frame itself stands for its Parent row, a whole vector for
    // its heading row and a component for its axis row. The usage parameter is passed in because
    // its member name differs between items.
    ItemFrame& frame = item.BoundingShape;
    return {{&item.EditableName(), 1}, {&item.links, 2},          {&used, group},
            {&frame, group + 1},        {&frame.Position.Y, group + 4}, {&frame.Size, group + 10},
            {&frame.shape, group + 14}, {&frame.Negate, group + 15}};
}

// Item occurs in no parameter, so it can't be deduced and callers have to name it, as in
// With<Drag>.
template <class Item>
Fields With(Fields fields, std::initializer_list<std::pair<const void*, int32_t>> more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// The order matters: later tests take the force field as entry 2 and the assembler as the last
// entry, so a new case must not shift them.
std::vector<SheetCase> SheetCases() {
    return {
        {"drag-sheet", [] { return new Drag; }, [](Control* book) { return new DragSheet(book); },
         Join({kHead, Rows({"Drag Coefficient"}, 3), BoundingRows(4)}), {},
         [](PropertyGroup& g) {
             auto& d = dynamic_cast<Drag&>(g);
             return With<Drag>(BoundingFields(d, d.BoundingShapeUsage, 4), {{&d.Strength, 3}});
         }},
        {"wind-sheet", [] { return new Wind; }, [](Control* book) { return new WindSheet(book); },
         Join({kHead, Rows({"Forward Strength", "Swirl Strength", "Inward Strength", "Turbulence", "Parent", "Position", "X",
                            "Y", "Z", "Orientation", "Heading", "Pitch", "Bank"},
                           3),
               BoundingRows(16)}),
         {WindRow::Position},
         [](PropertyGroup& g) {
             // The wind has a placement of its own besides the bounding shape's, so Parent and
             // Position each occur twice. Its own take 7 to 15, which moves the bounding rows to
             // 16. Orientation.X is the Heading row, 13.
             auto& w = dynamic_cast<Wind&>(g);
             return With<Wind>(BoundingFields(w, w.UseBoundingShape, 16),
                               {{&w.ForwardStrength, 3}, {&w.Turbulence, 6}, {w.ParentSlot(), 7}, {&w.Position, 8},
                                {&w.Position.Z, 11}, {&w.Orientation.X, 13}});
         }},
        {"force-field-sheet", [] { return new ForceField; }, [](Control* book) { return new ForceFieldSheet(book); },
         Join({kHead, {"Field Shape=4", "Strength=3"},
               Rows({"Falloff Exponent", "Parent", "Position", "X", "Y", "Z", "Orientation", "Heading", "Pitch", "Bank"}, 5),
               BoundingRows(15)}),
         {ForceFieldRow::Position},
         [](PropertyGroup& g) {
             // Field Shape is shown above Strength but numbered after it, 4 against 3. The row
             // edits fieldShapeChoice, not the FieldShape that the last test reads.
             auto& f = dynamic_cast<ForceField&>(g);
             return With<ForceField>(BoundingFields(f, f.BoundingShapeUsage, 15),
                                     {{&f.Strength, 3}, {&f.fieldShapeChoice, 4}, {&f.FalloffExponent, 5},
                                      {f.ParentSlot(), 6}, {&f.Position.X, 8}, {&f.Orientation, 11}, {&f.Orientation.Z, 14}});
         }},
        {"particle-field-sheet", [] { return new ParticleField; },
         [](Control* book) { return new ParticleFieldSheet(book); },
         Join({kHead,
               Rows({"Cutoff Radius", "Happy Radius", "Repel Strength", "Repel Falloff Exponent", "Attract Strength",
                     "Attract Falloff Exponent"},
                    3),
               BoundingRows(9)}),
         {},
         [](PropertyGroup& g) {
             // This item has no placement of its own, so the bounding rows follow directly at 9
             // and no row is selected at first.
             auto& f = dynamic_cast<ParticleField&>(g);
             return With<ParticleField>(BoundingFields(f, f.UseBoundingShape, 9),
                                        {{&f.CutoffRadius, 3}, {&f.RepelFalloff, 6}, {&f.AttractFalloff, 8}});
         }},
        {"flocking-sheet", [] { return new Flocking; }, [](Control* book) { return new FlockingSheet(book); },
         Join({kHead,
               Rows({"Min. Acceleration", "Max. Acceleration", "Min. Goal Radius", "Max. Goal Radius", "Falloff Percentage",
                     "Min. Cutoff Speed", "Max. Cutoff Speed", "Max. Divergence", "Parent", "Position", "X", "Y", "Z"},
                    3),
               BoundingRows(16)}),
         {FlockingRow::Position},
         [](PropertyGroup& g) {
             // The goal's position maps only as a whole, to 12. Its X component is expected to
             // give 0 although an X row numbered 13 exists, unlike the wind's and force field's
             // components.
             auto& f = dynamic_cast<Flocking&>(g);
             return With<Flocking>(BoundingFields(f, f.BoundingShapeUsage, 16),
                                   {{&f.MinAcceleration, 3}, {&f.MaxGoalRadius, 6}, {&f.MaxDivergence, 10},
                                    {f.ParentSlot(), 11}, {&f.Position, 12}, {&f.Position.X, 0}});
         }},
        {"assembler-sheet", [] { return new Assembler; }, [](Control* book) { return new AssemblerSheet(book); },
         Join({kHead, Rows({"Use Particle Age", "Time To Assemble By", "Lag Time"}, 3), {"Ease Out=7", "Target Count=6"},
               Rows({"Color From Target", "Affect Particle Color", "Target Color", "Color Duration"}, 8),
               {"Target=27", "Parent=12"}, PlacementRowIds(13), Rows({"Ordered", "Use Normals", "Shape Type"}, 25)}),
         {AssemblerRow::TargetPosition},
         [](PropertyGroup& g) {
             // Has a target instead of a bounding shape, so the list doesn't start from
             // BoundingFields. Target and Shape Type share identifier 27. The count row edits
             // pendingTargetCount, while TargetCount itself maps to no row.
             auto& a = dynamic_cast<Assembler&>(g);
             return Fields{{&a.EditableName(), 1},  {&a.UseAge, 3},          {&a.TimeToAssembleBy, 4},
                           {&a.pendingTargetCount, 6}, {&a.EaseOut, 7},       {&a.UseSourceColor, 8},
                           {&a.TargetColor, 10},     {&a.ColorDuration, 11},  {&a.Target, 27},
                           {&a.Target.Position.Y, 15}, {&a.Target.Size.Z, 24}, {&a.Target.Ordered, 25},
                           {&a.Target.UseNormals, 26}, {&a.TargetCount, 0}};
         }},
    };
}

// Each sheet in a sheet pane 400 x 300 over a document whose root holds the particle group
// folder with "PGROUP" and the item, made while the Simulation is current.
class ForceSheetsTest : public SheetFieldTest {
protected:
    void SetUp() override {
        SheetFieldTest::SetUp();
        // Hides the base fixture's own sheet, so that it doesn't appear in the panel together with
        // the pane.
        sheet->SetHidden(true);
        simulation.geometryCache.SetGlobalLookup(host->Lookup());
        // Has to come before any item is made, since items are expected to be created while this
        // simulation is current.
        SetCurrentSimulation(&simulation);
        pane = new SheetPane(panel.get());
        pane->Build();
        // The bounds are inclusive, left and right before top and bottom: 0 to 399 is 400 wide and
        // 0 to 299 is 300 high.
        pane->SetRect({0, 399, 0, 299});
        auto root = std::make_unique<PropertyGroup>();
        auto* folder = new TestGroupFolder;
        root->AppendChild(folder);
        group = new TestParticleGroup("PGROUP");
        folder->AppendChild(group);
        simulation.AddGroup(*group);
        document = std::make_unique<TreeDocument>();
        document->SetRoot(std::move(root));
        // Comes last, when the pane is built and the tree already has its root and group.
        document->AttachView(pane);
    }
    void TearDown() override {
        document.reset();
        simulation.RemoveGroup(*group);
        // The current simulation is reached through a global, which must not go on pointing at
        // this fixture's member.
        SetCurrentSimulation(nullptr);
        SheetFieldTest::TearDown();
    }
    // The sheet in the pane and the item in the document, selected and shown.
    template <class S = PropertySheet>
    S* Show(const SheetCase& c, PropertyGroup*& item) {
        // The sheet joins the pane before the item is selected, so the selection has a sheet to
        // bring up. Sheets and items add up over repeated calls, so in a loop a later case runs
        // beside the earlier ones. The result is null if the sheet isn't an S, even though both
        // have been added by then.
        auto* shown = c.makeSheet(pane->Book());
        pane->AddSheet(shown);
        item = c.make();
        document->Root()->AppendChild(item);
        document->Select(item);
        Paint();
        return dynamic_cast<S*>(shown);
    }
    void Screenshot(const std::string& shot) {
        // Paints again so that the picture shows changes made since Show.
        Paint();
        WritePanelScreenshot(*panel, shot);
    }

    Simulation simulation;
    SheetPane* pane = nullptr;  // a child of the panel
    std::unique_ptr<TreeDocument> document;
    TestParticleGroup* group = nullptr;  // the document's
};

// Every row numbered as the item's Update and drags expect, the right row selected when the
// sheet is first shown, and every row's value mapped back to its identifier.
TEST_F(ForceSheetsTest, EachSheetNumbersItsRowsAndMapsItsValues) {
    for (const SheetCase& c : SheetCases()) {
        PropertyGroup* item = nullptr;
        PropertySheet* shown = Show(c, item);
        ASSERT_NE(shown, nullptr) << c.shot;
        // Compares labels, identifiers and order at once, so a moved or renumbered row fails here.
        EXPECT_EQ(SheetRowIds(*shown), c.rows) << c.shot;
        EXPECT_EQ(item->OpenRows(), c.selected) << c.shot;
        Screenshot(c.shot);
        // The lookup goes by the value's address, and 0 is the expected answer for a value without
        // a row.
        for (const auto& [value, row] : c.fields(*item)) EXPECT_EQ(shown->RowOfField(item, value), row) << c.shot << " " << row;
    }
}

// The parent chosen in a placed force's sheet becomes the force's, with one reference to it;
// the parent before and, at "(none)", the last one go back to the registry.
TEST_F(ForceSheetsTest, EachPlacedForceHoldsOneReferenceToTheParentChosenInItsSheet) {
    int32_t placed = 0;
    for (const SheetCase& c : SheetCases()) {
        PropertyGroup* item = nullptr;
        auto* shown = Show<PlacedForceSheet>(c, item);
        // Show gives null for sheets that don't derive from PlacedForceSheet, and those cases are
        // passed over. The counter shows at the end that the loop didn't skip them all.
        if (shown == nullptr) continue;
        SCOPED_TRACE(c.shot);
        ++placed;
        auto& force = dynamic_cast<ForcePlacement&>(*item);
        ChoiceButton& parents = shown->parent->ItemChoice()->Button();
        Choose(parents, 2);
        ASSERT_NE(force.ParentItem(), nullptr);
        EXPECT_EQ(force.ParentItem()->name, "Beta");
        Choose(parents, 3);
        ASSERT_NE(force.ParentItem(), nullptr);
        EXPECT_EQ(force.ParentItem()->name, "Gamma");
        // The force held the only reference to Beta, so choosing Gamma removes Beta from the
        // registry altogether.
        EXPECT_EQ(registry.FindByName("Beta"), nullptr);
        EXPECT_EQ(registry.FindByName("Gamma")->RefCount(), 1);
        Choose(parents, 0);
        EXPECT_EQ(force.ParentItem(), nullptr);
        // An empty registry also gives the next case a clean start, with no parent left over from
        // this one.
        EXPECT_EQ(registry.Count(), 0);
    }
    EXPECT_EQ(placed, 3) << "the wind, the force field and the flocking goal";
}

// A count typed in the sheet draws that many targets at once; one past the largest stops there.
TEST_F(ForceSheetsTest, ATargetCountTypedInTheSheetDrawsTheTargetsAndStopsAtTheLargest) {
    PropertyGroup* item = nullptr;
    // The table is a temporary, but it lives until the end of this statement, and Show uses the
    // case only during the call.
    auto* shown = Show<AssemblerSheet>(SheetCases().back(), item);
    ASSERT_NE(shown, nullptr);
    auto& assembler = dynamic_cast<Assembler&>(*item);
    // The typed number goes into pendingTargetCount; TargetCount and the targets are looked at
    // only after Settle has let the edit take effect.
    ASSERT_TRUE(shown->targetCount->OptionEditor()->Units().Commit("50"));
    Settle();
    EXPECT_EQ(assembler.TargetCount, 50u);
    EXPECT_EQ(assembler.targets.size(), 50u);
    // The largest unsigned 32-bit value is accepted by the field itself; the limit is applied
    // afterwards, to the pending count as well as to the one in use.
    ASSERT_TRUE(shown->targetCount->OptionEditor()->Units().Commit("4294967295"));
    Settle();
    EXPECT_EQ(assembler.pendingTargetCount, AssemblerAction::kMaxTargetCount);
    EXPECT_EQ(assembler.TargetCount, AssemblerAction::kMaxTargetCount);
}

// The field's shape chosen in the sheet reaches the action, and the view is asked to redraw.
TEST_F(ForceSheetsTest, AFieldShapeChosenInTheSheetChangesTheField) {
    PropertyGroup* item = nullptr;
    auto* shown = Show<ForceFieldSheet>(SheetCases()[2], item);
    ASSERT_NE(shown, nullptr);
    Choose(shown->fieldShape->Choice()->Button(), 2);
    Settle();
    // Reads the action's FieldShape rather than the choice value the row edits, so the test also
    // covers the step that carries one over to the other.
    EXPECT_EQ(dynamic_cast<ForceField&>(*item).FieldShape, ForceFieldShape::Plane);
}

}  // namespace
