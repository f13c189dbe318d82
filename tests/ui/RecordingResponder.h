#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "ui/DialogResponder.h"

// Answers message boxes from a list (Yes once the list is used up) and keeps every box and
// report it was shown; installed while it lives.
class RecordingResponder final : public DialogResponder {
public:
    struct Box {
        std::string title, text;
        MessageBoxKind kind;
    };
    struct Report {
        std::string title;
        std::vector<std::string> lines;
    };

    explicit RecordingResponder(std::deque<BoxAnswer> answers = {}) : answers_(std::move(answers)) {}

    BoxAnswer Answer(const char* title, const char* text, MessageBoxKind kind) override {
        boxes.push_back({title, text, kind});
        if (answers_.empty()) return BoxAnswer::Yes;
        const BoxAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void TakeReport(const char* title, std::span<const std::string> lines) override {
        reports.push_back({title, {lines.begin(), lines.end()}});
    }

    std::vector<Box> boxes;
    std::vector<Report> reports;

private:
    std::deque<BoxAnswer> answers_;
    ScopedDialogResponder installed_{*this};
};
