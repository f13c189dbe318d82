#pragma once

#include <cstdint>

#include "ui/DocumentView.h"
#include "ui/ProgressBar.h"
#include "ui/StatusText.h"

// The strip at the bottom of the main window: the tree document's status text on the left
// three quarters and, while the status has a progress range, a progress bar on the right.
// It follows the flags 32 (text) and 64 (progress).
class StatusPane : public DocumentView {
public:
    explicit StatusPane(Control* parent);

    // Lays the text and the bar out again when the pane is resized.
    int32_t Handle(const Message& message) override;
    // The text and the bar, placed in the pane's current size.
    void Build() override;
    // A sunken border one pixel beyond the pane on the left and two on the right.
    void Draw() override;
    void OnDocumentChanged(const void* hint, uint32_t flags) override;
    void OnAttached() override;

    StatusText* Text() const { return text_; }
    ProgressBar* Bar() const { return bar_; }

private:
    void Layout();
    void ShowProgress(uint32_t minimum, uint32_t maximum, uint32_t position);

    StatusText* text_ = nullptr;  // children: the control tree owns them
    ProgressBar* bar_ = nullptr;
};
