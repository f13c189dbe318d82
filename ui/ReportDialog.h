#pragma once

#include <string>
#include <vector>

#include "ui/Panel.h"
#include "ui/TextView.h"

// A small panel that lists lines of text, one to a line, with only the host's confirming
// button. The caller sets the lines, runs it with RunModal and destroys it.
class ReportDialog : public Panel {
public:
    // Titled "Zandrel", 351 x 201, with the text view at {5, 340, 5, 165}; no lines.
    ReportDialog();

    // Shows the lines once the panel is open.
    void OnOpened() override;

    void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
    TextView* Text() const { return text_; }

private:
    std::vector<std::string> lines_;
    TextView* text_;  // a child: the control tree owns it
};

// Shows the lines in a report dialog, modally, or hands them to the installed
// DialogResponder.
void ShowReport(std::vector<std::string> lines);
