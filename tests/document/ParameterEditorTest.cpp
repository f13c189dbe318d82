/*
 * Exercises the editors for parameters: the field for one parameter, the row that adds a Reset
 * entry, the plain property rows they build on and the vector rows with three components. Most
 * tests bind a parameter held in a local variable, act through the parts of the field or the row's
 * menu, and then compare the parameter, the visible parts and the sheet's list of changed
 * addresses. That list grows with each reported write, so its size shows whether a step wrote
 * again or left the value alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "SheetFieldTest.h"
#include "document/LabelField.h"
#include "document/ParameterField.h"
#include "document/ParameterRow.h"
#include "document/PropertyRow.h"
#include "document/VectorParameterRow.h"
#include "engine/LayoutItemChannelSource.h"
#include "engine/Parameter.h"
#include "engine/VectorParameter.h"
#include "ui/ChoiceButton.h"
#include "ui/LabelButton.h"
#include "ui/Palette.h"
#include "ui/PopupMenu.h"
#include "ui/UnitDragField.h"
#include "ui/UnitField.h"

namespace {

using ParameterEditorTest = SheetFieldTest;

TEST(LowestBitOnTest, TakesTheIntegerPartWithinTheRangeOfAnInt) {
    struct Case {
        double value;
        bool on;
    };
    const double huge = 1e300;  // its integer part does not fit an int: clamped, not undefined
    // The fraction is dropped first: 3.7 becomes 3, which is odd and so on, and 2.2 becomes 2,
    // which is off. 1e300 is clamped to 2147483647, an odd number, and -1e300 to -2147483648, an
    // even one. NaN counts as off.
    for (const Case& c : {Case{3.7, true}, Case{2.2, false}, Case{-3.0, true}, Case{huge, true}, Case{-huge, false},
                          Case{std::nan(""), false}, Case{0.5, false}})
        EXPECT_EQ(LowestBitOn(c.value), c.on) << c.value;
}

TEST_F(ParameterEditorTest, ABindShowsTheValueEvenWhereAddingOneChangesNothing) {
    auto* field = Place(new ParameterField(sheet));
    // From 2^53 upwards doubles lie 2 apart, so adding 1 rounds back to the same number. A refresh
    // that marked the old value as stale by adding one to it would see no difference here.
    const double big = std::ldexp(1.0, 53);  // big + 1 == big
    Parameter parameter(big, 0.0, std::ldexp(1.0, 60));
    field->Bind(&parameter);
    EXPECT_EQ(field->Units()->Value(), big);
    field->Units()->SetValue(1.0);  // the editor shows something else meanwhile
    // Binding the same parameter again must reload the editor, even though the pointer has not
    // changed.
    field->Bind(&parameter);
    EXPECT_EQ(field->Units()->Value(), big);
    field->Bind(nullptr);
    EXPECT_EQ(field->Units()->Value(), 0.0);
    EXPECT_FALSE(field->TypeChoice().IsEnabled());
}

TEST_F(ParameterEditorTest, CommittedNumbersAreWrittenOnceAndClampedToTheRange) {
    auto* field = Place(new ParameterField(sheet));
    Parameter parameter(1.0, 0.0, 10.0);
    field->Bind(&parameter);
    struct Case {
        const char* text;
        double stored;
        size_t changes;
    };
    // The last column counts changes over the whole loop. The second "4" equals the stored value
    // and leaves the count at 1; "25" is clamped to 10, which differs from 4 and makes the second
    // change.
    for (const Case& c : {Case{"4", 4.0, 1}, Case{"4", 4.0, 1}, Case{"25", 10.0, 2}}) {
        ASSERT_TRUE(field->Units()->Commit(c.text));
        Settle();
        EXPECT_EQ(parameter.value, c.stored) << c.text;
        EXPECT_EQ(sheet->Changed().size(), c.changes) << c.text;
    }
    EXPECT_EQ(sheet->Changed().back(), &parameter);
}

TEST_F(ParameterEditorTest, OnOffParametersWriteOneOrZeroAndFollowTheirChannel) {
    auto* field = Place(new ParameterField(sheet));
    field->SetNumericMode(ValueDisplay::OnOff);
    EXPECT_EQ(field->FocusControl(), nullptr);
    // The upper end lies above the 1e300 stored further down, so the parameter's own range does
    // not cut that value and only the clamp to an int matters.
    Parameter parameter(0.0, 0.0, 1e301);
    field->Bind(&parameter);
    ASSERT_NE(field->OnOffButton(), nullptr);
    EXPECT_EQ(field->OnOffButton()->Label(), "Off");
    Paint();
    Click(*field->OnOffButton());
    EXPECT_EQ(parameter.value, 1.0);
    EXPECT_EQ(field->OnOffButton()->Label(), "On");
    EXPECT_EQ(sheet->Changed(), (std::vector<const void*>{&parameter}));

    Choose(field->TypeChoice(), 2);  // "Layout Item"
    EXPECT_FALSE(field->OnOffButton()->IsEnabled()) << "a linked value is not set by hand";
    parameter.value = 1e300;
    Choose(*field->ChannelChoice(), 3);
    EXPECT_EQ(parameter.LayoutItemSource()->channel, 3);
    EXPECT_EQ(field->OnOffButton()->Label(), "On") << "the lowest bit of the clamped integer part";
}

TEST_F(ParameterEditorTest, PartsShareTheFieldByKindAndTheEnvelopeButtonAsksForThePage) {
    auto* field = Place(new ParameterField(sheet));
    Parameter parameter(2.0, 0.0, 10.0);
    field->Bind(&parameter);
    // Rect lists left, right, top and bottom, with both ends included. A width of 201 therefore
    // spans columns 0 to 200, and the two halves meet in column 100, which belongs to both.
    field->Layout({201, 36});
    EXPECT_EQ(field->NumericEditor()->GetRect(), (Rect{0, 100, 0, 35}));
    EXPECT_EQ(field->TypeChoice().GetRect(), (Rect{100, 200, 0, 35}));
    EXPECT_EQ(field->TypeChoice().Label(), "Constant");

    Choose(field->TypeChoice(), 1);  // "Envelope"
    EXPECT_EQ(field->TypeChoice().Label(), "Envelope");
    // The kind of the parameter decides which parts exist, so the field is laid out again after
    // each choice. With a second line of parts the 36 pixels split into 0 to 17 and 18 to 35.
    field->Layout({201, 36});
    EXPECT_EQ(field->NumericEditor()->GetRect(), (Rect{0, 100, 0, 17}));
    EXPECT_EQ(field->EnvelopeButton()->GetRect(), (Rect{0, 200, 18, 35}));
    Choose(field->TypeChoice(), 2);  // "Layout Item"
    field->Layout({201, 36});
    EXPECT_EQ(field->EnvelopeButton(), nullptr);
    EXPECT_EQ(field->ItemChoice()->GetRect(), (Rect{0, 100, 18, 35}));
    EXPECT_EQ(field->ChannelChoice()->GetRect(), (Rect{100, 200, 18, 35}));

    Choose(field->TypeChoice(), 1);
    Paint();
    // Choosing a kind sends messages of its own; the list is emptied so that only those of the
    // click are counted.
    sheet->heard.clear();
    Click(*field->EnvelopeButton());
    ASSERT_EQ(sheet->heard.size(), 1u);
    EXPECT_EQ(sheet->heard[0].id, MsgOpenEditorPage);
    EXPECT_EQ(sheet->heard[0].param, 1);
    EXPECT_EQ(sheet->heard[0].data, PointerArg(field));
}

TEST_F(ParameterEditorTest, ParameterRowResetMakesALinkedValueAConstantOfTheDefault) {
    auto* row = new ParameterRow(sheet);
    row->CreateEditor();
    row->SetDefaultValue(0.5);
    Parameter parameter(3.0, 0.0, 10.0);
    parameter.SetKind(ParameterKind::LayoutItem);
    // The source takes over the reference acquired here, so the test does not release it itself.
    parameter.LayoutItemSource()->AdoptItem(registry.AcquireByName("Alpha"));
    row->Bind(&parameter);
    ASSERT_EQ(row->MenuEntries().Count(), 1);
    EXPECT_EQ(row->MenuEntries().First()->name.Text(), std::string("Reset"));
    row->ContextMenu()->SelectItem(0);
    row->OnMenu();
    EXPECT_EQ(parameter.Kind(), ParameterKind::Constant);
    EXPECT_EQ(parameter.value, 0.5);
    // The link held the registry's only item, so a count of 0 shows that the reset let go of it.
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(row->ParameterEditor()->ItemChoice(), nullptr);
    EXPECT_EQ(sheet->Changed(), (std::vector<const void*>{&parameter}));
    delete row;
}

// Rows placed in the stand-in sheet: "top" with children "a" (child "a1") and "b".
class PropertyRowTest : public SheetFieldTest {
protected:
    void SetUp() override {
        SheetFieldTest::SetUp();
        top = Make("top", 1);
        a = Make("a", 2);
        a1 = Make("a1", 3);
        b = Make("b", 4);
        // Attached after `a`, which makes `b` its following sibling; the search test relies on
        // this order.
        top->AttachChild(a);
        a->AttachChild(a1);
        top->AttachChild(b);
        sheet->SetTreeCellAt(-1, 0, top);
        Paint();
    }
    void TearDown() override {
        // Each child is deleted before its parent, and all rows before the base class takes down
        // its own part.
        for (PropertyRow* row : {a1, b, a, top}) delete row;
        SheetFieldTest::TearDown();
    }
    PropertyRow* Make(const char* label, int32_t id) {
        auto* row = new PropertyRow(sheet);
        row->CreateEditor();
        row->SetLabel(label);
        row->SetRowId(id);
        return row;
    }
    PropertyRow* top = nullptr;
    PropertyRow* a = nullptr;
    PropertyRow* a1 = nullptr;
    PropertyRow* b = nullptr;
};

TEST_F(PropertyRowTest, FindRowSearchesChildrenBeforeSiblings) {
    EXPECT_EQ(top->FindRow(3), a1) << "a grandchild, through the first child";
    EXPECT_EQ(top->FindRow(4), b);
    // The search from `a` goes through a1 and then on to b, so it is not confined to the subtree
    // of the row it starts at.
    EXPECT_EQ(a->FindRow(4), b) << "a following sibling";
    EXPECT_EQ(top->FindRow(99), nullptr);
}

TEST_F(PropertyRowTest, ARowWithoutItsOwnEditorShowsAReadOnlyLabel) {
    auto* label = dynamic_cast<LabelField*>(top->Editor());
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsFocusable());
    EXPECT_FALSE(label->IsSelectable());
    EXPECT_EQ(label->LabelColour(), Palette::DimText);
    EXPECT_EQ(label->ParentGrid(), sheet) << "placed with its row";
    // The row itself sits in column 0 and its editor in the column beside it.
    EXPECT_EQ(label->ColumnIndex(), 1);
}

TEST_F(PropertyRowTest, EditorsComeAndGoWithTheirRows) {
    sheet->Expand(top);
    sheet->Expand(a);
    EXPECT_EQ(a1->Editor()->ParentGrid(), sheet);
    EXPECT_EQ(a1->Editor()->RowIndex(), a1->RowIndex());
    // Only `top` is collapsed, yet the grandchild's editor has to leave the grid as well. The
    // editors are not deleted: they are hidden and have no parent grid until their row is shown
    // again.
    sheet->Collapse(top);
    for (PropertyRow* row : {a, a1, b}) {
        EXPECT_EQ(row->Editor()->ParentGrid(), nullptr) << row->Label();
        EXPECT_TRUE(row->Editor()->IsHidden()) << row->Label();
    }
    EXPECT_EQ(top->Editor()->ParentGrid(), sheet);
}

TEST_F(ParameterEditorTest, VectorRowsSummariseWhileCollapsedAndResetToTheirDefaults) {
    struct Case {
        VectorParameterRow* row;
        const char* summary;
        double reset;
    };
    // Both rows edit this one vector, but one after the other: each is unbound before the next is
    // bound.
    VectorParameter vector{{1.0, 2.0, 3.0}, -10.0, 10.0};
    auto* position = new PositionVectorRow(sheet);
    auto* scale = new ScaleVectorRow(sheet);
    for (VectorParameterRow* row : {static_cast<VectorParameterRow*>(position), static_cast<VectorParameterRow*>(scale)}) {
        row->CreateEditor();
        sheet->SetTreeCellAt(-1, 0, row);
    }
    // The same numbers read differently in the two rows: 1.0 is "1 m" as a position and "100 %" as
    // a scale. Their defaults differ too, 0 for a position and 1 for a scale.
    for (const Case& c : {Case{position, "(1 m:2 m:3 m)", 0.0}, Case{scale, "(100 %:200 %:300 %)", 1.0}}) {
        c.row->Bind(&vector);
        EXPECT_EQ(c.row->Summary()->Label(), c.summary);
        sheet->Expand(c.row);
        EXPECT_EQ(c.row->Summary()->Label(), "") << "blank while the components show";
        sheet->Collapse(c.row);
        EXPECT_EQ(c.row->Summary()->Label(), c.summary);
        c.row->ContextMenu()->SelectItem(0);
        c.row->OnMenu();  // "Reset All"
        EXPECT_EQ(vector.Values(), Vec3(c.reset, c.reset, c.reset)) << c.summary;
        // Written to the vector directly, past the rows, so the next case starts from 1, 2, 3
        // without a further reported change.
        vector.SetValues(1.0, 2.0, 3.0);
        c.row->Bind(nullptr);
    }
    // Two resets of three components make six, although the first component of the scale already
    // stood at its default of 1.
    EXPECT_EQ(sheet->Changed().size(), 6u);
    EXPECT_EQ(scale->Component(0).ParameterEditor()->Units()->DisplayUnits().Text(), std::string("%"));
    for (VectorParameterRow* row : {static_cast<VectorParameterRow*>(position), static_cast<VectorParameterRow*>(scale)}) {
        // The test deletes the components itself, last to first, before the row they belong to.
        for (int32_t i = 2; i >= 0; --i) delete &row->Component(i);
        delete row;
    }
}

}  // namespace
