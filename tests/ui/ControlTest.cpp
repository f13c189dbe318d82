/*
 * Checks the base behaviour of Control by building small trees of Probe controls, feeding in
 * mouse, key and timer input, and comparing what they logged with an exact list. A message is
 * logged as the control's name and the message number, with mouse positions in that control's own
 * coordinates, so order and routing are checked together. Deferred repaints and owner
 * notifications are posted and arrive when the queue is dispatched. The capture and the focus are
 * shared by the controls and read through static calls.
 */
#include "ui/Control.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Probe.h"
#include "UiTestSupport.h"

namespace {

using ControlTest = UiTest;

TEST_F(ControlTest, RepaintRequestsCoalesceIntoOnePaint) {
    auto panel = OpenPanel(200, 100);
    Log log;
    Probe child("child", log, panel.get(), {10, 19, 10, 19});
    child.fill = Palette::Text;
    // Delivers what was posted during the setup, so that the counter covers just the requests
    // below.
    DispatchPostedMessages(PostedDelivery::All);
    child.paints = 0;

    child.Invalidate();
    child.RequestRedraw();
    child.RequestRedraw();
    child.RequestRedraw();
    // One message is delivered and none remains, so the four calls queued a single repaint.
    EXPECT_EQ(DispatchPostedMessages(PostedDelivery::One), 0) << "one deferred repaint queued";
    EXPECT_EQ(child.paints, 1);
    EXPECT_EQ(Pixel(*panel, 10, 10), Shade(Palette::Text));
    EXPECT_EQ(Pixel(*panel, 19, 19), Shade(Palette::Text));
    EXPECT_EQ(Pixel(*panel, 20, 19), Shade(Palette::Background));
}

TEST_F(ControlTest, HidingClearsAPaintedControlAtOnceAndDefersTheRestToARepaint) {
    auto panel = OpenPanel(200, 100);
    Log log;
    Probe painted("painted", log, panel.get(), {10, 19, 10, 19});
    painted.fill = Palette::Text;
    painted.Invalidate();
    // RedrawNow puts the control on the screen at once; emptying the queue afterwards makes the
    // later count belong to SetHidden.
    painted.RedrawNow();
    ASSERT_EQ(Pixel(*panel, 15, 15), Shade(Palette::Text));
    ClearPostedMessages();

    painted.SetHidden(true);
    EXPECT_EQ(Pixel(*panel, 15, 15), Shade(Palette::Background));
    EXPECT_EQ(ClearPostedMessages(), 0) << "cleared at once, nothing deferred";

    Probe fresh("fresh", log, panel.get(), {30, 39, 10, 19});
    fresh.SetHidden(true);
    EXPECT_EQ(ClearPostedMessages(), 1) << "never painted: a deferred repaint instead";
}

// The tree below the panel: outer at panel (10, 10) holds inner at panel (30, 30); outer's
// notifications go to a separate owner.
struct RoutingTree {
    // Members are built in declaration order: the log first, as the controls write to it, and
    // outer before inner, its child. inner is a heap object, which lets a case delete it while the
    // rest of the tree stays.
    explicit RoutingTree(Panel& panel)
        : owner("owner", log, &panel, {300, 309, 0, 9}),
          outer("outer", log, &panel, {10, 109, 10, 109}),
          inner(new Probe("inner", log, &outer, {20, 39, 20, 39})) {
        outer.SetOwner(&owner);
        inner->handles = {MsgMouseButton};
    }
    Log log;
    Probe owner;
    Probe outer;
    Probe* inner;
};

TEST_F(ControlTest, MouseGoesToTheDeepestControlUnderItAndUnhandledPressesNotifyTheOwner) {
    auto panel = OpenPanel(400, 300);
    RoutingTree tree(*panel);

    // Panel (35, 36) less outer's corner (10, 10) and inner's corner (20, 20) inside it is (5, 6).
    Press(*panel, 35, 36);
    EXPECT_EQ(tree.log, (Log{"inner:258@5,6"})) << "handled by the child: the parent never sees it";

    tree.log.clear();
    Press(*panel, 15, 16);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(tree.log, (Log{"outer:258@5,6", "outer:272@5,6", "owner:265"}));
}

TEST_F(ControlTest, CaptureOwnerGetsEveryMouseMessageInItsOwnCoordinates) {
    auto panel = OpenPanel(400, 300);
    RoutingTree tree(*panel);
    tree.inner->SetCapture();

    // Neither point is over inner. Subtracting its panel corner (30, 30) gives (170, 120) and
    // (-15, -15), so a handler must expect negative coordinates during a capture.
    Move(*panel, 200, 150);
    Press(*panel, 15, 15);
    EXPECT_EQ(tree.log, (Log{"inner:257@170,120", "inner:258@-15,-15"}));
}

TEST_F(ControlTest, CaptureOwnerThatCannotBeUsedGivesUpTheCapture) {
    auto panel = OpenPanel(400, 300);
    const std::vector<std::pair<std::string, std::function<void(RoutingTree&)>>> cases = {
        {"disabled", [](RoutingTree& t) { t.inner->SetEnabled(0); }},
        {"hidden", [](RoutingTree& t) { t.inner->SetHidden(true); }},
        {"parent disabled", [](RoutingTree& t) { t.outer.SetEnabled(0); }},
        {"parent hidden", [](RoutingTree& t) { t.outer.SetHidden(true); }},
        {"destroyed", [](RoutingTree& t) { delete t.inner; }},
    };
    for (const auto& [name, action] : cases) {
        RoutingTree tree(*panel);
        tree.inner->SetCapture();
        action(tree);
        EXPECT_EQ(Control::CaptureOwner(), nullptr) << name;
    }
}

TEST_F(ControlTest, DisablingTheFocusControlKeepsTheFocusButHidingItPassesItOn) {
    auto panel = OpenPanel(400, 300);
    Log log;
    Probe a("a", log, panel.get(), {0, 9, 0, 9});
    Probe b("b", log, panel.get(), {10, 19, 0, 9});
    a.SetFocusable(true);
    b.SetFocusable(true);
    a.SetFocus();

    a.SetEnabled(0);
    EXPECT_TRUE(a.HasFocus());
    // Enabled again first, so that the hiding alone moves the focus.
    a.SetEnabled(1);
    a.SetHidden(true);
    EXPECT_TRUE(b.HasFocus());
    b.SetHidden(true);
    EXPECT_EQ(Control::FocusControl(), nullptr);
}

struct ClickCase {
    const char* name;
    uint64_t gap;
    Point second;
    int32_t doubleClicks;
};

TEST_F(ControlTest, DoubleClickNeedsTheSamePointAndButtonsWithinFourHundredMilliseconds) {
    // The time between the clicks must be above 0 and below 400 ms: 399 counts, 400 and 0 do not.
    const ClickCase cases[] = {
        {"399 ms", 399, {10, 10}, 1},
        {"400 ms", 400, {10, 10}, 0},
        {"same instant", 0, {10, 10}, 0},
        {"other point", 100, {11, 10}, 0},
    };
    for (const ClickCase& c : cases) {
        // The pair of calls leaves the fixture set up, as the framework's own TearDown after the
        // test expects. The panel and the control are locals of the loop body, so they are gone
        // before the next round takes the host down.
        TearDown();  // a fresh host: the clock starts at 0 again
        SetUp();
        auto panel = OpenPanel(200, 100);
        Log log;
        Probe target("t", log, panel.get(), {0, 99, 0, 99});
        Press(*panel, 10, 10);
        Release(*panel, 10, 10);
        Advance(c.gap);
        Press(*panel, c.second.x, c.second.y);
        Release(*panel, c.second.x, c.second.y);
        EXPECT_EQ(std::count(log.begin(), log.end(), "t:271@" + std::to_string(c.second.x) + ",10"), c.doubleClicks)
            << c.name;
    }
}

TEST_F(ControlTest, ThirdQuickReleaseGivesASecondDoubleClick) {
    auto panel = OpenPanel(200, 100);
    Log log;
    Probe target("t", log, panel.get(), {0, 99, 0, 99});
    // The assignment replaces the Probe's own list, so moves and resizes have to be named again.
    // What remains is 273 for a release and 271 for a double click.
    target.ignored = {MsgMouseButton, MsgPrimaryPress, MsgMoved, MsgResized};
    // A double click does not use up its second click: the third comes 150 ms after it and pairs
    // with it again.
    for (uint64_t gap : {0, 200, 150}) {
        Advance(gap);
        Press(*panel, 5, 5);
        Release(*panel, 5, 5);
    }
    EXPECT_EQ(log, (Log{"t:273@5,5", "t:273@5,5", "t:271@5,5", "t:273@5,5", "t:271@5,5"}));
}

TEST_F(ControlTest, UnhandledKeysClimbToTheParentsAfterBothKeyOperations) {
    auto panel = OpenPanel(200, 100);
    Log log;
    Probe parent("p", log, panel.get(), {0, 99, 0, 99});
    Probe* child = new Probe("c", log, &parent, {0, 49, 0, 49});
    Probe* focus = new Probe("f", log, child, {0, 9, 0, 9});
    focus->SetFocusable(true);
    focus->SetFocus();
    log.clear();

    Key(*panel, 'a');
    // A control gets the message, then its key down and key up operations, before its parent has a
    // turn.
    EXPECT_EQ(log, (Log{"f:259", "f:down 97", "f:up 97", "c:259", "c:down 97", "c:up 97", "p:259", "p:down 97",
                        "p:up 97"}));

    log.clear();
    child->handles = {MsgKeyDown};
    Key(*panel, 'b');
    // c handles the key, yet both its operations still run; what stops is the climb to p.
    EXPECT_EQ(log, (Log{"f:259", "f:down 98", "f:up 98", "c:259", "c:down 98", "c:up 98"}));
}

// Tab order: a, b (hidden), e (not focusable) holding d, then c.
TEST_F(ControlTest, TabWalksTheShownFocusableControlsAndWraps) {
    auto panel = OpenPanel(200, 100);
    Log log;
    Probe a("a", log, panel.get(), {0, 9, 0, 9});
    Probe b("b", log, panel.get(), {10, 19, 0, 9});
    Probe e("e", log, panel.get(), {20, 59, 0, 39});
    Probe* d = new Probe("d", log, &e, {0, 9, 0, 9});
    Probe c("c", log, panel.get(), {60, 69, 0, 9});
    for (Control* control : std::initializer_list<Control*>{&a, &b, d, &c}) control->SetFocusable(true);
    b.SetHidden(true);
    a.SetFocus();

    // The walk enters a control's children before going on to its siblings, so d comes between a
    // and c although its parent e cannot take the focus.
    std::vector<Control*> forward;
    for (int i = 0; i < 3; ++i) {
        Key(*panel, kKeyTab);
        forward.push_back(Control::FocusControl());
    }
    EXPECT_EQ(forward, (std::vector<Control*>{d, &c, &a}));

    std::vector<Control*> backward;
    for (int i = 0; i < 3; ++i) {
        Key(*panel, kKeyTab, kQualifierShift);
        backward.push_back(Control::FocusControl());
    }
    EXPECT_EQ(backward, (std::vector<Control*>{&c, d, &a}));
}

TEST_F(ControlTest, TabWithOneFocusableControlKeepsTheFocusAndAWalkFromAHiddenPartEnds) {
    auto panel = OpenPanel(200, 100);
    Log log;
    Probe only("only", log, panel.get(), {0, 9, 0, 9});
    Probe box("box", log, panel.get(), {20, 59, 0, 39});
    Probe* inside = new Probe("inside", log, &box, {0, 9, 0, 9});
    only.SetFocusable(true);
    inside->SetFocusable(true);
    box.SetHidden(true);
    only.SetFocus();

    Key(*panel, kKeyTab);
    EXPECT_TRUE(only.HasFocus());
    Key(*panel, kKeyTab, kQualifierShift);
    EXPECT_TRUE(only.HasFocus());

    // No shown control can take the focus now, so a walk that went on until it met a candidate
    // would circle without end; it has to return null.
    only.SetFocusable(false);
    EXPECT_EQ(inside->NextFocusable(), nullptr);
    EXPECT_EQ(inside->PreviousFocusable(), nullptr);
}

TEST_F(ControlTest, EnabledValueReachesEveryDescendant) {
    auto panel = OpenPanel(200, 100);
    Log log;
    Probe parent("p", log, panel.get(), {0, 99, 0, 99});
    Probe* child = new Probe("c", log, &parent, {0, 49, 0, 49});
    Probe* grandchild = new Probe("g", log, child, {0, 9, 0, 9});
    grandchild->SetEnabled(0);

    EXPECT_EQ(parent.SetEnabled(0), 1);
    EXPECT_FALSE(child->IsEnabled());
    // The value is written through to the descendants, so grandchild, which was disabled on its
    // own before, comes back enabled too.
    parent.SetEnabled(1);
    EXPECT_TRUE(child->IsEnabled());
    EXPECT_TRUE(grandchild->IsEnabled());
}

TEST_F(ControlTest, SetRectReportsMovesAndResizesSeparately) {
    Log log;
    Probe control("c", log, nullptr, {0, 9, 0, 9});
    control.ignored.clear();
    control.MoveTo(5, 5);
    control.Resize(20, 10);
    // Setting an unchanged rectangle reports nothing; 263 is the move and 262 the resize.
    control.SetRect(control.GetRect());
    EXPECT_EQ(log, (Log{"c:263", "c:262"}));
    EXPECT_EQ(control.GetRect(), (Rect{5, 24, 5, 14}));
    // The clip box follows the resize but is in local coordinates, so the move does not show in
    // it.
    EXPECT_EQ(control.ClipBox(), (Rect{0, 19, 0, 9}));
}

// Timers ------------------------------------------------------------------------------------

TEST_F(ControlTest, TimerTicksReachTheirControlUntilStopped) {
    auto panel = OpenPanel(200, 100);
    Log log;
    Probe control("c", log, panel.get(), {0, 9, 0, 9});
    const uint32_t first = control.StartTimer(50);
    const uint32_t second = control.StartTimer(70);
    EXPECT_GE(first, 100u);
    EXPECT_EQ(second, first + 1);

    Advance(50);
    panel->PumpTimers();
    EXPECT_EQ(log, (Log{"c:266"}));
    EXPECT_EQ(control.StopTimer(first), 1);
    // The clock now stands at 150 ms: the 70 ms timer was due at 70 and at 140, but one pump
    // delivers a single tick for both.
    Advance(100);
    panel->PumpTimers();
    EXPECT_EQ(log, (Log{"c:266", "c:266"})) << "only the second timer ticks on";
    EXPECT_EQ(control.StopTimer(first), 0);
}

TEST_F(ControlTest, ControlDestroyedWhileItsTimerRepeatsStopsIt) {
    auto panel = OpenPanel(200, 100);
    Log log;
    auto control = std::make_unique<Probe>("c", log, panel.get(), Rect{0, 9, 0, 9});
    control->reaction = [&](const Message& message) {
        // The reset destroys the control inside its own message handling, so the code that
        // delivered the tick must not touch it afterwards.
        if (message.id == MsgTimer) control.reset();  // destroyed from its own tick
    };
    control->StartTimer(20);
    Advance(20);
    panel->PumpTimers();
    ASSERT_EQ(control, nullptr);
    EXPECT_EQ(host->SystemCalls().Timers().Count(), 0u);
    Advance(100);
    panel->PumpTimers();
    EXPECT_EQ(log, (Log{"c:266"}));
}

TEST_F(ControlTest, TimerWithoutAWindowIsRefusedButUsesUpItsIdentifier) {
    auto panel = OpenPanel(200, 100);
    Log log;
    Probe loose("loose", log, nullptr, {0, 9, 0, 9});
    Probe placed("placed", log, panel.get(), {0, 9, 0, 9});
    const uint32_t before = placed.StartTimer(10);
    // 0 means refusal. The attempt still takes before + 1, so the next timer gets before + 2.
    EXPECT_EQ(loose.StartTimer(10), 0u);
    EXPECT_EQ(placed.StartTimer(10), before + 2);
}

}  // namespace
