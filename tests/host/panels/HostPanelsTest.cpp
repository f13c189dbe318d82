#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/panels/NativePanel.h"
#include "host/panels/PanelScript.h"
#include "platform/PanelServices.h"
#include "platform/SystemCalls.h"
#include "tests/host/QuietHost.h"

namespace {

// The host as a test drives it: virtual clock, no output, and the plug-in's view of the
// panel service and the system calls.
class HostPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(host.Panels(), nullptr) << host.PanelError();
        panels = LookupService<PanelServices>(host.Lookup());
        system = LookupService<SystemCalls>(host.Lookup());
        ASSERT_NE(panels, nullptr);
        ASSERT_NE(system, nullptr);
    }

    NativePanel* NewPanel() {
        NativePanel* panel = panels->create("Run", panels);
        panels->get(panel, PanelTag::Window, &window);
        return panel;
    }

    // The toolkit's modal loop over the host's own tables, with a bound on its passes.
    int32_t RunModal(NativePanel* panel) {
        panels->open(panel, kPanelOpenWithCancel);
        for (int pass = 0; pass < 1000 && panel->IsOpen(); ++pass) {
            TimerMessage tick{};
            while (system->peekTimerMessage(window, &tick)) ticks.push_back(system->milliseconds());
            panels->handle(panel, kPanelHandleNoWait);
            system->waitMessage();
            ++waits;
        }
        return panel->ResultValue();
    }

    PanelScript Script(const std::string& text) {
        std::string error;
        std::optional<PanelScript> script = PanelScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        return std::move(*script);
    }

    Host host{QuietHost()};
    const PanelServices* panels = nullptr;
    const SystemCalls* system = nullptr;
    NativeWindow* window = nullptr;
    std::vector<uint64_t> ticks;
    int waits = 0;
};

// A scripted run goes through the host's own wait: the panel's timer ticks all the way
// through an advance, another window's timer never wakes the loop, and the end of the
// script with the panel still open is reported instead of hanging.
TEST_F(HostPanelsTest, ScriptedWaitsRunThroughSystemCalls) {
    PanelScript script = Script("advance 100\npress 5 5\n");
    std::string error;
    ASSERT_TRUE(host.SetScript(&script, error)) << error;
    NativePanel* panel = NewPanel();
    NativeWindow elsewhere{nullptr};
    system->setTimer(window, 100, 30);
    system->setTimer(&elsewhere, 101, 7);
    EXPECT_EQ(RunModal(panel), 0);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{30, 60, 90}));
    EXPECT_EQ(system->milliseconds(), 100u);
    ASSERT_EQ(script.Errors().size(), 1u);
    EXPECT_NE(script.Errors()[0].find("would block"), std::string::npos);
    EXPECT_LT(waits, 12);
}

// Without a script, a wait on the virtual clock sleeps to the pumped window's next tick
// only; a panel that opens or closes wakes it at once.
TEST_F(HostPanelsTest, WaitCountsOnlyThePumpedWindowsTimers) {
    NativePanel* panel = NewPanel();
    NativeWindow elsewhere{nullptr};
    system->setTimer(&elsewhere, 101, 7);
    panels->open(panel, kPanelOpenWithCancel);
    system->waitMessage();  // woken by the open
    EXPECT_EQ(system->milliseconds(), 0u);
    panels->handle(panel, kPanelHandleNoWait);
    system->setTimer(window, 100, 50);
    system->waitMessage();
    EXPECT_EQ(system->milliseconds(), 50u);
}

TEST_F(HostPanelsTest, DestroyedPanelTakesItsTimersAlong) {
    NativePanel* panel = NewPanel();
    system->setTimer(window, 100, 30);
    EXPECT_EQ(host.SystemCalls().Timers().Count(), 1u);
    panels->destroy(panel);
    EXPECT_EQ(host.SystemCalls().Timers().Count(), 0u);
}

TEST_F(HostPanelsTest, ScriptAnswersTheFileRequester) {
    PanelScript script = Script("answer /tmp/run.env\ncancel\n");
    std::string error;
    ASSERT_TRUE(host.SetScript(&script, error)) << error;
    RunModal(NewPanel());
    EXPECT_EQ(host.FileRequests().PendingAnswers(), 1u);
    EXPECT_TRUE(script.Finished());
}

TEST(HostPanelsRealClock, ScriptNeedsTheVirtualClock) {
    HostOptions options;
    options.messageStream = nullptr;
    options.logStream = nullptr;
    Host host(options);
    std::string error;
    std::optional<PanelScript> script = PanelScript::Parse("ok\n", error);
    EXPECT_FALSE(host.SetScript(&*script, error));
    EXPECT_EQ(error, "a script runs on the virtual clock only");
}

}  // namespace
