/*
 * Drives a drag knob with simulated pointer, key and clock input and checks the messages its owner
 * hears and the pixels it paints. SetUp places the knob, a test presses, moves or waits, and the
 * owner's record then yields the deltas and their times. Wait moves the clock by hand, so repeat
 * times can be compared exactly.
 */
#include "ui/DragKnob.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OwnedWidgetTest.h"
#include "platform/PanelInput.h"

namespace {

// A 21 x 17 knob at panel (20, 20), inside its owner at panel (10, 10).
class DragKnobTest : public OwnedWidgetTest {
protected:
    DragKnobTest() : OwnedWidgetTest(200, 100, {10, 109, 10, 59}) {}
    void SetUp() override {
        OwnedWidgetTest::SetUp();
        knob = new DragKnob(owner.get());
        knob->SetRect({10, 30, 10, 26});
        DispatchPostedMessages(PostedDelivery::All);
    }
    // Pumps the timers after every 10 ms step, so a repeat is recorded close to when it falls due.
    // Other lengths round up: 25 waits 30.
    void Wait(int32_t ms) {
        for (int32_t t = 0; t < ms; t += 10) {
            Advance(10);
            panel->PumpTimers();
            DispatchPostedMessages(PostedDelivery::All);
        }
    }
    std::vector<uint64_t> DeltaTimes() const {
        std::vector<uint64_t> times;
        for (const Heard& entry : owner->heard)
            if (entry.id == MsgKnobDrag) times.push_back(entry.time);
        return times;
    }

    DragKnob* knob = nullptr;
};

TEST_F(DragKnobTest, HeldStillItStepsAtThePressAfter400MsAndEvery50Ms) {
    Press(*panel, 30, 28);
    Wait(520);
    // The press itself sends the entry at 0, and 520 ms ends short of the next repeat at 550.
    EXPECT_EQ(DeltaTimes(), (std::vector<uint64_t>{0, 400, 450, 500}));
    for (Point delta : owner->Deltas()) EXPECT_EQ(delta, (Point{0, 0}));
}

TEST_F(DragKnobTest, DraggingSendsTheMotionAndEndsTheRepeats) {
    Press(*panel, 30, 28);
    Wait(420);
    Move(*panel, 33, 26);
    Move(*panel, 33, 26);  // no motion: nothing sent
    Move(*panel, 31, 30);
    Wait(500);
    Release(*panel, 31, 30);
    // Motion is measured from the previous pointer position, not from the press: (30, 28) to (33,
    // 26) gives (3, -2), then (31, 30) gives (-2, 4). The two zero deltas are the press and the
    // repeat at 400 ms.
    EXPECT_EQ(owner->Deltas(), (std::vector<Point>{{0, 0}, {0, 0}, {3, -2}, {-2, 4}}));
    EXPECT_EQ(host->SystemCalls().Timers().Count(), 0u);
}

struct KeyCase {
    int32_t key;
    Point delta;
};

TEST_F(DragKnobTest, ArrowKeysMoveByOnePixel) {
    const KeyCase cases[] = {{kKeyLeft, {-1, 0}}, {kKeyRight, {1, 0}}, {kKeyUp, {0, -1}}, {kKeyDown, {0, 1}}};
    knob->SetFocusable(true);
    knob->SetFocus();
    for (const KeyCase& c : cases) {
        owner->heard.clear();
        Key(*panel, c.key);
        EXPECT_EQ(owner->Deltas(), (std::vector<Point>{c.delta})) << "key " << c.key;
    }
}

struct ImageCase {
    KnobType type;
    std::vector<std::string> rows;
};

// The knob shows its type's image centred on its face (black on the style's face).
TEST_F(DragKnobTest, ShowsTheImageOfItsTypeCentred) {
    const ImageCase cases[] = {
        {KnobType::UpDown,
         {"...#...", "..###..", ".#####.", "#######", ".......", ".......", "#######", ".#####.", "..###..",
          "...#..."}},
        {KnobType::LeftRight,
         {"...#..#...", "..##..##..", ".###..###.", "####..####", ".###..###.", "..##..##..", "...#..#..."}},
        {KnobType::AllWays, {"...#...", "..###..", ".#...#.", "##...##", ".#...#.", "..###..", "...#..."}},
    };
    for (const ImageCase& c : cases) {
        knob->SetType(c.type);
        const auto width = static_cast<int32_t>(c.rows[0].size());
        const auto height = static_cast<int32_t>(c.rows.size());
        EXPECT_EQ(knob->PreferredWidth(), width);
        EXPECT_EQ(knob->PreferredHeight(), height);
        knob->Invalidate();
        knob->RedrawNow();
        // For the 7 x 10 up-down image, x = 20 + 10 / 2 + 2 = 27 and y = 20 + 3 / 2 + 2 = 23. The
        // division rounds down, leaving 3 rows above the image and 4 below.
        const int32_t x = 20 + (21 - 1 - width - 3) / 2 + 2;
        const int32_t y = 20 + (17 - 1 - height - 3) / 2 + 2;
        EXPECT_EQ(Mask(*panel, {x, x + width - 1, y, y + height - 1}, 0x000000), c.rows)
            << "type " << static_cast<int>(c.type);
    }
}

}  // namespace
