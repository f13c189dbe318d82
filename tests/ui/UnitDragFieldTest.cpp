/*
 * Drives a unit field with a drag knob through panel input and a virtual clock. The fixture puts
 * the control in an open panel with a recorder as its owner; the tests press and move over the
 * knob, let posted messages through, then read the value and what the owner heard.
 */
#include "ui/UnitDragField.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiTestSupport.h"
#include "WidgetRecorder.h"

namespace {

// A 100 x 20 drag field at panel (10, 10) in metres; its knob (7 pixels wide) takes the
// last 13 pixels, from panel x 97.
class UnitDragFieldTest : public UiTest {
protected:
    // The base set-up comes first, because opening a panel needs the host and its lookup.
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(200, 100);
        drag = new UnitDragField(panel.get(), "m");
        drag->SetRect({10, 109, 10, 29});
        drag->SetOwner(&owner);
        drag->SetDragSteps(0.25, 0.5);
        // Delivers what building the control posted, so that it does not mix with the messages of
        // the test.
        DispatchPostedMessages(PostedDelivery::All);
    }
    void TearDown() override {
        // Takes the drag field with it, and has to happen while the host still exists.
        panel.reset();
        UiTest::TearDown();
    }
    // Goes in steps of 10 ms so that each timer is handled near its due time. One jump of 460 ms
    // would let the repeats due at 400 and 450 be recorded at the same clock time. Other waits
    // round up to the next 10.
    void Wait(int32_t ms) {
        for (int32_t t = 0; t < ms; t += 10) {
            Advance(10);
            panel->PumpTimers();
            DispatchPostedMessages(PostedDelivery::All);
        }
    }
    double Value() const { return drag->GetUnitField()->Value(); }

    WidgetRecorder owner{nullptr, {}};
    std::unique_ptr<Panel> panel;
    UnitDragField* drag = nullptr;  // owned by the panel
};

TEST_F(UnitDragFieldTest, TheKnobTakesTheRightEndUnlessTheFieldIsTooNarrow) {
    // Of 100 columns the knob's 13 are 87 to 99, which leaves 0 to 86 for the field.
    EXPECT_EQ(drag->GetKnob()->GetRect(), (Rect{87, 99, 0, 19}));
    EXPECT_FALSE(drag->GetKnob()->IsHidden());
    EXPECT_EQ(drag->GetUnitField()->GetRect(), (Rect{0, 86, 0, 19}));

    drag->SetWidth(22);
    EXPECT_TRUE(drag->GetKnob()->IsHidden());
    // The control's last column is now 21, yet the field ends at 20.
    EXPECT_EQ(drag->GetUnitField()->GetRect(), (Rect{0, 20, 0, 19}));
}

TEST_F(UnitDragFieldTest, AKnobHeldInItsUpperHalfStepsUpAtThePressAfter400MsAndEvery50Ms) {
    Press(*panel, 100, 14);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(Value(), 0.5);
    // Covers the repeats at 400 and 450 ms: 0.5 from the press plus two steps of 0.5 is 1.5.
    Wait(460);
    EXPECT_EQ(Value(), 1.5);
    EXPECT_EQ(owner.TimesOf(MsgUnitValueChanged), (std::vector<uint64_t>{0, 400, 450}));
    EXPECT_EQ(std::string(drag->GetUnitField()->GetText().Text()), "1.5 m");
    Release(*panel, 100, 14);

    // The control spans y 10 to 29, so 25 is below its middle and the step is taken off: 1.5 - 0.5
    // = 1.0.
    Press(*panel, 100, 25);  // the lower half
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(Value(), 1.0);
}

TEST_F(UnitDragFieldTest, DraggingChangesTheValueByTheStepsPerPixel) {
    Press(*panel, 100, 14);
    Move(*panel, 104, 10);  // 4 right and 4 up
    DispatchPostedMessages(PostedDelivery::All);
    // The press has already added its own 0.5, so the sum is 0.5 + 1 + 2 = 3.5.
    EXPECT_EQ(Value(), 0.5 + 4 * 0.25 + 4 * 0.5);
    Wait(500);
    EXPECT_EQ(Value(), 3.5) << "dragging ends the repeats";
}

TEST_F(UnitDragFieldTest, NoChangeNoNotification) {
    // The value sits at the top of its range, so a step up cannot change it. The empty record also
    // shows that setting the range and the value from code sends the owner no change.
    drag->GetUnitField()->SetRange(0, 0.5);
    drag->GetUnitField()->SetValue(0.5);
    Press(*panel, 100, 14);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(Value(), 0.5);
    EXPECT_TRUE(owner.Codes({MsgUnitValueChanged}).empty());
}

TEST_F(UnitDragFieldTest, ReadOnlyDisablesTheKnobAndTheFocusGoesToTheField) {
    drag->SetReadOnly(true);
    EXPECT_FALSE(drag->GetKnob()->IsEnabled());
    EXPECT_TRUE(drag->GetUnitField()->IsReadOnly());
    Press(*panel, 100, 14);
    EXPECT_EQ(Value(), 0);

    drag->SetFocus();
    EXPECT_TRUE(drag->GetUnitField()->HasFocus());
}

}  // namespace
