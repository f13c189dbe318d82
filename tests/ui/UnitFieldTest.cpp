/*
 * Checks how a unit field reads typed text, converts between units and guards its value. Most
 * tests type into the field and tab away, which commits the text; the others call the setters
 * directly. The value stays in the unit the field was made with, while the text follows the
 * display unit. A recorder as owner counts the commits, and goes on counting when a test replaces
 * the field.
 */
#include "ui/UnitField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "WidgetRecorder.h"

namespace {

class UnitFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(300, 100);
        // A second focusable control gives Tab somewhere to go, so that the field under test loses
        // the focus and commits.
        next = std::make_unique<TextEdit>(panel.get());
        next->SetRect({10, 109, 40, 59});
        next->SetFocusable(true);
    }
    void TearDown() override {
        // The fixture owns both edits, and they were built on the panel, so they go before it.
        field.reset();
        next.reset();
        panel.reset();
        UiTest::TearDown();
    }

    // Replaces any earlier field, so a reference from a previous call is no longer valid. The new
    // field is built before the old one is destroyed.
    UnitField& MakeField(const char* units) {
        field = std::make_unique<UnitField>(panel.get(), units);
        field->SetRect({10, 109, 10, 29});
        field->SetFocusable(true);
        field->SetOwner(&owner);
        return *field;
    }
    // Focuses the field (which selects all of it), types over it and tabs away.
    void Enter(const std::string& text) {
        field->SetFocus();
        for (char c : text) Key(*panel, c);
        Key(*panel, kKeyTab);
        // Lets the posted messages reach the owner before the test counts commits.
        DispatchPostedMessages(PostedDelivery::All);
    }
    std::string Shown() const { return field->GetText().Text(); }
    size_t Commits() const { return owner.Codes({MsgUnitValueChanged}).size(); }

    WidgetRecorder owner{nullptr, {}};
    std::unique_ptr<Panel> panel;
    std::unique_ptr<TextEdit> next;
    std::unique_ptr<UnitField> field;
};

TEST_F(UnitFieldTest, AValueTypedInAnotherUnitSwitchesTheDisplayUnit) {
    MakeField("m");
    EXPECT_EQ(Shown(), "0 m");

    Enter("50 cm");
    EXPECT_EQ(Shown(), "50 cm");
    EXPECT_DOUBLE_EQ(field->Value(), 0.5);
    EXPECT_EQ(std::string(field->DisplayUnits().Text()), "cm");
    EXPECT_EQ(Commits(), 1u);

    Enter("120");
    EXPECT_EQ(Shown(), "120 cm") << "a bare number is taken in the display unit";
    // The value is still in metres: 120 * 0.01 = 1.2.
    EXPECT_DOUBLE_EQ(field->Value(), 1.2);

    Enter("3 km");
    EXPECT_EQ(Shown(), "3 km");
    EXPECT_DOUBLE_EQ(field->Value(), 3000);
    EXPECT_EQ(Commits(), 3u);
}

TEST_F(UnitFieldTest, AnIncompatibleUnitIsRefusedAndThePreviousTextComesBack) {
    MakeField("m");
    Enter("50 cm");
    // Forgets the first commit, so the count below covers the refused entry alone.
    owner.heard.clear();

    Enter("2 kg");
    EXPECT_EQ(Shown(), "50 cm");
    EXPECT_DOUBLE_EQ(field->Value(), 0.5);
    EXPECT_EQ(Commits(), 0u);
}

// Numbers that are not finite would spread into every value computed from the field.
TEST_F(UnitFieldTest, NumbersThatAreNotFiniteAreRefused) {
    MakeField("m");
    field->SetValue(2);
    // 1e999 is beyond the largest double, about 1.8e308, and would convert to infinity. The
    // entries with cm or m carry a compatible unit, so there it is the number that is refused.
    for (const char* text : {"nan", "inf", "-inf", "infinity cm", "1e999", "-nan m"}) {
        Enter(text);
        EXPECT_EQ(Shown(), "2 m") << text;
        EXPECT_EQ(field->Value(), 2) << text;
    }
    EXPECT_EQ(Commits(), 0u);
    // A refused SetValue returns the value still held, here 2, and leaves the text alone.
    EXPECT_EQ(field->SetValue(std::numeric_limits<double>::quiet_NaN()), 2);
    EXPECT_EQ(field->SetValue(std::numeric_limits<double>::infinity()), 2);
    EXPECT_EQ(Shown(), "2 m");
}

TEST_F(UnitFieldTest, AUnitWordAloneChangesTheDisplayAndBlanksReadAsZero) {
    MakeField("m");
    field->SetValue(1.5);
    Enter("mm");
    // Only the display changes: 1.5 m / 0.001 = 1500 mm.
    EXPECT_EQ(Shown(), "1500 mm");
    EXPECT_DOUBLE_EQ(field->Value(), 1.5);
    // Blanks set the value to 0 but keep the display unit chosen before, mm.
    Enter("   ");
    EXPECT_EQ(Shown(), "0 mm");
    EXPECT_EQ(field->Value(), 0);
}

TEST_F(UnitFieldTest, CompoundAndPercentUnitsShowTheirScaledValues) {
    MakeField("m/s");
    field->SetValue(1);
    EXPECT_TRUE(field->ChangeDisplayUnits("km/hr"));
    // 1 m/s is 3600 / 1000 = 3.6 km/hr.
    EXPECT_EQ(Shown(), "3.6 km/hr");
    // A refused change returns false and leaves the text and the scale as they were.
    EXPECT_FALSE(field->ChangeDisplayUnits("s/m"));
    EXPECT_EQ(Shown(), "3.6 km/hr");
    EXPECT_DOUBLE_EQ(field->DisplayScale(), 3.6);

    MakeField("%%");
    field->SetValue(1.0);
    EXPECT_TRUE(field->ChangeDisplayUnits("%"));
    EXPECT_EQ(Shown(), "100 %");

    MakeField("");
    field->SetValue(0.25);
    EXPECT_EQ(Shown(), "0.25");
    MakeField("deg");
    // Adding to the current flags keeps the defaults. With the number hidden, the blank and the
    // unit remain.
    field->SetFlags(field->Flags() | UnitFieldFlags::ValueHidden);
    field->SetValue(3);
    EXPECT_EQ(Shown(), " deg");
}

TEST_F(UnitFieldTest, FramesFollowTheFactorGivenAtActivation) {
    // The override changes a table shared by all tests, so the previous factor is kept and put
    // back at the end. The checks between are EXPECTs, which do not leave the test early, so the
    // restore is reached.
    const double previous = UnitOverride("f", 1.0 / 25);
    MakeField("s");
    field->SetValue(1);
    EXPECT_TRUE(field->ChangeDisplayUnits("f"));
    EXPECT_EQ(Shown(), "25 f");
    UnitOverride("f", previous);
}

// One row of the range test: the flags and range to apply, the value to set, and what the field
// must hold afterwards.
struct ValueCase {
    const char* name;
    uint32_t flags;
    double minimum;
    double maximum;
    double value;
    double held;  // the field holds 7 before each case
};

TEST_F(UnitFieldTest, ValuesFollowTheFlagsAndTheRange) {
    constexpr uint32_t kClamps = UnitFieldFlags::ClampMinimum | UnitFieldFlags::ClampMaximum;
    // Without the clamp flags the ends themselves are refused. "clamped above" passes its ends in
    // reverse, 10 then 0, and 11 must still come down to 10. The integer row refuses 2.5 instead
    // of rounding it, and the non-negative row refuses -1 instead of raising it to 0, although -1
    // is inside its range.
    const ValueCase cases[] = {
        {"open range: the low end is refused", 0, 0, 10, 0, 7},
        {"open range: the high end is refused", 0, 0, 10, 10, 7},
        {"open range: inside is taken", 0, 0, 10, 5, 5},
        {"clamped below", kClamps, 0, 10, -1, 0},
        {"clamped above", kClamps, 10, 0, 11, 10},
        {"integer refuses a fraction", UnitFieldFlags::Integer | kClamps, 0, 10, 2.5, 7},
        {"integer takes a whole number", UnitFieldFlags::Integer | kClamps, 0, 10, 3, 3},
        {"non-negative refuses -1", UnitFieldFlags::NonNegative | kClamps, -10, 10, -1, 7},
        {"non-negative takes 0", UnitFieldFlags::NonNegative | kClamps, -10, 10, 0, 0},
    };
    MakeField("m");
    for (const ValueCase& c : cases) {
        // Clears the previous row's flags and range first, so that 7 is accepted. The row's own
        // settings come after it; 7 lies inside every range in the table, so applying them does
        // not move it.
        field->SetFlags(kClamps);
        field->SetRange(-100, 100);
        field->SetValue(7);
        field->SetFlags(c.flags);
        field->SetRange(c.minimum, c.maximum);
        EXPECT_EQ(field->SetValue(c.value), c.held) << c.name;
        EXPECT_EQ(field->Value(), c.held) << c.name;
    }
}

// One row of the key test: the flags, the keys typed and the text left in the field.
struct KeyCase {
    uint32_t flags;
    const char* typed;
    const char* shown;
};

TEST_F(UnitFieldTest, KeysThatCannotBePartOfANumberWithAUnitAreSwallowed) {
    // Keys are judged one at a time, so the rest of the text still arrives: without its point,
    // "1.5" becomes "15".
    const KeyCase cases[] = {
        {0, "1.5", "1.5"},
        {UnitFieldFlags::Integer, "1.5", "15"},
        {0, "-2", "-2"},
        {UnitFieldFlags::NonNegative, "-2", "2"},
        {0, "3%*(),;'\"=", "3"},
        {0, "4 km/hr", "4 km/hr"},
    };
    for (const KeyCase& c : cases) {
        MakeField("m/s");
        field->SetFlags(c.flags);
        field->SetFocus();
        for (const char* p = c.typed; *p; ++p) Key(*panel, *p);
        // Read while the field still has the focus, so this is the typed text before a commit
        // formats it.
        EXPECT_EQ(Shown(), c.shown) << c.typed;
        // Moves the focus away before the next pass destroys this field.
        next->SetFocus();
    }
}

}  // namespace
