#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OwnedWidgetTest.h"
#include "formats/FileOperations.h"
#include "platform/SystemId.h"

// An editor test on the stand-in host: the panel with a recording owner, answers for the
// host's file requester and for the replace question, and the messages the user was told
// (the host is a render node for the tests that read them, so that a message box becomes an
// info message instead of a panel).
class EditorTest : public OwnedWidgetTest {
protected:
    EditorTest(int32_t width, int32_t height) : OwnedWidgetTest(width, height, {0, width - 1, 0, height - 1}) {}
    void TearDown() override;

    void Click(Point point);
    void KeyUp(int32_t key);
    // Each file request takes the next answer; none left cancels.
    void AnswerFileRequests(const std::vector<std::optional<std::string>>& paths);
    // Each modal question takes the next answer (true confirms); the titles asked are kept.
    void AnswerQuestions(std::vector<bool> answers);
    // From now on messages to the user are recorded, not shown.
    void RecordMessages();
    // The first line of every message recorded.
    std::vector<std::string> ToldTexts() const;
    // A fresh empty folder for the test's files.
    std::string TestFolder();

    std::vector<std::string> questionTitles;

private:
    std::vector<bool> answers_;
    SystemId renderNode_{kSystemRenderNode};
    std::string folder_;
};

// File operations whose opening fails as a full or read-only disk would, with errno set.
class RefusingFiles : public FileOperations {
public:
    explicit RefusingFiles(int error) : error_(error) {}
    std::FILE* Open(const char* path, const char* mode) override;

    // Opening for writing fails; reading works.
    bool refuseWrite = true;
    bool refuseRead = false;

private:
    int error_;
};
