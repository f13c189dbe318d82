#pragma once

#include <span>
#include <string>

#include "ui/MessageBoxPanel.h"

// Answers the toolkit's message boxes and takes its reports in place of the user, for runs
// without anyone at the panels (tests, scripted runs). While one is installed, ShowMessageBox
// and ShowReport open no panel and ask it instead.
class DialogResponder {
public:
    // The answer to a box; a message box only needs confirming (Yes).
    virtual BoxAnswer Answer(const char* title, const char* text, MessageBoxKind kind) = 0;
    // The lines a report would show.
    virtual void TakeReport(const char* title, std::span<const std::string> lines) = 0;

    // The responder installed, or null: the boxes and reports go to the panels.
    static DialogResponder* Installed() { return installed_; }

protected:
    ~DialogResponder() = default;

private:
    friend class ScopedDialogResponder;
    static inline DialogResponder* installed_ = nullptr;
};

// Installs a responder for its lifetime and puts back the one it replaced. Not owned: the
// responder must outlive the scope.
class ScopedDialogResponder {
public:
    explicit ScopedDialogResponder(DialogResponder& responder) : previous_(DialogResponder::installed_) {
        DialogResponder::installed_ = &responder;
    }
    ~ScopedDialogResponder() { DialogResponder::installed_ = previous_; }
    ScopedDialogResponder(const ScopedDialogResponder&) = delete;
    ScopedDialogResponder& operator=(const ScopedDialogResponder&) = delete;

private:
    DialogResponder* previous_;
};
