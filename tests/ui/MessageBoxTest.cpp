/*
 * Tests the message box and the report dialog, whose calls block until they are answered. Since
 * the test itself cannot act during such a call, it first hands Script its steps; the host's idle
 * wait then runs them on the open panel, where they read what is shown and queue the events that
 * end the loop. A DrawingSpy can be put between toolkit and panel service to see what is drawn.
 * Two tests do without the panel: on a render node the host's info messages are used instead, and
 * an installed responder answers in its place.
 */
#include "ui/MessageBoxPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "host/panels/PanelFont.h"
#include "host/panels/PanelImage.h"
#include "platform/SystemId.h"
#include "tests/ui/RecordingResponder.h"
#include "ui/ReportDialog.h"
#include "ui/ToolkitServices.h"

namespace {

struct FilledBox {
    int32_t colour, x, y, width, height;
    bool operator==(const FilledBox&) const = default;
};

// Stands between the toolkit and the panel service's drawing: counts text measurements and
// records filled boxes. Declare it before the panels it should watch.
class DrawingSpy {
public:
    // Both tables are copied, so entries the spy does not replace still lead to the real service.
    // real_ is saved before services_ is turned to the copy, since afterwards services_ no longer
    // leads to the original drawing table.
    explicit DrawingSpy(Host& host) : host_(host), services_(*PanelService::Table()), drawing_(*services_.drawing) {
        real_ = services_.drawing;
        drawing_.textWidth = TextWidth;
        drawing_.box = Box;
        services_.drawing = &drawing_;
        active_ = this;
        // The registry is given the address of a member, so the spy has to stay where it is until
        // its destructor publishes the real table again. Refresh makes the toolkit take up
        // whichever table is published.
        host.Registry().Publish(PanelServices::kName, &services_);
        ToolkitServices::Refresh();
    }
    ~DrawingSpy() {
        host_.Registry().Publish(PanelServices::kName, PanelService::Table());
        ToolkitServices::Refresh();
        // This comes last, because TextWidth and Box go through active_ for as long as the toolkit
        // still holds the spy's table.
        active_ = nullptr;
    }

    int32_t textWidths = 0;
    std::vector<FilledBox> boxes;

private:
    static int32_t TextWidth(NativePanel* panel, const char* text) {
        ++active_->textWidths;
        return active_->real_->textWidth(panel, text);
    }
    static void Box(NativePanel* panel, int32_t colour, int32_t x, int32_t y, int32_t width, int32_t height) {
        active_->boxes.push_back({colour, x, y, width, height});
        active_->real_->box(panel, colour, x, y, width, height);
    }

    static inline DrawingSpy* active_ = nullptr;
    Host& host_;
    PanelServices services_;
    // Initialised from services_, so it must stay declared after it.
    PanelDrawFunctions drawing_;
    const PanelDrawFunctions* real_ = nullptr;
};

// The modal loop's idle waits run the steps, one per wait, on the active panel; once they
// are done a wait cancels the panel, so that no run can wait for ever.
class MessageBoxTest : public UiTest {
protected:
    using Step = std::function<void(NativePanel&)>;

    void Script(std::vector<Step> steps) {
        steps_ = std::move(steps);
        next_ = 0;
        cancels_ = 0;
        host->SystemCalls().SetScriptedWait([this] {
            NativePanel* active = panels->ActivePanel();
            // Without an open panel a wait uses up no step, so the steps keep in line with the
            // panels they are meant for.
            if (active == nullptr) return;
            if (next_ < steps_.size()) {
                // next_ moves on before the step runs, so a wait that happened inside the step
                // would take the next one rather than repeat it.
                steps_[next_++](*active);
                return;
            }
            ++cancels_;
            Queue({PanelEventKind::HostCancel});
        });
    }
    void TearDown() override {
        // The wait function holds a pointer to this fixture and must be taken off while the host
        // still exists.
        host->SystemCalls().SetScriptedWait(nullptr);
        UiTest::TearDown();
    }
    void Click(int32_t x, int32_t y) {
        Queue({PanelEventKind::Press, x, y, kMousePrimary});
        Queue({PanelEventKind::Release, x, y, kMousePrimary});
    }
    void PressKey(int32_t key) {
        PanelEvent event{PanelEventKind::Key};
        event.key = key;
        Queue(event);
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    int cancels_ = 0;  // runs the steps did not end
};

PanelEvent KeyEvent(int32_t key) {
    PanelEvent event{PanelEventKind::Key};
    event.key = key;
    return event;
}

// Gives the events back for a table row to hold, where Click queues them at once; a step queues
// them once the panel is open.
std::vector<PanelEvent> ClickAt(int32_t x, int32_t y) {
    return {{PanelEventKind::Press, x, y, kMousePrimary}, {PanelEventKind::Release, x, y, kMousePrimary}};
}

struct AnswerCase {
    const char* name;
    std::vector<PanelEvent> answer;
    int32_t result;
};

TEST_F(MessageBoxTest, QuestionIsAnsweredYesOnlyByYesEnterOrTheHostsConfirm) {
    const AnswerCase cases[] = {
        {"YES", ClickAt(15, 45), 1},
        {"NO", ClickAt(225, 45), 0},
        {"Enter", {KeyEvent(kKeyEnter)}, 1},
        {"Escape", {KeyEvent(kKeyEscape)}, 0},
        {"host OK", {{PanelEventKind::HostOk}}, 1},
        {"host Cancel", {{PanelEventKind::HostCancel}}, 0},
    };
    for (const AnswerCase& c : cases) {
        Script({[&](NativePanel&) {
            for (const PanelEvent& event : c.answer) Queue(event);
        }});
        EXPECT_EQ(ShowMessageBox("Delete", "Delete the group?", MessageBoxKind::Question), c.result) << c.name;
        // NO, Escape and the safety cancel all return 0, so the result alone could not tell them
        // apart.
        EXPECT_EQ(cancels_, 0) << c.name << ": answered by the step, not by the safety cancel";
    }
}

TEST_F(MessageBoxTest, QuestionBoxHasButtonsAndItsStripMessageBoxHasNeither) {
    DrawingSpy spy(*host);
    // The bottom 20 rows of a question box, which is 120 high: 100 + 20 = 120.
    const FilledBox strip{Palette::Background, 0, 100, 300, 20};
    std::string title;
    uint32_t flags = 0;
    int32_t height = 0;
    Script({[&](NativePanel& panel) {
        // Read within the step, because the panel is there only while ShowMessageBox runs.
        title = panel.Title();
        flags = panel.OpenFlags();
        panel.Get(PanelTag::Height, &height);
        Click(15, 45);
    }});
    EXPECT_EQ(ShowMessageBox("Delete", "Delete the group?", MessageBoxKind::Question), 1);
    EXPECT_EQ(title, "Delete");
    EXPECT_EQ(flags, kPanelOpenWithCancel);
    EXPECT_EQ(height, 120);
    EXPECT_NE(std::ranges::find(spy.boxes, strip), spy.boxes.end());

    spy.boxes.clear();
    Script({[&](NativePanel& panel) {
        flags = panel.OpenFlags();
        Click(15, 45);  // where a question's YES would be
        PressKey(kKeyEnter);
    }});
    EXPECT_EQ(ShowMessageBox("Information", "Done.", MessageBoxKind::Message), 1);
    EXPECT_EQ(flags, kPanelOpenOkOnly);
    EXPECT_EQ(std::ranges::find(spy.boxes, strip), spy.boxes.end());
}

struct WrapCase {
    MessageBoxKind kind;
    int32_t oneLineHeight;
    std::vector<PanelEvent> yes;  // where the answer is, below the text
};

// The host's text control is one line high for a short text; a long one is wrapped at its
// blanks within the box's 300 pixels, and the box grows by the extra lines, its buttons
// with it. Every wrapped line must be drawn whole, just as the font draws it.
TEST_F(MessageBoxTest, LongTextWrapsAndTheBoxGrowsToShowEveryLine) {
    const char* text = "The effect file /home/animator/scenes/out/PGROUP.zdm is locked, and its effect object was "
                       "not written: unlock it in the group's sheet first.";
    const std::vector<std::string> lines = {"The effect file", "/home/animator/scenes/out/PGROUP.zdm is locked,",
                                            "and its effect object was not written: unlock",
                                            "it in the group's sheet first."};
    const int32_t lineHeight = panels->Font().Height();
    // One line is already counted in the box's usual height, so four lines add three. With a font
    // 12 high that would be 36, moving YES from y 45 to 81 and the question box's height from 120
    // to 156.
    const int32_t growth = 3 * lineHeight;
    const WrapCase cases[] = {
        {MessageBoxKind::Message, 101, {KeyEvent(kKeyEnter)}},
        {MessageBoxKind::Question, 120, ClickAt(15, 45 + growth)},
    };
    for (const WrapCase& c : cases) {
        PanelImage shown;
        int32_t height = 0;
        Script({[&](NativePanel& panel) {
            panel.Get(PanelTag::Height, &height);
            shown = panel.Pixels();
            for (const PanelEvent& event : c.yes) Queue(event);
        }});
        EXPECT_EQ(ShowMessageBox("Warning", text, c.kind), 1) << c.oneLineHeight;
        EXPECT_EQ(height, c.oneLineHeight + growth);
        // The font draws the same four lines on a plain background at the text's place, (8, 8),
        // one line height apart. A line that is cut off, shifted or broken at another blank then
        // shows up as differing pixels.
        PanelImage expected(shown.Width(), shown.Height(), PaletteColour(kPaletteBackground));
        for (size_t i = 0; i < lines.size(); ++i)
            panels->Font().Draw(expected, lines[i].c_str(), 8, 8 + static_cast<int32_t>(i) * lineHeight,
                                PaletteColour(kPaletteText));
        int32_t differing = 0;
        // The outer 6 pixels at the top and sides are left out, and the rows stop where the fourth
        // line ends, so that a frame or the buttons below do not count.
        for (int32_t y = 6; y < 8 + 4 * lineHeight; ++y)
            for (int32_t x = 6; x < shown.Width() - 6; ++x) differing += shown.At(x, y) != expected.At(x, y);
        EXPECT_EQ(differing, 0) << "pixels of the text that differ from the four lines drawn whole";
    }
}

// How a title sorts a message. The first four rows send the text alone, under a kind taken from a
// word in the title: the one with both Warning and Error counts as a warning, and Information is
// found after another word. The last two titles have no such word, as case matters, and go to
// line1 as plain Info with the text in line2.
struct NodeCase {
    const char* title;
    InfoMessageService::Kind kind;
    const char* line1;
    const char* line2;
};

TEST_F(MessageBoxTest, OnARenderNodeTheHostsInfoMessagesTellAndQuestionsAnswerNo) {
    const SystemId renderNode{kSystemRenderNode | 0x123};
    host->Registry().Publish(SystemId::kName, &renderNode);
    using Kind = InfoMessageService::Kind;
    const NodeCase cases[] = {
        {"Error loading the file", Kind::Error, "the text", ""},
        {"Warning", Kind::Warning, "the text", ""},
        {"Warning: Error", Kind::Warning, "the text", ""},
        {"More Information", Kind::Info, "the text", ""},
        {"Zandrel", Kind::Info, "Zandrel", "the text"},
        {"error in lower case", Kind::Info, "error in lower case", "the text"},
    };
    Script({});
    for (const NodeCase& c : cases) {
        for (MessageBoxKind kind : {MessageBoxKind::Message, MessageBoxKind::Question}) {
            // A message returns 0 here as well, unlike the 1 it gets from a panel.
            EXPECT_EQ(ShowMessageBox(c.title, "the text", kind), 0) << c.title;
            // Messages pile up over the cases, so the newest is the one just sent; back() needs at
            // least one to be there.
            ASSERT_FALSE(host->Messages().Messages().empty());
            const InfoMessageService::Message& told = host->Messages().Messages().back();
            EXPECT_EQ(told.kind, c.kind) << c.title;
            EXPECT_EQ(told.line1, c.line1) << c.title;
            EXPECT_EQ(told.line2, c.line2) << c.title;
        }
        EXPECT_EQ(panels->FindPanel(c.title), nullptr) << "no panel is shown";
    }
}

TEST_F(MessageBoxTest, ReportShowsOneLineForEachLineGivenAndWrapsThemOnce) {
    DrawingSpy spy(*host);
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) lines.push_back("Line " + std::to_string(i));
    ReportDialog report;
    report.SetLines(lines);
    uint32_t flags = 0;
    Script({[&](NativePanel& panel) {
        flags = panel.OpenFlags();
        Queue({PanelEventKind::HostOk});
    }});
    // Only what is measured from RunModal on counts towards the limit below.
    spy.textWidths = 0;
    EXPECT_EQ(report.RunModal(), 1);
    EXPECT_EQ(flags, kPanelOpenOkOnly);
    ASSERT_EQ(report.Text()->LineCount(), 201u) << "and the empty line after the last newline";
    EXPECT_EQ(report.Text()->Line(0), "Line 0");
    EXPECT_EQ(report.Text()->Line(199), "Line 199");
    // Each wrap measures every character once: two wraps of about 1900 characters, not one
    // for every line added.
    EXPECT_LT(spy.textWidths, 5000);
}

TEST_F(MessageBoxTest, ReportOfThreeLinesShowsThemOnThreeLines) {
    ReportDialog report;
    report.SetLines({"Unable to create LWO file '/tmp/a.'", "second", "third"});
    std::vector<std::string> shown;
    Script({[&](NativePanel&) {
        for (uint32_t i = 0; i < report.Text()->LineCount(); ++i) shown.push_back(report.Text()->Line(i));
        Queue({PanelEventKind::HostOk});
    }});
    report.RunModal();
    // The first line has blanks in it and still comes back whole, so it fitted the width without
    // wrapping; the empty fourth entry follows the last newline.
    EXPECT_EQ(shown, (std::vector<std::string>{"Unable to create LWO file '/tmp/a.'", "second", "third", ""}));
    EXPECT_TRUE(report.Text()->Bar()->IsHidden());
}

}  // namespace

namespace {

TEST_F(MessageBoxTest, AnInstalledResponderAnswersInPlaceOfThePanelsUntilItGoes) {
    Script({});  // a panel shown would be cancelled, and counted
    {
        // The two answers go to the two questions in turn. The message returns 1 with both already
        // used, and is recorded along with the questions.
        RecordingResponder responder({BoxAnswer::No, BoxAnswer::Yes});
        EXPECT_EQ(ShowMessageBox("Delete", "Delete the group?", MessageBoxKind::Question), 0);
        EXPECT_EQ(ShowMessageBox("Delete", "Delete the other?", MessageBoxKind::Question), 1);
        EXPECT_EQ(ShowMessageBox("Information", "Done.", MessageBoxKind::Message), 1);
        ShowReport({"first", "second"});
        ASSERT_EQ(responder.boxes.size(), 3u);
        EXPECT_EQ(responder.boxes[1].text, "Delete the other?");
        EXPECT_EQ(responder.boxes[2].kind, MessageBoxKind::Message);
        ASSERT_EQ(responder.reports.size(), 1u);
        EXPECT_EQ(responder.reports[0].title, "Zandrel");
        EXPECT_EQ(responder.reports[0].lines, (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(cancels_, 0) << "no panel was opened";
    }
    EXPECT_EQ(DialogResponder::Installed(), nullptr);
    // The script is still in place: having no steps, its first wait cancels the real panel, which
    // gives 0 and counts one.
    EXPECT_EQ(ShowMessageBox("Delete", "Delete the group?", MessageBoxKind::Question), 0);
    EXPECT_EQ(cancels_, 1) << "the panel asks again once the responder is gone";
}

}  // namespace
