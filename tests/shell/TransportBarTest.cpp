/*
 * Tests the transport bar against a small time document instead of a project, so that frames,
 * modes and abort requests can be read back directly. Clicks and scrubs reach the bar with the
 * help of posted messages, and the bar calls the document through TransportControl; a move there
 * is recorded and announced to the views, from which the bar updates its slider and buttons.
 * Playback runs on the virtual clock, one step per timer period. Tests of playback must therefore
 * run the clock, and tests of scrubbing deliver the messages, before they look at the recorded
 * moves.
 */
#include "shell/TransportBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestGroups.h"
#include "UiTestSupport.h"
#include "document/ChangeFlags.h"
#include "document/TreeDocument.h"
#include "host/panels/PanelPng.h"

namespace {

// A project's time control in small: frames round half away from zero, the range rules of
// looping and recording, a guard against moves while busy, and a record of every move.
class TimeDocument : public TreeDocument, public TransportControl {
public:
    std::optional<double> FramesPerSecond() const override { return rate; }
    std::optional<TransportRange> Range() const override { return hasSettings ? std::optional(range) : std::nullopt; }
    // The mode setters only store the value and notify no view, so a Values notification after a
    // click on a mode button has to come from the bar.
    void SetLoopMode(bool loop) override { range.loop = loop; }
    void SetRecordMode(bool record) override { range.record = record; }
    bool SimulateFlag() const override { return simulate; }
    void SetSimulateFlag(bool on) override { simulate = on; }
    bool MoveTo(double seconds) override { return SetTime(seconds); }
    // Steps from the rounded current frame and leaves the range and the wrapping to SetTime. The
    // rate must hold a value here, as it is dereferenced.
    bool StepForward() override { return SetTime((Frame() + 1) / *rate); }
    bool StepBackward() override { return SetTime((Frame() - 1) / *rate); }
    void RequestAbort() override { ++aborts; }

    bool SetTime(double seconds) override {
        if (busy) return false;
        // Snaps the time to a whole frame inside the range and then converts it back: at 30 per
        // second, 0.11 s is frame 3.3, becomes frame 3 and ends up as 0.1 s.
        const int32_t target = Target(Round(seconds * *rate));
        const double time = target / *rate;
        // False tells the caller that nothing moved, as when a step at Stop is held back to the
        // frame it came from. Time 0 is exempt: a move to 0 while already standing there still
        // counts, is recorded and notifies the views.
        if (time != 0.0 && std::fabs(time - CurrentTime()) <= 1e-10) return false;
        TreeDocument::SetTime(time);
        moves.push_back(target);
        NotifyViews(nullptr, ChangeFlag::Time | ChangeFlag::Progress);
        return true;
    }
    int32_t Frame() const { return Round(CurrentTime() * *rate); }

    std::optional<double> rate = 30.0;
    TransportRange range{0.0, 5.0, false, false};
    bool hasSettings = true;
    bool simulate = false;
    bool busy = false;
    int aborts = 0;
    std::vector<int32_t> moves;  // the frames moved to

private:
    static int32_t Round(double frames) { return static_cast<int32_t>(std::lround(frames)); }
    int32_t Target(int32_t target) {
        const int32_t start = Round(range.start * *rate), stop = Round(range.stop * *rate);
        // Recording suppresses the wrapping even with the loop flag set. With frames 0 to 3, a
        // target of 4 becomes 0 when wrapping and 3 otherwise; a target of -1 becomes 3 or 0.
        const bool wraps = range.loop && !range.record;
        if (target > stop) {
            // A step past Stop ends a looping recording, yet this same step still stays at Stop,
            // because wraps was worked out before the flag changed. The next step past Stop wraps.
            if (range.loop && range.record) range.record = false;
            return wraps ? start : stop;
        }
        if (target < start) return wraps ? stop : start;
        return target;
    }
};

// The bar at {10, 476, 10, 50} of a headless panel (the 467 x 41 it has in an 800 x 600
// main window), attached to a document standing at frame 0 of 0 to 5 seconds at 30 frames
// per second.
class TransportBarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(490, 70);
        bar = new TransportBar(panel.get());
        bar->SetRect({10, 476, 10, 50});
        bar->SetTimeControl(&document);
        document.AttachView(bar);
        document.NotifyViews(nullptr, ChangeFlag::AllViews);
        Settle();
    }
    void TearDown() override {
        // Detaches the bar while it is still alive, since the document is a member of the fixture
        // and outlasts the panel that owns the bar.
        document.DetachView(bar);
        panel.reset();
        UiTest::TearDown();
    }

    void Settle() { DispatchPostedMessages(PostedDelivery::All); }
    void Click(TransportButton which) {
        // A button's rectangle is relative to the bar, which stands at (10, 10), while the mouse
        // events take panel coordinates.
        const Rect r = bar->Button(which)->GetRect().Offset(10, 10);
        Press(*panel, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Release(*panel, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Settle();
    }
    // Lets the virtual clock run and serves the timer ticks that came due.
    void Run(uint64_t ms) {
        // Goes one millisecond at a time, so that each tick is served as it falls due. A single
        // jump over several periods would make the number of steps depend on how missed ticks are
        // handled.
        for (uint64_t i = 0; i < ms; ++i) {
            Advance(1);
            panel->PumpTimers();
        }
        Settle();
    }
    bool Pressed(TransportButton which) const { return bar->Button(which)->IsPressed(); }
    bool Enabled(TransportButton which) const { return bar->Button(which)->IsEnabled(); }
    std::string Status() const { return document.Status().Text().Text(); }
    std::string Label() const { return bar->TimeSlider()->Thumb()->Label(); }
    void Screenshot(const std::string& name) {
        const char* folder = std::getenv("ZD_SHELL_SCREENSHOTS");
        // Pictures are written only when the environment variable names a folder; an ordinary run
        // leaves before the forced repaint.
        if (folder == nullptr) return;
        panel->Invalidate();
        panel->RequestRedraw();
        Settle();
        std::string error;
        EXPECT_TRUE(WritePng(panel->PanelId()->Pixels(), std::string(folder) + "/" + name + ".png", error)) << error;
    }

    TimeDocument document;
    std::unique_ptr<Panel> panel;
    TransportBar* bar = nullptr;  // the panel owns it
};

TEST_F(TransportBarTest, LaysTheSliderAlongTheTopAndTheButtonsInThreeGroups) {
    EXPECT_EQ(bar->TimeSlider()->GetRect(), (Rect{0, 467, 1, 18}));
    EXPECT_EQ(bar->TimeSlider()->ThumbWidth(), 60);
    // Neighbours in a group start 34 apart, and ten more columns separate the groups: 102 + 34 +
    // 10 = 146 and 248 + 34 + 10 = 292. Right edges are inclusive, so adjoining buttons share one
    // column.
    const int32_t lefts[] = {0, 34, 68, 102, 146, 180, 214, 248, 292, 326};
    for (int32_t i = 0; i < kTransportButtonCount; ++i)
        EXPECT_EQ(bar->Button(static_cast<TransportButton>(i))->GetRect(), (Rect{lefts[i], lefts[i] + 34, 23, 40}))
            << "button " << i;
    Screenshot("transport-paused");
}

// A frame rate with the timer period expected for it, which is 1000 / rate cut to whole
// milliseconds: 30 gives 33, 25 gives 40.
struct RateCase {
    double rate;
    uint64_t period;
};

TEST_F(TransportBarTest, PlayAdvancesOneFrameEveryTimerPeriodUntilStop) {
    for (const RateCase c : {RateCase{30.0, 33}, RateCase{25.0, 40}}) {
        document.rate = c.rate;
        // Puts Stop at frame 4 for either rate, so both passes expect the same list of moves.
        document.range.stop = 4.0 / c.rate;
        document.MoveTo(0.0);
        // The move to 0 above is recorded even when the document already stands there, so the list
        // is emptied before playback is measured.
        document.moves.clear();
        Click(TransportButton::PlayForward);
        EXPECT_EQ(Status(), "PlayForward");
        EXPECT_TRUE(Pressed(TransportButton::PlayForward));
        EXPECT_FALSE(Pressed(TransportButton::Pause));
        Run(c.period - 1);
        EXPECT_TRUE(document.moves.empty()) << "rate " << c.rate;
        Run(1);
        EXPECT_EQ(document.moves, std::vector<int32_t>{1}) << "rate " << c.rate;
        Run(3 * c.period);
        EXPECT_EQ(document.moves, (std::vector<int32_t>{1, 2, 3, 4})) << "rate " << c.rate;
        EXPECT_EQ(bar->PlayTimer(), 0u) << "stopped at Stop";
        EXPECT_TRUE(Pressed(TransportButton::Pause));
        EXPECT_EQ(Status(), "Pause");
        EXPECT_EQ(Label(), "4");
    }
}

TEST_F(TransportBarTest, PlayingOnAtStopOnlyWhenLoopingWithoutRecording) {
    document.range.stop = 0.1;  // frame 3
    document.range.loop = true;
    Click(TransportButton::PlayForward);
    Run(6 * 33);
    // The fourth step aims at frame 4, past Stop at 3, and wraps to 0.
    EXPECT_EQ(document.moves, (std::vector<int32_t>{1, 2, 3, 0, 1, 2}));
    EXPECT_NE(bar->PlayTimer(), 0u);
    Click(TransportButton::Pause);
    EXPECT_EQ(bar->PlayTimer(), 0u);
    EXPECT_EQ(host->SystemCalls().Timers().Count(), 0u);
    Run(100);
    EXPECT_EQ(document.moves.size(), 6u) << "paused";

    // Recording while looping records up to Stop once and stops there.
    document.moves.clear();
    document.simulate = true;
    document.range.record = true;
    Click(TransportButton::PlayForward);
    // Playback resumes from frame 2, where the pause left it, so one step reaches Stop and the
    // other four periods must add nothing.
    Run(5 * 33);
    EXPECT_EQ(document.moves, (std::vector<int32_t>{3}));
    EXPECT_EQ(bar->Direction(), 0);
    EXPECT_TRUE(document.range.record) << "stopped on Stop itself, before a step past it ends the recording";
}

TEST_F(TransportBarTest, PlayBackwardStopsAtStart) {
    document.MoveTo(0.1);
    document.moves.clear();
    Click(TransportButton::PlayBackward);
    EXPECT_EQ(Status(), "Play Backward");
    EXPECT_EQ(bar->Direction(), -1);
    // Five periods are run for three steps. A bar that took one step too many would record a
    // second 0, as a move to time 0 counts even from there.
    Run(5 * 33);
    EXPECT_EQ(document.moves, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(bar->Direction(), 0);
}

TEST_F(TransportBarTest, StepThatDoesNotMoveStopsPlayback) {
    Click(TransportButton::PlayForward);
    // Set after the click, so that playback starts normally and the step of the first tick is the
    // one refused.
    document.busy = true;
    Run(33);
    EXPECT_EQ(bar->Direction(), 0);
    EXPECT_EQ(bar->PlayTimer(), 0u);
}

TEST_F(TransportBarTest, SingleMovesPauseThenMoveWithTheirStatus) {
    struct Move {
        TransportButton button;
        const char* status;
        int32_t frame;
    };
    const Move moves[] = {
        {TransportButton::StepForward, "Step Forward", 1},  {TransportButton::StepForward, "Step Forward", 2},
        {TransportButton::StepBackward, "Step Backward", 1}, {TransportButton::ToEnd, "To End", 150},
        {TransportButton::ToStart, "To Start", 0},
    };
    for (const Move& move : moves) {
        // Playback is started before each move to show that the move pauses it. The clock stands
        // still in between, so no playback step slips in, and the expected frames carry on from
        // row to row.
        Click(TransportButton::PlayForward);
        Click(move.button);
        EXPECT_EQ(Status(), move.status);
        EXPECT_EQ(document.Frame(), move.frame) << move.status;
        EXPECT_EQ(bar->Direction(), 0) << move.status;
        EXPECT_EQ(bar->PlayTimer(), 0u) << move.status;
        EXPECT_FALSE(Pressed(move.button)) << move.status << " is shown unpressed again";
        EXPECT_EQ(bar->TimeSlider()->Position(), move.frame) << move.status;
    }
}

TEST_F(TransportBarTest, ModeButtonsToggleTheDocumentsFlagsAndMirrorThem) {
    FlagRecorder views;
    // The recorder listens to one click only. What it heard on being attached is dropped first,
    // and it is detached again because it is local to this test while the document is not.
    document.AttachView(&views);
    (void)views.Take();
    Click(TransportButton::Loop);
    EXPECT_TRUE(document.range.loop);
    EXPECT_EQ(views.Take(), (std::vector<uint32_t>{ChangeFlag::StatusText, ChangeFlag::Values}))
        << "the status, then the loop mode among the selected items' values";
    document.DetachView(&views);
    EXPECT_EQ(Status(), "Loop Mode ON");
    EXPECT_TRUE(Pressed(TransportButton::Loop));
    Click(TransportButton::Loop);
    EXPECT_EQ(Status(), "Loop Mode OFF");
    EXPECT_FALSE(Pressed(TransportButton::Loop));

    // Simulating: nothing backwards, and recording can start.
    EXPECT_FALSE(Enabled(TransportButton::Record));
    Click(TransportButton::Simulate);
    EXPECT_TRUE(document.simulate);
    EXPECT_FALSE(Enabled(TransportButton::PlayBackward));
    EXPECT_FALSE(Enabled(TransportButton::StepBackward));
    EXPECT_TRUE(Enabled(TransportButton::Record));
    Click(TransportButton::Record);
    EXPECT_TRUE(document.range.record);
    EXPECT_EQ(Status(), "Record Mode ON");
    EXPECT_TRUE(Pressed(TransportButton::Record));
    Screenshot("transport-recording");

    // Switching the simulation off ends the recording.
    Click(TransportButton::Simulate);
    EXPECT_FALSE(document.simulate);
    EXPECT_FALSE(document.range.record);
    EXPECT_EQ(Status(), "Record Mode OFF");
    EXPECT_FALSE(Pressed(TransportButton::Record));
    EXPECT_FALSE(Enabled(TransportButton::Record));
    EXPECT_TRUE(Enabled(TransportButton::PlayBackward));
}

TEST_F(TransportBarTest, DraggingTheSliderRunsOnlyTheNewestScrub) {
    Slider& slider = *bar->TimeSlider();
    // The thumb's rectangle is relative to the slider and the slider's to the bar, so both offsets
    // and the bar's own 10 are added to reach panel coordinates.
    const Rect thumb = slider.Thumb()->GetRect().Offset(10 + slider.Left(), 10 + slider.Top());
    const int32_t x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
    Press(*panel, x, y);
    Settle();  // the thumb tells the slider it was grabbed
    for (int32_t dx = 20; dx <= 100; dx += 20) Move(*panel, x + dx, y);  // each step a scrub, none run yet
    Release(*panel, x + 100, y);
    // The slider already follows the thumb here, although the document has not moved yet.
    const int32_t target = slider.Position();
    ASSERT_GT(target, 0);
    EXPECT_TRUE(document.moves.empty());
    EXPECT_EQ(document.aborts, 5) << "every step asks a running simulation to stop";
    Settle();
    EXPECT_EQ(document.moves, std::vector<int32_t>{target});

    // Back to the frame the project stands at: nothing moves, and a scrub still waiting goes.
    bar->Scrub(75);
    EXPECT_EQ(Status(), "Scrubbing (t=2.500000)");
    bar->Scrub(target);
    Settle();
    EXPECT_EQ(document.moves, std::vector<int32_t>{target});
}

TEST_F(TransportBarTest, ScrubComparesWithTheFrameTheProjectStandsAt) {
    bar->Scrub(10);
    Settle();
    Click(TransportButton::StepForward);
    ASSERT_EQ(document.Frame(), 11);
    bar->Scrub(10);  // the last scrub's position, but no longer the project's
    Settle();
    // A bar that compared with its own last scrub would skip the second request for frame 10 and
    // leave the project at 11.
    EXPECT_EQ(document.moves, (std::vector<int32_t>{10, 11, 10}));
}

TEST_F(TransportBarTest, SliderRangeRoundsSoTheLastFrameIsReached) {
    EXPECT_EQ(bar->TimeSlider()->RangeEnd(), 150);
    document.MoveTo(2.5);
    EXPECT_EQ(Label(), "75");

    document.range.stop = 1.99;  // frame 59.7, which rounds to 60
    document.NotifyViews(nullptr, ChangeFlag::SimulationSettings);
    Click(TransportButton::ToEnd);
    // Frame 60 stands at 2.0 s, slightly past the Stop of 1.99 s. It is reached because the
    // document rounds Stop to a frame as well; truncating would end at 59.
    EXPECT_EQ(document.Frame(), 60);
    EXPECT_EQ(bar->TimeSlider()->RangeEnd(), 60);
    EXPECT_EQ(bar->TimeSlider()->Position(), 60);
    EXPECT_EQ(Label(), "60");

    // Attaching again shows the same range.
    document.DetachView(bar);
    document.AttachView(bar);
    EXPECT_EQ(bar->TimeSlider()->RangeEnd(), 60);
}

TEST_F(TransportBarTest, RatesThatCannotDriveATimerMoveNothing) {
    // Zero, negative and NaN rates give no usable period, and 1000 / 2000 is less than one whole
    // millisecond. The slider then ends at 30 whatever the rate, where 5 s at 2000 per second
    // would have made 10000.
    for (const double rate : {0.0, -30.0, 2000.0, std::nan("")}) {
        document.rate = rate;
        document.NotifyViews(nullptr, ChangeFlag::SimulationSettings);
        EXPECT_EQ(bar->TimeSlider()->RangeEnd(), 30) << rate;
        Click(TransportButton::PlayForward);
        EXPECT_EQ(bar->PlayTimer(), 0u) << rate;
        bar->Scrub(5);
        Settle();
        EXPECT_TRUE(document.moves.empty()) << rate;
        Click(TransportButton::Pause);
    }
}

TEST_F(TransportBarTest, DetachedBarShowsNoTime) {
    Click(TransportButton::PlayForward);
    // Detached in the middle of playback, so the bar has to stop its timer itself; no step is left
    // to do it.
    document.DetachView(bar);
    EXPECT_EQ(bar->PlayTimer(), 0u);
    EXPECT_EQ(Label(), "n/a");
    EXPECT_EQ(bar->TimeSlider()->RangeEnd(), 100);
    EXPECT_TRUE(Pressed(TransportButton::Loop));
    EXPECT_TRUE(Pressed(TransportButton::Pause));
    EXPECT_FALSE(Pressed(TransportButton::Record));
    Click(TransportButton::StepForward);  // nothing to move
    EXPECT_TRUE(document.moves.empty());
}

TEST_F(TransportBarTest, ClearingTheProjectStopsPlayback) {
    Click(TransportButton::PlayForward);
    document.NotifyViews(nullptr, ChangeFlag::Clearing);
    EXPECT_EQ(bar->PlayTimer(), 0u);
    // Covers three periods of 33 ms, enough for a surviving timer to show up as a move.
    Run(100);
    EXPECT_TRUE(document.moves.empty());
}

}  // namespace
