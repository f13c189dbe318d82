/*
 * Drives a button with mouse, keys and clock steps, and checks what it reports and how it is
 * drawn. A spy subclass keeps the state carried by each click message that reaches the button,
 * while the owner widget around it records what it is told. Input goes to the panel in panel
 * coordinates, and Settle follows it before results are read. Pressed or raised is judged from one
 * corner pixel as well as from the button's own flag.
 */
#include "ui/PushButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OwnedWidgetTest.h"
#include "host/panels/PanelPalette.h"

namespace {

// Records the pressed state that each click hands the button itself.
class ClickSpy : public PushButton {
public:
    using PushButton::PushButton;
    // The state is noted before the base class handles the message, and the base result is
    // returned unchanged, so the spy does not alter the button's behaviour.
    int32_t Handle(const Message& message) override {
        if (message.id == MsgButtonClicked) states.push_back(static_cast<int32_t>(message.param));
        return PushButton::Handle(message);
    }
    std::vector<int32_t> states;
};

// A 40 x 20 button at panel (20, 20), inside its owner at panel (10, 10).
class PushButtonTest : public OwnedWidgetTest {
protected:
    PushButtonTest() : OwnedWidgetTest(200, 100, {10, 109, 10, 59}) {}
    void SetUp() override {
        OwnedWidgetTest::SetUp();
        button = new ClickSpy(owner.get());
        // The order is left, right, top, bottom with both ends included, so 10 to 49 is 40 wide.
        // With the owner's corner at 10 the button covers panel x 20 to 59 and y 20 to 39.
        button->SetRect({10, 49, 10, 29});
        panel->RequestRedraw();
    }

    // Both points are panel coordinates; the press at (30, 30) lies on the button, so a case
    // varies just the release.
    void Click(int32_t releaseX, int32_t releaseY) {
        Press(*panel, 30, 30);
        Settle();
        Release(*panel, releaseX, releaseY);
        Settle();
    }
    std::vector<MessageId> Clicks() const { return owner->Codes({MsgButtonClicked}); }
    // The button's top-left corner: the light edge when raised, the dark one when pressed.
    uint32_t Corner() { return Pixel(*panel, 20, 20); }

    ClickSpy* button = nullptr;
};

struct MomentaryCase {
    const char* name;
    bool notifyOnPress;
    Point release;
    std::vector<int32_t> states;
};

TEST_F(PushButtonTest, MomentaryButtonClicksWhenReleasedInside) {
    const MomentaryCase cases[] = {
        {"released inside", false, {40, 25}, {0}},
        {"released outside", false, {80, 25}, {}},
        {"notifying on the press too", true, {40, 25}, {1, 0}},
        {"notifying on the press, released outside", true, {80, 25}, {1}},
    };
    for (const MomentaryCase& c : cases) {
        button->states.clear();
        owner->heard.clear();
        button->SetNotifyOnPress(c.notifyOnPress);
        Click(c.release.x, c.release.y);
        EXPECT_EQ(button->states, c.states) << c.name;
        EXPECT_EQ(Clicks().size(), c.states.size()) << c.name;
        EXPECT_FALSE(button->IsPressed()) << c.name;
        EXPECT_EQ(Control::CaptureOwner(), nullptr) << c.name;
    }
}

TEST_F(PushButtonTest, ToggleButtonNotifiesEveryPressWithItsNewStateAndNotOnRelease) {
    button->SetMode(ButtonMode::Toggle);
    Press(*panel, 30, 30);
    Settle();
    EXPECT_EQ(button->states, (std::vector<int32_t>{1}));
    Release(*panel, 30, 30);
    Settle();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Corner(), Shade(kPaletteDarkEdge));

    Click(80, 25);  // a toggle counts the press, wherever the release is
    EXPECT_EQ(button->states, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(Clicks().size(), 2u);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(Corner(), Shade(kPaletteLightEdge));
}

TEST_F(PushButtonTest, HeldMomentaryButtonShowsPressedOnlyWhileTheMouseIsInside) {
    ASSERT_EQ(Corner(), Shade(kPaletteLightEdge));
    Press(*panel, 30, 30);
    Settle();
    EXPECT_EQ(Corner(), Shade(kPaletteDarkEdge));
    // x 90 is past the button's right edge at 59 while the mouse stays held; 35 is back inside.
    Move(*panel, 90, 30);
    Settle();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(Corner(), Shade(kPaletteLightEdge));
    Move(*panel, 35, 30);
    Settle();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Corner(), Shade(kPaletteDarkEdge));
}

TEST_F(PushButtonTest, HeldButtonRepeatsAfterItsDelayThenEveryIntervalUntilReleased) {
    button->SetRepeat(400, 50);
    Press(*panel, 30, 30);
    // A hundred steps of 10 ms cover 1000 ms, and both 400 and 50 are multiples of the step, so
    // repeats fall exactly on 400, 450 and so on to 1000: 13 in all.
    for (int step = 0; step < 100; ++step) {
        Advance(10);
        panel->PumpTimers();
        Settle();
    }
    std::vector<uint64_t> expected;
    for (uint64_t t = 400; t <= 1000; t += 50) expected.push_back(t);
    EXPECT_EQ(owner->TimesOf(MsgButtonRepeat), expected);
    EXPECT_TRUE(button->IsRepeating());

    Release(*panel, 30, 30);
    // Long enough for ten more repeats had the timer kept running.
    Advance(500);
    panel->PumpTimers();
    Settle();
    EXPECT_EQ(owner->TimesOf(MsgButtonRepeat).size(), expected.size());
    EXPECT_FALSE(button->IsRepeating());
    EXPECT_EQ(host->SystemCalls().Timers().Count(), 0u);
}

struct SpaceCase {
    const char* name;
    ButtonMode mode;
    std::vector<int32_t> states;
};

TEST_F(PushButtonTest, SpaceClicksTheFocusedButtonOnce) {
    const SpaceCase cases[] = {
        {"momentary", ButtonMode::Momentary, {0}},
        {"toggle", ButtonMode::Toggle, {1}},
    };
    for (const SpaceCase& c : cases) {
        button->states.clear();
        owner->heard.clear();
        button->SetMode(c.mode);
        // Starts each case released, so that the toggle's one click must report 1.
        button->SetPressed(false);
        button->SetFocus();
        Key(*panel, ' ');
        Settle();
        EXPECT_EQ(button->states, c.states) << c.name;
        EXPECT_EQ(Clicks().size(), 1u) << c.name;
    }
}

TEST_F(PushButtonTest, FocusedButtonDrawsADottedFrameThreePixelsIn) {
    const uint32_t dots = Shade(Palette::FocusFrame);
    EXPECT_EQ(Mask(*panel, {20, 59, 23, 23}, dots), (std::vector<std::string>{std::string(40, '.')}));
    button->SetFocus();
    Settle();
    // The top row meets the two columns; the columns stop above the bottom row.
    EXPECT_EQ(Mask(*panel, {20, 59, 23, 23}, dots),
              (std::vector<std::string>{"...##..#..#..#..#..#..#..#..#..#..#.#..."}));
    // Along both rows the dots are three apart, at offsets 4, 7 and so on to 34. Offsets 3 and 36,
    // set in the top row, belong to the columns and are blank here.
    EXPECT_EQ(Mask(*panel, {20, 59, 36, 36}, dots),
              (std::vector<std::string>{"....#..#..#..#..#..#..#..#..#..#..#....."}));
    std::vector<std::string> column;
    // Mask returns one string per row, so a column one pixel wide comes back as 20 strings of one
    // character.
    for (char c : std::string("...#.#.#.#.#.#.#....")) column.push_back(std::string(1, c));
    EXPECT_EQ(Mask(*panel, {23, 23, 20, 39}, dots), column);
    EXPECT_EQ(Mask(*panel, {56, 56, 20, 39}, dots), column);
}

}  // namespace
