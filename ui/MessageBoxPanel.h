#pragma once

#include <cstdint>

#include "ui/HostControl.h"
#include "ui/Panel.h"

// Whether a message box only tells, or asks a yes/no question.
enum class MessageBoxKind { Message, Question };

// How a message box was answered.
enum class BoxAnswer : int32_t { None = 0, Yes = 1, No = 2 };

// Shows a message, or asks a question, in a small modal panel of the toolkit; returns 1 for
// yes (or a confirmed message) and 0 otherwise. On a network render node, which shows no
// panels, the text goes to the host's Info Messages instead (chosen by the words
// "Information", "Warning" or "Error" in the title) and the answer is 0. An installed
// DialogResponder answers in place of the panel.
int32_t ShowMessageBox(const char* title, const char* text, MessageBoxKind kind);

// The panel of a message box: the text, and YES and NO buttons for a question. A box closes
// with yes through YES, Enter or the host's confirming close, with no through NO, Escape or
// the host's cancelling close.
class MessageBoxPanel : public Panel {
public:
    // Titled "---MB---", without buttons, not yet answered.
    MessageBoxPanel();

    // Paints the strip under a question's buttons; the buttons' presses answer the box.
    int32_t Handle(const Message& message) override;
    void OnOK() override;
    void OnCancel() override;

    // The strip at the bottom of a question box, where its buttons stand.
    virtual void DrawButtonStrip();

    // The text as a host text control at the top; a text of more lines than one pushes the
    // buttons and the strip down by the extra lines, and the box grows by as much.
    void AddText(const char* text);
    // YES at (10, 40) and NO at (220, 40), lower under a text of several lines.
    void AddQuestionButtons();
    // The box's height for one line of text plus the extra lines of the text.
    void SetBoxHeight(int32_t oneLineHeight) { SetHeight(oneLineHeight + textGrowth_); }
    BoxAnswer Answer() const { return answer_; }

private:
    void Choose(BoxAnswer answer);

    // Children: the control tree owns them.
    HostButtonControl* yes_ = nullptr;
    HostButtonControl* no_ = nullptr;
    BoxAnswer answer_ = BoxAnswer::None;
    int32_t textGrowth_ = 0;  // pixels the text reaches below its first line
};
