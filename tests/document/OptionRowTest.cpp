/*
 * Drives option rows inside a property sheet and checks what reaches the variable they are bound
 * to. A number committed as text is converted to the variable's type, written through the bound
 * pointer and reported by the sheet as a changed address. The fixture tests place a row over a
 * local variable, act on its editor or its Reset entry, let posted messages settle and then
 * compare the variable, the shown text and the reported changes. The conversion of a NaN is
 * checked directly, without a sheet.
 */
#include "document/OptionRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "SheetFieldTest.h"
#include "document/OptionFields.h"
#include "ui/PopupMenu.h"
#include "ui/UnitDragField.h"
#include "ui/UnitField.h"

namespace {

class OptionRowTest : public SheetFieldTest {
protected:
    // A row of the kind placed in the sheet, bound to `value`.
    template <class T>
    OptionRow<T>* Placed(T* value) {
        auto* row = new OptionRow<T>(sheet);
        row->CreateEditor();
        row->SetLabel("Count");
        sheet->SetTreeCellAt(-1, 0, row);
        row->Bind(value);
        Paint();
        return row;
    }
    // What a row of the kind stores when the user commits the text over 7.
    template <class T>
    T Committed(const char* text) {
        // None of the tables below expects 7, so a commit that writes nothing cannot pass by
        // chance.
        T value = 7;
        OptionRow<T>* row = Placed(&value);
        EXPECT_TRUE(row->OptionEditor()->Units().Commit(text)) << text;
        Settle();
        EXPECT_EQ(sheet->Changed().back(), &value) << text;
        // The row goes while the local it is bound to still exists.
        delete row;
        return value;
    }
    static std::string Shown(NumberField& field) { return field.Units().GetText().Text(); }
    static bool Hidden(NumberField& field) { return (field.Units().Flags() & UnitFieldFlags::ValueHidden) != 0; }
    // Highlights entry 0 and calls the row's menu handler directly, so no popup has to be opened
    // with the mouse.
    void ChooseReset(MenuRow& row) {
        row.ContextMenu()->SelectItem(0);
        row.OnMenu();
        Settle();
    }
};

// The integer kinds truncate toward zero and keep to their type: numbers past its ends are
// the end itself.
TEST_F(OptionRowTest, CommittedNumbersAreTruncatedTowardZeroWithinTheType) {
    constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
    struct IntCase {
        const char* text;
        int32_t stored;
    };
    // 1e12 is far above 2147483647, so it stops at that end, while -0.5 loses its fraction and
    // becomes 0.
    for (const IntCase& c : {IntCase{"2.75", 2}, IntCase{"-2.75", -2}, IntCase{"1e12", kIntMax},
                             IntCase{"-1e12", kIntMin}, IntCase{"-0.5", 0}})
        EXPECT_EQ(Committed<int32_t>(c.text), c.stored) << c.text;
    struct UnsignedCase {
        const char* text;
        uint32_t stored;
    };
    // 4294967295.5 lies just past the largest value and still gives 4294967295, and a negative
    // number gives 0 instead of wrapping round.
    for (const UnsignedCase& c : {UnsignedCase{"3.9", 3u}, UnsignedCase{"-5", 0u}, UnsignedCase{"1e12", 4294967295u},
                                  UnsignedCase{"4294967295.5", 4294967295u}})
        EXPECT_EQ(Committed<uint32_t>(c.text), c.stored) << c.text;
    EXPECT_EQ(Committed<double>("2.75"), 2.75);
    EXPECT_EQ(Committed<double>("-1e12"), -1e12);
}

// A NaN compares false with both ends of a range, so clamping alone does not catch it, and casting
// it to an integer is undefined.
TEST(OptionValueTest, NotANumberGivesZeroForTheIntegerKinds) {
    EXPECT_EQ(ToOptionValue<int32_t>(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ToOptionValue<uint32_t>(std::numeric_limits<double>::quiet_NaN()), 0u);
}

TEST_F(OptionRowTest, ResetGivesBackTheDefaultOnlyWhenBound) {
    int32_t seed = 99;
    IntegerRow* row = Placed(&seed);
    row->SetDefaultValue(12345);
    ASSERT_EQ(row->MenuEntries().Count(), 1);
    EXPECT_EQ(row->MenuEntries().First()->name.Text(), std::string("Reset"));

    row->Reset(&seed);  // a selector: the sheet only repaints
    EXPECT_EQ(seed, 99);
    EXPECT_TRUE(sheet->Changed().empty());

    ChooseReset(*row);
    EXPECT_EQ(seed, 12345);
    EXPECT_EQ(Shown(*row->OptionEditor()), "12345");
    EXPECT_EQ(sheet->Changed(), (std::vector<const void*>{&seed}));

    row->Bind(nullptr);
    // Set back to 99 so that a write through the old binding would show up as 12345.
    seed = 99;
    ChooseReset(*row);
    EXPECT_EQ(seed, 99) << "unbound: nothing is written";
    EXPECT_EQ(sheet->Changed().size(), 1u);
    delete row;
}

// Unbound and mixed editors hide their number; a number typed into a mixed one is written.
TEST_F(OptionRowTest, UnboundAndMixedEditorsHideTheirValue) {
    double frame = 4.5;
    RealRow* row = Placed(&frame);
    RealField& editor = *row->OptionEditor();
    EXPECT_TRUE(editor.IsEnabled());
    EXPECT_FALSE(Hidden(editor));
    EXPECT_EQ(Shown(editor), "4.5");
    EXPECT_TRUE(editor.DragField().GetKnob()->IsEnabled());

    editor.SetMixed(true);
    EXPECT_TRUE(Hidden(editor));
    EXPECT_EQ(editor.Units().Value(), 0.0);
    EXPECT_EQ(frame, 4.5) << "showing nothing writes nothing";
    ASSERT_TRUE(editor.Units().Commit("8"));
    Settle();
    EXPECT_EQ(frame, 8.0);
    // Leaving the mixed state brings back the number of the bound variable, here the 8 just
    // written.
    editor.SetMixed(false);
    EXPECT_EQ(Shown(editor), "8");

    editor.SetReadOnly(true);
    editor.Refresh();
    EXPECT_FALSE(editor.DragField().GetKnob()->IsEnabled());

    row->Bind(nullptr);
    EXPECT_FALSE(editor.IsEnabled());
    EXPECT_TRUE(Hidden(editor));
    EXPECT_EQ(editor.Units().Value(), 0.0);
    delete row;
}

}  // namespace
