/*
 * Turns script text into steps and plays them from the host's idle wait. Load reads a file and
 * hands its text to Parse, which has ParseLine and the free functions make a Step of each line
 * that holds one; a bad line rejects the whole script. Wait then walks steps_ by next_, and Run
 * carries out each step. Queued input, a host button or a move of the clock ends the wait; other
 * steps run on to the next. An advance can span several waits, with its end kept in advanceTo_.
 * Faults while running are collected in errors_ and do not stop the script.
 */
#include "host/panels/PanelScript.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "formats/RegularFile.h"
#include "host/panels/NativePanel.h"
#include "host/panels/PanelService.h"
#include "platform/PanelInput.h"
#include "platform/PanelServices.h"

namespace {

// An advance longer than this is a typing error: no test waits for weeks.
constexpr uint64_t kMaxAdvance = 1'000'000'000;
// Far beyond any script written by hand or by a test; a larger file is not read.
constexpr uint64_t kMaxScriptSize = 16 << 20;
// Bytes of a line or word that an error message quotes.
constexpr size_t kQuotedLength = 60;

// The text in quotes as it may go to a terminal: a byte that is not printable ASCII shows as
// \xNN, so a binary file cannot send control sequences, and a long text is cut short.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (size_t i = 0; i < text.size() && i < kQuotedLength; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, as \x5c, so \x0a in a message stands for a byte and not
        // for four characters of the script.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            quoted.push_back(static_cast<char>(byte));
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        quoted += escaped;
    }
    return quoted + (text.size() > kQuotedLength ? "...'" : "'");
}

struct Name {
    std::string_view word;
    int32_t value;
};

// Blanks separate words, so the space key can be written only by its name.
constexpr Name kKeyNames[] = {
    {"enter", kKeyEnter}, {"escape", kKeyEscape}, {"tab", kKeyTab},          {"space", ' '},
    {"left", kKeyLeft},   {"right", kKeyRight},   {"up", kKeyUp},            {"down", kKeyDown},
    {"delete", kKeyDelete}, {"shift", kKeyShift}, {"control", kKeyControl},
};

constexpr Name kQualifierNames[] = {{"shift", kQualifierShift}, {"ctrl", kQualifierControl}, {"alt", kQualifierAlt}};

constexpr Name kButtonNames[] = {
    {"left", kMousePrimary}, {"right", kMouseSecondary}, {"both", kMousePrimary | kMouseSecondary}};

std::optional<int32_t> Lookup(std::span<const Name> names, std::string_view word) {
    for (const Name& name : names)
        if (name.word == word) return name.value;
    return std::nullopt;
}

// The words are views into `line`, which must outlive them. \r counts as a blank, so lines ending
// in \r\n parse like the others.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = line.find_first_not_of(" \t\r");
    while (start != std::string_view::npos) {
        // The last word may have no blank after it: npos is brought down to the line's size, where
        // the next search finds nothing.
        size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(" \t\r", end);
    }
    return words;
}

// What follows the step's word, without the blanks around it: a path may hold blanks.
std::string_view Rest(std::string_view line, std::string_view word) {
    // `word` must be a view into `line`, since its offset comes from the two pointers. In "say  a
    // b " the word ends at offset 3 and "a b" is returned.
    std::string_view rest = line.substr(static_cast<size_t>(word.data() + word.size() - line.data()));
    size_t start = rest.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    size_t end = rest.find_last_not_of(" \t\r");
    return rest.substr(start, end - start + 1);
}

// from_chars stops at the first character it cannot use, so the whole word must be consumed: 12px
// leaves px and is refused. A number too large for the type fails as well.
template <class Number>
bool ParseNumber(std::string_view word, Number& out) {
    auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), out);
    return fault == std::errc() && end == word.data() + word.size();
}

std::optional<int32_t> ParseKey(std::string_view word) {
    // A single character is its own key code, case included: a is 97, A is 65. The cast keeps
    // bytes above 127 from turning negative.
    if (word.size() == 1) return static_cast<unsigned char>(word[0]);
    return Lookup(kKeyNames, word);
}

// The qualifier and button words after a step's fixed arguments.
bool ParseOptions(std::span<const std::string_view> words, bool buttons, PanelEvent& event, std::string& error) {
    // Qualifiers add up, while a button word replaces the button set before it, so of several the
    // last one counts.
    for (std::string_view word : words) {
        if (std::optional<int32_t> qualifier = Lookup(kQualifierNames, word)) {
            event.qualifiers |= *qualifier;
        } else if (std::optional<int32_t> button = Lookup(kButtonNames, word); button && buttons) {
            event.buttons = *button;
        } else {
            error = Quoted(word) + " is no " + (buttons ? "button or " : "") + "qualifier";
            return false;
        }
    }
    return true;
}

bool ParseMouse(std::span<const std::string_view> words, PanelEvent& event, std::string& error) {
    if (words.size() < 3 || !ParseNumber(words[1], event.x) || !ParseNumber(words[2], event.y)) {
        error = Quoted(words[0]) + " needs the x and y of a panel point";
        return false;
    }
    // A move takes no button word, so "move 5 5 left" is an error. A press or release that names
    // no button means the primary one.
    bool buttons = event.kind != PanelEventKind::Move;
    if (buttons) event.buttons = kMousePrimary;
    return ParseOptions(words.subspan(3), buttons, event, error);
}

bool ParseKeyStep(std::span<const std::string_view> words, PanelEvent& event, std::string& error) {
    std::optional<int32_t> key = words.size() >= 2 ? ParseKey(words[1]) : std::nullopt;
    if (!key) {
        error = words.size() < 2 ? Quoted(words[0]) + " needs a key" : Quoted(words[1]) + " is no key";
        return false;
    }
    event.key = *key;
    return ParseOptions(words.subspan(2), false, event, error);
}

std::optional<PanelEventKind> InputKind(std::string_view word) {
    if (word == "press") return PanelEventKind::Press;
    if (word == "release") return PanelEventKind::Release;
    if (word == "move") return PanelEventKind::Move;
    if (word == "key") return PanelEventKind::Key;
    if (word == "keyup") return PanelEventKind::KeyUp;
    return std::nullopt;
}

}  // namespace

std::optional<PanelScript> PanelScript::Parse(std::string_view text, std::string& error) {
    PanelScript script;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without a line end runs to the end of the text. A closing line end starts no
        // further line: "ok\n" counts as one.
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        ++line;
        std::vector<std::string_view> words = Words(content);
        // Skipped lines are already counted, so reported numbers match the file. Only a # at the
        // start of the first word makes a comment; "say #1" keeps its text.
        if (words.empty() || words[0].front() == '#') continue;
        std::string fault;
        std::optional<Step> step = ParseLine(content, fault);
        if (!step) {
            error = "line " + std::to_string(line) + ": " + fault;
            return std::nullopt;
        }
        step->line = line;
        script.steps_.push_back(std::move(*step));
    }
    script.lastLine_ = line;
    return script;
}

std::optional<PanelScript> PanelScript::Load(const std::string& path, std::string& error) {
    std::string text;
    const FileRead read = ReadRegularFile(path, kMaxScriptSize, text);
    if (read != FileRead::Read) {
        error = "the script '" + path + "' " +
                (read == FileRead::CannotOpen ? "cannot be read" : FileReadFault(read, kMaxScriptSize));
        return std::nullopt;
    }
    std::optional<PanelScript> script = Parse(text, error);
    if (!script) error = "'" + path + "', " + error;
    return script;
}

std::optional<PanelScript::Step> PanelScript::ParseLine(std::string_view line, std::string& error) {
    std::vector<std::string_view> words = Words(line);
    Step step;
    if (std::optional<PanelEventKind> kind = InputKind(words[0])) {
        step.event.kind = *kind;
        bool key = *kind == PanelEventKind::Key || *kind == PanelEventKind::KeyUp;
        bool parsed = key ? ParseKeyStep(words, step.event, error) : ParseMouse(words, step.event, error);
        return parsed ? std::optional<Step>(step) : std::nullopt;
    }
    std::string_view rest = Rest(line, words[0]);
    // A line that fits no form falls through to the error at the end: ok with a second word,
    // answer without a path, an advance above the limit.
    if ((words[0] == "ok" || words[0] == "cancel" || words[0] == "noanswer") && words.size() == 1) {
        step.kind = words[0] == "ok" ? StepKind::Ok : words[0] == "cancel" ? StepKind::Cancel : StepKind::NoAnswer;
        return step;
    }
    if ((words[0] == "answer" || words[0] == "screenshot" || words[0] == "say") && !rest.empty()) {
        step.kind = words[0] == "answer" ? StepKind::Answer : words[0] == "say" ? StepKind::Say : StepKind::Screenshot;
        // Copied, because the step outlives the script text that `rest` points into.
        step.text = std::string(rest);
        return step;
    }
    if (words[0] == "advance" && words.size() == 2 && ParseNumber(words[1], step.milliseconds) &&
        step.milliseconds <= kMaxAdvance) {
        step.kind = StepKind::Advance;
        return step;
    }
    error = Quoted(line.substr(0, line.find_last_not_of(" \t\r") + 1)) + " is no step";
    return std::nullopt;
}

// Wait moves next_ on before a step runs, so during an advance this is already the line of the
// step after it.
int PanelScript::NextLine() const { return next_ < steps_.size() ? steps_[next_].line : lastLine_ + 1; }

ScriptWait PanelScript::Wait(PanelService& panels, const ScriptHooks& hooks) {
    // Queued input, a panel that opened or closed, and a timer already due go to the plug-in
    // first, so that the next step meets the panel in its new state.
    if (panels.PrepareWait()) return ScriptWait::Woke;
    std::optional<uint64_t> due = hooks.nextTimerDue(panels.PumpedWindow());
    if (due && *due <= hooks.now()) return ScriptWait::Woke;
    // An advance left from an earlier wait skips this loop, so no further step runs until the
    // clock has reached its end.
    while (!advanceTo_) {
        if (next_ == steps_.size()) return Block(panels);
        // next_ moves on before the step runs, so a step that fails is not tried again.
        const Step& step = steps_[next_++];
        if (Run(step, panels, hooks) == Outcome::Woke) return ScriptWait::Woke;
    }
    return Advance(panels, hooks);
}

// One stretch of an advance: up to the next tick of the pumped window when it falls within
// the advance, so that every tick on the way is served; else to the advance's end.
ScriptWait PanelScript::Advance(PanelService& panels, const ScriptHooks& hooks) {
    // With the end at 100 and ticks due at 40 and 80, successive waits move the clock to 40, 80
    // and 100. A tick due at exactly 100 needs no stop of its own: the clock reaches it with the
    // end, and the next wait finds it due.
    uint64_t end = *advanceTo_;
    std::optional<uint64_t> due = hooks.nextTimerDue(panels.PumpedWindow());
    if (due && *due < end) {
        hooks.advanceTo(std::max(*due, hooks.now()));
        return ScriptWait::Woke;
    }
    hooks.advanceTo(end);
    advanceTo_.reset();
    return ScriptWait::Woke;
}

ScriptWait PanelScript::Block(PanelService& panels) {
    // The plug-in may wait again before its panels are gone: the error is recorded once, but the
    // cancel is queued each time.
    if (!blocked_) {
        errors_.push_back("would block: the script ended at line " + std::to_string(lastLine_) +
                          " with a panel open and no timer due");
        blocked_ = true;
    }
    panels.CancelAll();
    return ScriptWait::WouldBlock;
}

// Woke means that the plug-in has an event to handle and ends the wait; Nothing lets Wait go on,
// after a failed step too.
PanelScript::Outcome PanelScript::Run(const Step& step, PanelService& panels, const ScriptHooks& hooks) {
    switch (step.kind) {
        case StepKind::Input:
            if (panels.QueueInput(step.event)) return Outcome::Woke;
            Fail(step, "no panel is open for the input");
            return Outcome::Nothing;
        case StepKind::Ok:
        case StepKind::Cancel: return RunHostButton(step, panels);
        case StepKind::Answer: hooks.answerFileRequest(step.text); return Outcome::Nothing;
        case StepKind::NoAnswer: hooks.answerFileRequest(std::nullopt); return Outcome::Nothing;
        // Only the end is worked out here: at time 500, an advance of 200 gives 700. Advance moves
        // the clock.
        case StepKind::Advance: advanceTo_ = hooks.now() + step.milliseconds; return Outcome::Nothing;
        case StepKind::Screenshot: RunScreenshot(step, panels); return Outcome::Nothing;
        case StepKind::Say:
            std::printf("%s\n", step.text.c_str());
            // Flushed so that progress shows at once even when standard output is a pipe or a
            // file.
            std::fflush(stdout);
            return Outcome::Nothing;
    }
    return Outcome::Nothing;
}

PanelScript::Outcome PanelScript::RunHostButton(const Step& step, PanelService& panels) {
    NativePanel* panel = panels.ActivePanel();
    if (panel == nullptr) {
        Fail(step, "no panel is open for the host's button");
        return Outcome::Nothing;
    }
    if (step.kind == StepKind::Ok && (panel->OpenFlags() & kPanelOpenOkButton) == 0) {
        Fail(step, "the panel '" + panel->Title() + "' has no OK button");
        return Outcome::Nothing;
    }
    // Cancel needs no button of its own: it is the window being closed.
    panel->QueueEvent({.kind = step.kind == StepKind::Ok ? PanelEventKind::HostOk : PanelEventKind::HostCancel});
    return Outcome::Woke;
}

void PanelScript::RunScreenshot(const Step& step, PanelService& panels) {
    NativePanel* panel = panels.ActivePanel();
    std::string error;
    if (panel == nullptr) Fail(step, "no panel is open for the screenshot");
    else if (!panels.WriteScreenshot(*panel, step.text, error)) Fail(step, error);
}

void PanelScript::Fail(const Step& step, const std::string& message) {
    errors_.push_back("line " + std::to_string(step.line) + ": " + message);
}
