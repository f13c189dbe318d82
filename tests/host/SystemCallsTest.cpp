/*
 * Drives the timers, waiting, logging and document opening of SystemCallService through its table
 * of calls. Most timer tests use a virtual clock that moves only when advanced or waited on, so
 * exact due times can be checked without delay; two tests use the real clock to show that a wait
 * sleeps and that another thread can end it. The tests for opening documents put a small script in
 * the place of the system's opener and read back the argument it received.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/SystemCallService.h"

namespace {

// The addresses only tell two windows apart; nothing in these tests reads through them.
NativeWindow* const kWindowA = reinterpret_cast<NativeWindow*>(0x1000);
NativeWindow* const kWindowB = reinterpret_cast<NativeWindow*>(0x2000);

// The service is given the clock and the log, and calls_ refers to the service's table, so the
// members must stay in this order.
class SystemCallsTest : public ::testing::Test {
protected:
    VirtualClock clock_;
    HostLog log_{nullptr};
    SystemCallService service_{clock_, log_, "xdg-open"};
    const SystemCalls& calls_ = *service_.Table();

    // The next tick of any window, or 0.
    uint32_t TakeTick(NativeWindow* window = nullptr) {
        // Taking a tick removes it, so a second call gives 0 until the timer is due again. A null
        // window accepts ticks of any window. The id 0 is free to mean none, because setTimer
        // refuses it.
        TimerMessage message{};
        return calls_.peekTimerMessage(window, &message) ? message.timerId : 0;
    }
};

TEST_F(SystemCallsTest, AnUnservedTimerHasOnePendingTick) {
    EXPECT_EQ(calls_.setTimer(kWindowA, 100, 50), 100u);
    EXPECT_EQ(TakeTick(), 0u);
    // Ten periods of 50 pass, yet one tick is pending, not ten. With that taken at 500, nothing is
    // due at 549 and the next tick comes at 550.
    clock_.Advance(500);
    EXPECT_EQ(TakeTick(), 100u);
    EXPECT_EQ(TakeTick(), 0u);
    clock_.Advance(49);
    EXPECT_EQ(TakeTick(), 0u);
    clock_.Advance(1);
    EXPECT_EQ(TakeTick(), 100u);
}

TEST_F(SystemCallsTest, TicksComeDueFirstAndPerWindow) {
    calls_.setTimer(kWindowA, 100, 30);
    calls_.setTimer(kWindowB, 101, 20);
    calls_.setTimer(kWindowA, 102, 10);
    // By now 102 has been due since 10, 101 since 20 and 100 since 30. Window A gets its own two
    // in that order, and the tick of window B stays until any window is asked for.
    clock_.Advance(40);
    EXPECT_EQ(TakeTick(kWindowA), 102u);
    EXPECT_EQ(TakeTick(kWindowA), 100u);
    EXPECT_EQ(TakeTick(kWindowA), 0u);
    EXPECT_EQ(TakeTick(), 101u);
}

TEST_F(SystemCallsTest, KillingDropsThePendingTickAndSettingAgainRestarts) {
    calls_.setTimer(kWindowA, 100, 10);
    calls_.setTimer(kWindowA, 101, 10);
    clock_.Advance(10);
    EXPECT_EQ(calls_.killTimer(kWindowA, 100), 1);
    EXPECT_EQ(calls_.killTimer(kWindowA, 100), 0);
    // A timer is known by window and id together: 101 belongs to window A, so window B cannot end
    // it.
    EXPECT_EQ(calls_.killTimer(kWindowB, 101), 0);
    EXPECT_EQ(calls_.setTimer(kWindowA, 101, 25), 101u);  // restarted: due in 25 from now
    // The tick that was pending since 10 is dropped when the timer is set again.
    EXPECT_EQ(TakeTick(), 0u);
    clock_.Advance(25);
    EXPECT_EQ(TakeTick(), 101u);
    EXPECT_EQ(calls_.setTimer(kWindowA, 0, 10), 0u);
}

TEST_F(SystemCallsTest, WaitOnTheVirtualClockJumpsToTheNextTick) {
    calls_.setTimer(kWindowA, 100, 400);
    // Nothing is pending, so the wait itself moves the virtual clock from 0 to 400, when the timer
    // is due.
    calls_.waitMessage();
    EXPECT_EQ(calls_.milliseconds(), 400u);
    // A tick already pending: the wait returns at once.
    calls_.waitMessage();
    EXPECT_EQ(calls_.milliseconds(), 400u);
    EXPECT_EQ(TakeTick(), 100u);
    // Input wakes the wait before the timer.
    service_.NotifyInput();
    calls_.waitMessage();
    EXPECT_EQ(calls_.milliseconds(), 400u);
    // With the timer killed and the input used up, nothing could end the next wait. The virtual
    // clock counts a stall and returns where a real wait would block.
    calls_.killTimer(kWindowA, 100);
    calls_.waitMessage();
    EXPECT_EQ(clock_.Stalls(), 1);
}

// Adds user and system time of the whole process, so work done in any of its threads counts.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

TEST(SystemCallsRealClock, WaitSleepsUntilTheTimerWithoutSpinning) {
    RealClock clock;
    HostLog log(nullptr);
    SystemCallService service(clock, log, "xdg-open");
    const SystemCalls& calls = *service.Table();
    calls.setTimer(kWindowA, 100, 200);
    uint64_t start = calls.milliseconds();
    double cpuStart = ProcessCpuSeconds();
    calls.waitMessage();
    EXPECT_GE(calls.milliseconds() - start, 200u);
    // A wait that polled in a loop would use up to 0.2 seconds of processor time here; a sleeping
    // one uses next to none.
    EXPECT_LT(ProcessCpuSeconds() - cpuStart, 0.05);
    TimerMessage message{};
    EXPECT_EQ(calls.peekTimerMessage(kWindowA, &message), 1);
}

TEST(SystemCallsRealClock, InputFromAnotherThreadEndsTheWait) {
    RealClock clock;
    HostLog log(nullptr);
    SystemCallService service(clock, log, "xdg-open");
    std::thread input([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        service.NotifyInput();
    });
    service.Table()->waitMessage();  // no timer: only the input can end it
    // The thread uses the service by reference and must be finished before the service is
    // destroyed.
    input.join();
    EXPECT_GE(service.Table()->milliseconds(), 50u);
}

TEST_F(SystemCallsTest, BeepsAndDebugOutputGoToTheLog) {
    calls_.messageBeep(1);
    calls_.outputDebugString("An unacceptable value");
    calls_.outputDebugString("\n");
    // Each call makes one entry. A beep gets its own line end, while debug text is kept exactly as
    // passed, even when it is a line end alone.
    EXPECT_EQ(log_.Entries(), (std::vector<std::string>{"beep 1\n", "An unacceptable value", "\n"}));
}

class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("zd-shell-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        opener_ = (folder_ / "opener").string();
        // The script writes its first argument to a temporary file and then renames it, so the
        // output file is complete from the moment it exists.
        std::ofstream(opener_) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.out.tmp\" && mv \"$0.out.tmp\" \"$0.out\"\n";
        // A newly written file is not executable, and the script has to be started as a program.
        std::filesystem::permissions(opener_, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Polls because the opener runs as a process of its own. It gives up after 500 rounds of 10
    // ms, about 5 seconds, and then returns an empty string, which fails the comparison.
    std::string WaitForOpenerOutput() {
        for (int i = 0; i < 500 && !std::filesystem::exists(opener_ + ".out"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream out(opener_ + ".out");
        return std::string((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder_;
    std::string opener_;
};

TEST_F(ShellOpenTest, PassesThePathAsOneArgumentNeverThroughAShell) {
    // The spaces, the semicolon and the $( ) are legal in a file name but would split the name or
    // start a command if a shell read it.
    std::string document = (folder_ / "help page; touch injected $(touch injected2).html").string();
    // The document must exist, or the call would report it as missing without starting the opener.
    std::ofstream(document) << "<html></html>";
    VirtualClock clock;
    HostLog log(nullptr);
    SystemCallService service(clock, log, opener_);
    // Results above kShellOpenFailed mean success; that value and those below it mean failure.
    EXPECT_GT(service.Table()->shellOpen(document.c_str()), kShellOpenFailed);
    EXPECT_EQ(WaitForOpenerOutput(), document);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "injected"));
    EXPECT_FALSE(std::filesystem::exists("injected2"));
}

TEST_F(ShellOpenTest, MissingDocumentOrOpenerFails) {
    VirtualClock clock;
    HostLog log(nullptr);
    SystemCallService service(clock, log, (folder_ / "no-such-opener").string());
    // Document and opener are both missing here, and it is the document that gets reported.
    EXPECT_EQ(service.Table()->shellOpen((folder_ / "missing.html").string().c_str()), kShellFileNotFound);
    // The script serves merely as a document that exists, which leaves the missing opener as the
    // only cause of failure.
    EXPECT_LE(service.Table()->shellOpen(opener_.c_str()), kShellOpenFailed);
}

}  // namespace
