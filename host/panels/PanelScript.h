#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/panels/PanelEvent.h"

class PanelService;
struct NativeWindow;

// What a script drives besides the panels: the host's virtual clock, its timers and its
// file requester.
struct ScriptHooks {
    std::function<uint64_t()> now;
    // When the next tick of the window's timers falls due (every window's when null).
    std::function<std::optional<uint64_t>(NativeWindow* window)> nextTimerDue;
    // Moves the virtual clock forward to the time given.
    std::function<void(uint64_t time)> advanceTo;
    // The answer to the next file request: a path, or nullopt to cancel it.
    std::function<void(std::optional<std::string> path)> answerFileRequest;
};

enum class ScriptWait { Woke, WouldBlock };

// Scripted input for tests and headless runs, one step a line ('#' starts a comment line):
//   press X Y [left|right|both] [shift] [ctrl] [alt]   a mouse button goes down at a panel point
//   release X Y [left|right|both] [shift] [ctrl] [alt]
//   move X Y [shift] [ctrl] [alt]
//   key KEY [shift] [ctrl] [alt]      KEY: one character, or enter, escape, tab, space,
//   keyup KEY [shift] [ctrl] [alt]         left, right, up, down, delete, shift, control
//   ok | cancel                       the host's own buttons of the active panel
//   answer PATH | noanswer            the answer to the next file request
//   advance MS                        the virtual clock moves on, stopping at each tick
//   screenshot FILE                   the active panel as PNG
//   say TEXT                          TEXT on standard output: progress of a long run
// Steps run from the host's idle wait: input steps are queued for the active panel one per
// wait, so the plug-in handles each before the next arrives.
class PanelScript {
public:
    // Null, with `error` naming the line, when a line is no step.
    static std::optional<PanelScript> Parse(std::string_view text, std::string& error);
    static std::optional<PanelScript> Load(const std::string& path, std::string& error);

    // The host's idle wait on the virtual clock. Returns at once when the panels have input
    // or a timer of the pumped window is due; otherwise runs steps until one gives the
    // plug-in something to do. With no step left the wait would block for ever: that is
    // recorded as an error, every open panel is cancelled so that the plug-in's loops end,
    // and WouldBlock is returned.
    ScriptWait Wait(PanelService& panels, const ScriptHooks& hooks);

    // Every step has run.
    bool Finished() const { return next_ == steps_.size() && !advanceTo_; }
    // What went wrong while it ran, each naming its line.
    const std::vector<std::string>& Errors() const { return errors_; }
    // The line of the next step to run (past the end: the last line + 1).
    int NextLine() const;

private:
    enum class StepKind { Input, Ok, Cancel, Answer, NoAnswer, Advance, Screenshot, Say };
    struct Step {
        StepKind kind = StepKind::Input;
        int line = 0;
        PanelEvent event;
        uint64_t milliseconds = 0;
        std::string text;  // the path an answer or a screenshot names, or what say prints
    };
    enum class Outcome { Nothing, Woke };

    static std::optional<Step> ParseLine(std::string_view line, std::string& error);
    Outcome Run(const Step& step, PanelService& panels, const ScriptHooks& hooks);
    Outcome RunHostButton(const Step& step, PanelService& panels);
    void RunScreenshot(const Step& step, PanelService& panels);
    ScriptWait Advance(PanelService& panels, const ScriptHooks& hooks);
    ScriptWait Block(PanelService& panels);
    void Fail(const Step& step, const std::string& message);

    std::vector<Step> steps_;
    size_t next_ = 0;
    int lastLine_ = 0;
    std::optional<uint64_t> advanceTo_;  // the end of the advance that runs now
    bool blocked_ = false;
    std::vector<std::string> errors_;
};
