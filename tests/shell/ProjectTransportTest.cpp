/*
 * Drives a transport bar over a real project document through ProjectTransport, and checks what
 * reaches the document's time, world and settings. The fixture attaches the bar as a view and
 * gives it the transport as its time control, so commands go down through the transport and the
 * bar follows the document's notifications. Playback advances when the virtual clock moves and the
 * panel's timers are pumped, whereas a scrub waits in the message queue until the test delivers
 * it.
 */
#include "shell/ProjectTransport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ProjectDocumentFixture.h"
#include "UiTestSupport.h"
#include "document/ChangeFlags.h"
#include "project/AbortFlag.h"
#include "project/SettingsGroups.h"
#include "shell/TransportBar.h"

namespace {

// The bar in a headless panel over a new project (frames 0 to 6 at 30 per second, not
// looping, simulating its one particle group), on the host's virtual clock.
class ProjectTransportTest : public ProjectDocumentTest {
protected:
    void SetUp() override {
        ASSERT_EQ(document->New(), kDefaultNotReadable);
        ASSERT_TRUE(document->Settings()->SetStop(0.2));
        document->Settings()->Loop = 0;
        panel = OpenPanel(490, 70);
        bar = new TransportBar(panel.get());
        bar->SetRect({10, 476, 10, 50});
        bar->SetTimeControl(&transport);
        document->AttachView(bar);
        document->NotifyViews(nullptr, ChangeFlag::AllViews);
    }
    void TearDown() override {
        panel.reset();
        ClearPostedMessages();
    }

    // Rounds instead of truncating, since a time in seconds multiplied by 30 may land just below a
    // whole frame.
    int32_t Frame() const { return static_cast<int32_t>(std::lround(document->CurrentTime() * 30.0)); }
    void Tick(uint64_t ms) {
        static_cast<VirtualClock&>(host.Clock()).Advance(ms);
        panel->PumpTimers();
    }

    ProjectTransport transport{*document};
    std::unique_ptr<Panel> panel;
    TransportBar* bar = nullptr;  // the panel owns it
};

TEST_F(ProjectTransportTest, PlaySimulatesFrameByFrameAtTheTimerPeriodUntilStop) {
    EXPECT_EQ(bar->TimeSlider()->RangeEnd(), 6);
    EXPECT_TRUE(bar->Button(TransportButton::Record)->IsEnabled()) << "the new project simulates";
    bar->PlayForward();
    for (int32_t frame = 1; frame <= 6; ++frame) {
        // A frame at 30 per second takes 33 whole milliseconds, so 32 must leave the frame as it
        // was and one more must move it.
        Tick(32);
        EXPECT_EQ(Frame(), frame - 1);
        Tick(1);
        EXPECT_EQ(Frame(), frame);
        EXPECT_EQ(bar->TimeSlider()->Position(), frame);
    }
    EXPECT_EQ(bar->Direction(), 0) << "paused at Stop";
    EXPECT_STREQ(document->Status().Text().Text(), "Pause");
    EXPECT_EQ(document->World()->Time(), 0.2) << "every frame was simulated";
}

TEST_F(ProjectTransportTest, ScrubAsksTheSimulationToStopAndMovesOnceDelivered) {
    bar->Scrub(4);
    EXPECT_TRUE(AbortRequested());
    EXPECT_EQ(Frame(), 0);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(Frame(), 4);
    EXPECT_FALSE(AbortRequested()) << "the move cleared the request before it stepped";
}

TEST_F(ProjectTransportTest, ModesReachTheDocument) {
    bar->ToggleRecordMode();
    EXPECT_EQ(document->Settings()->Record, 1);
    bar->ToggleLoopMode();
    EXPECT_EQ(document->Settings()->Loop, 1);
    bar->ToggleLoopMode();
    EXPECT_EQ(document->Settings()->Loop, 0);
    EXPECT_TRUE(transport.SimulateFlag());
    // ToggleSimulate is called directly here, with no click to flip the button, so the test
    // releases the button first.
    bar->Button(TransportButton::Simulate)->SetPressed(false);
    bar->ToggleSimulate();
    EXPECT_EQ(document->simulate, 0);
    EXPECT_FALSE(transport.SimulateFlag());
    EXPECT_EQ(document->Settings()->Record, 0) << "recording needs the simulation";
}

}  // namespace
