/*
 * Runs panels against a test host with a virtual clock to check how a modal run opens, loops and
 * ends, and also their geometry, painting and behaviour without the panel service. A ScriptedPanel
 * calls its script from OnOpened, inside RunModal, so the script must be set before the run and
 * has to arrange its end through a queued event, a posted message or a timer. The panel's ending
 * handlers and the Probe controls write to a Log that the test compares afterwards.
 */
#include "ui/Panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Probe.h"
#include "UiTestSupport.h"
#include "ui/ToolkitServices.h"

namespace {

// The expected log of the posted-message test spells these ids out as text, so the two must change
// together.
constexpr MessageId kFirst = 5001;
constexpr MessageId kSecond = 5002;

// A panel that records how its run ended and runs a script once it is open.
class ScriptedPanel : public Panel {
public:
    // A Rect lists left, right, top and bottom with both ends included, so this is 200 by 100
    // pixels.
    explicit ScriptedPanel(Log& log) : log_(log) { SetRect({0, 199, 0, 99}); }

    void OnOK() override { log_.push_back("ok"); }
    void OnCancel() override {
        // The two texts tell whether some control still held the focus when the panel was
        // cancelled; the nested run test counts on the difference.
        log_.push_back(Control::FocusControl() ? "cancel with focus" : "cancel");
    }
    void OnOpened() override {
        // The base goes first, so the script finds the panel in its opened state.
        Panel::OnOpened();
        if (script) script();
    }

    std::function<void()> script;

private:
    Log& log_;
};

class PanelTest : public UiTest {
protected:
    // The key is only queued, so a script can call this and return to the loop that will read it.
    void QueueKey(int32_t key) {
        PanelEvent event{PanelEventKind::Key};
        event.key = key;
        Queue(event);
    }
};

struct CloseCase {
    const char* name;
    PanelEvent event;
    int32_t result;
    const char* ending;
};

TEST_F(PanelTest, RunEndsOnceWithTheResultOfHowThePanelClosed) {
    PanelEvent enter{PanelEventKind::Key};
    enter.key = kKeyEnter;
    PanelEvent escape{PanelEventKind::Key};
    escape.key = kKeyEscape;
    const CloseCase cases[] = {
        {"Enter", enter, 1, "ok"},
        {"Escape", escape, 0, "cancel"},
        {"host OK", {PanelEventKind::HostOk}, 1, "ok"},
        {"host Cancel", {PanelEventKind::HostCancel}, 0, "cancel"},
    };
    for (const CloseCase& c : cases) {
        Log log;
        ScriptedPanel panel(log);
        panel.script = [&] { Queue(c.event); };
        EXPECT_EQ(panel.RunModal(), c.result) << c.name;
        // Comparing the whole log shows that a single ending handler ran, and ran once.
        EXPECT_EQ(log, (Log{c.ending})) << c.name;
        EXPECT_TRUE(panel.IsHidden()) << c.name;
    }
}

// A timer a second away would move the virtual clock on if the loop waited once more.
TEST_F(PanelTest, RunReturnsAsSoonAsTheResultIsSetWithoutWaitingAgain) {
    Log log;
    ScriptedPanel panel(log);
    panel.script = [&] {
        panel.StartTimer(1000);
        QueueKey(kKeyEnter);
    };
    EXPECT_EQ(panel.RunModal(), 1);
    EXPECT_EQ(Clock().Now(), 0u);
}

TEST_F(PanelTest, MessagePostedByAPostedMessageIsDeliveredBeforeTheLoopWaits) {
    Log log;
    ScriptedPanel panel(log);
    Probe probe("probe", log, &panel, {0, 9, 0, 9});
    probe.ignored = {MsgPaint, MsgMoved, MsgResized, MsgAncestorHidden};
    probe.reaction = [&](const Message& message) {
        // The chain is kFirst, which posts kSecond while being delivered, and kSecond, which
        // closes the panel. A clock still at 0 then shows that neither had to wait for the timer
        // at 1000.
        if (message.id == kFirst) MessageNode::Post(&probe, {kSecond});
        if (message.id == kSecond) panel.Close();
    };
    panel.script = [&] {
        panel.StartTimer(1000);
        MessageNode::Post(&probe, {kFirst});
    };
    // Close without an argument counts as confirming: the result is 1 and OnOK runs.
    EXPECT_EQ(panel.RunModal(), 1);
    EXPECT_EQ(log, (Log{"probe:5001", "probe:5002", "ok"}));
    EXPECT_EQ(Clock().Now(), 0u);
}

TEST_F(PanelTest, TimersKeepTheLoopGoingOnTheVirtualClock) {
    Log log;
    ScriptedPanel panel(log);
    Probe probe("probe", log, &panel, {0, 9, 0, 9});
    probe.ignored = {MsgPaint, MsgMoved, MsgResized};
    int ticks = 0;
    probe.reaction = [&](const Message& message) {
        // The id is tested first, so only timer messages are counted. The third tick at an
        // interval of 50 closes the panel with the clock at 3 * 50 = 150.
        if (message.id == MsgTimer && ++ticks == 3) panel.Close();
    };
    panel.script = [&] { probe.StartTimer(50); };
    EXPECT_EQ(panel.RunModal(), 1);
    EXPECT_EQ(Clock().Now(), 150u);
    EXPECT_EQ(ticks, 3);
}

// The inner panel takes the keyboard while it runs and gives it back afterwards; closing
// it leaves no focus behind in it.
TEST_F(PanelTest, NestedRunGivesTheFocusBackWhenItEnds) {
    Log log;
    ScriptedPanel outer(log);
    Probe field("field", log, &outer, {0, 9, 0, 9});
    field.SetFocusable(true);
    Probe* later = nullptr;
    outer.script = [&] {
        EXPECT_TRUE(field.HasFocus());
        ScriptedPanel inner(log);
        Probe button("button", log, &inner, {0, 9, 0, 9});
        button.SetFocusable(true);
        inner.script = [&] {
            EXPECT_TRUE(button.HasFocus());
            QueueKey(kKeyEscape);
        };
        EXPECT_EQ(inner.RunModal(), 0);
        EXPECT_TRUE(field.HasFocus());
        // Set only after the inner run has returned, so the check at the end proves that the outer
        // script got this far.
        later = &field;
        QueueKey(kKeyEnter);
    };
    // Drops anything logged while the panel and its field were set up.
    log.clear();
    EXPECT_EQ(outer.RunModal(), 1);
    EXPECT_EQ(later, &field);
    // The outer panel ends with Enter, so the single "cancel" comes from the inner one. Had a
    // control kept the focus, the entry would read "cancel with focus" and the count would be 0.
    EXPECT_EQ(std::count(log.begin(), log.end(), "cancel"), 1) << "the inner close left no focus";
}

TEST_F(PanelTest, FocusControlDestroyedDuringANestedRunIsNotRestored) {
    Log log;
    ScriptedPanel outer(log);
    auto field = std::make_unique<Probe>("field", log, &outer, Rect{0, 9, 0, 9});
    field->SetFocusable(true);
    outer.script = [&] {
        ScriptedPanel inner(log);
        inner.script = [&] {
            // This control held the focus when the inner run began, so it is the one that would
            // get it back. Destroying it now must leave the focus empty instead of pointing at a
            // dead object.
            field.reset();
            QueueKey(kKeyEscape);
        };
        inner.RunModal();
        EXPECT_EQ(Control::FocusControl(), nullptr);
        QueueKey(kKeyEnter);
    };
    EXPECT_EQ(outer.RunModal(), 1);
}

TEST_F(PanelTest, WindowAtTheScreenEdgeReportsItsFrameInsideItsSize) {
    Panel panel;
    NativePanel* native = panel.PanelId();
    const int32_t x = 1, y = 2, width = 300, height = 100;
    const PanelServices* services = PanelService::Table();
    services->set(native, PanelTag::X, &x);
    services->set(native, PanelTag::Y, &y);
    services->set(native, PanelTag::Width, &width);
    services->set(native, PanelTag::Height, &height);

    const Rect rect = panel.GetRect();
    // The rectangle takes in one column left of the window and two rows above it: 1 - 1 = 0 and 2
    // - 2 = 0. Its right end is 1 + 300 - 1 = 300 and its bottom 2 + 100 - 1 = 101.
    EXPECT_EQ(rect, (Rect{0, 300, 0, 101}));
    // Writing back the rectangle just read must change nothing, so the host is expected to hold
    // 300 and 100 again.
    panel.SetRect(rect);
    EXPECT_EQ(native->X(), 1);
    EXPECT_EQ(native->Pixels().Width(), 0) << "closed: no framebuffer yet";
    int32_t written = 0;
    services->get(native, PanelTag::Width, &written);
    EXPECT_EQ(written, 300);
    services->get(native, PanelTag::Height, &written);
    EXPECT_EQ(written, 100);
}

TEST_F(PanelTest, ResetPositionPlacesTheNextRectangleAtTheScreenEdge) {
    Panel panel;
    panel.ResetPosition();
    panel.SetRect({0, 299, 0, 99});
    const PanelServices* services = PanelService::Table();
    int32_t x = 0, y = 0, width = 0, height = 0;
    services->get(panel.PanelId(), PanelTag::X, &x);
    services->get(panel.PanelId(), PanelTag::Y, &y);
    services->get(panel.PanelId(), PanelTag::Width, &width);
    services->get(panel.PanelId(), PanelTag::Height, &height);
    // The rectangle is 300 by 100 with its frame; taking off one column and two rows leaves 299 by
    // 98 at 1, 2.
    EXPECT_EQ((std::vector<int32_t>{x, y, width, height}), (std::vector<int32_t>{1, 2, 299, 98}));
}

TEST_F(PanelTest, OpeningPaintsTheWholeTree) {
    Log log;
    ScriptedPanel panel(log);
    Probe outer("outer", log, &panel, {10, 49, 10, 49});
    Probe* inner = new Probe("inner", log, &outer, {5, 14, 5, 14});
    inner->fill = Palette::Text;
    panel.script = [&] {
        // The script runs before the loop has handled any event, so these pixels come from opening
        // alone.
        EXPECT_GT(outer.paints, 0);
        // The inner probe starts at 10 + 5 = 15 and ends at 10 + 14 = 24 in panel coordinates. So
        // 15, 15 is its first pixel, and 25, 25 lies just past it on the outer probe.
        EXPECT_EQ(Pixel(panel, 15, 15), Shade(Palette::Text));
        EXPECT_EQ(Pixel(panel, 25, 25), Shade(Palette::Background));
        QueueKey(kKeyEnter);
    };
    EXPECT_EQ(panel.RunModal(), 1);
}

// Without the panel service there is no host panel: nothing is drawn, nothing is opened
// and the user is told what is missing.
TEST_F(PanelTest, MissingPanelServiceIsReportedAndNothingReachesTheHost) {
    host->Registry().Withdraw(PanelServices::kName);
    Log log;
    ScriptedPanel panel(log);
    Probe child("child", log, &panel, {0, 9, 0, 9});
    EXPECT_EQ(panel.PanelId(), nullptr);
    // This has to stop the test on failure, because the next lines index the first message.
    ASSERT_EQ(host->Messages().Messages().size(), 1u);
    EXPECT_EQ(host->Messages().Messages()[0].line1, "Unable to activate global LWPanelServices");
    EXPECT_EQ(host->Messages().Messages()[0].line2, "     please add plugin lwpanels.p");

    // With no host panel these calls must simply return; a text width of 0 and a timer id of 0
    // stand for nothing measured and nothing started.
    child.FillRect({0, 9, 0, 9}, Palette::Text);
    child.DrawText(0, 0, Palette::Text, "text");
    child.RedrawNow();
    EXPECT_EQ(child.TextWidth("text"), 0);
    EXPECT_EQ(child.StartTimer(10), 0u);
    panel.SetTitle("title");
    EXPECT_EQ(panel.Open(), -1);
    // A run that could not open gives -1, which keeps it apart from 0 for cancelled and 1 for
    // confirmed.
    EXPECT_EQ(panel.RunModal(), -1);
    EXPECT_TRUE(log.empty()) << "neither confirmed nor cancelled";
}

}  // namespace
