/*
 * Presents lines of text in a modal panel, or passes them to an installed responder, in which case
 * no panel is built.
 */
#include "ui/ReportDialog.h"

#include "ui/DialogResponder.h"

ReportDialog::ReportDialog() : text_(new TextView(this)) {
    SetTitle("Zandrel");
    SetButtons(PanelButtons::OkOnly);
    text_->SetRect({5, 340, 5, 165});
    SetRect({0, 350, 0, 200});
}

// Joined first, so the text is wrapped once however many lines there are.
void ReportDialog::OnOpened() {
    Panel::OnOpened();
    if (lines_.empty()) return;
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    text_->AppendText(text.c_str());
}

void ShowReport(std::vector<std::string> lines) {
    if (DialogResponder* responder = DialogResponder::Installed()) {
        responder->TakeReport("Zandrel", lines);
        return;
    }
    ReportDialog report;
    // The lines must be in place before the dialog runs, because OnOpened reads them and adds no
    // text when there are none.
    report.SetLines(std::move(lines));
    report.RunModal();
}
