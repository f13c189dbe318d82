/*
 * Gives editor tests mouse and key input, scripted answers and a folder of their own. Answers are
 * queued before the action that asks for them: those for files lie with the host, those for
 * questions here, where each modal wait takes one from the front. TearDown takes the script off
 * the host before it removes the folder.
 */
#include "EditorTestSupport.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

void EditorTest::TearDown() {
    // The script captures this test, so the host must not keep it.
    host->SystemCalls().SetScriptedWait(nullptr);
    OwnedWidgetTest::TearDown();
    if (!folder_.empty()) {
        std::error_code ignored;
        // A test may have made the folder read-only; without write permission its files could not
        // be removed.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
}

void EditorTest::Click(Point point) {
    Press(*panel, point.x, point.y);
    Release(*panel, point.x, point.y);
    Settle();
}

void EditorTest::KeyUp(int32_t key) {
    PanelEvent event{PanelEventKind::KeyUp};
    event.key = key;
    Queue(event);
    panel->HandleHostEvents(kPanelHandleNoWait);
}

void EditorTest::AnswerFileRequests(const std::vector<std::optional<std::string>>& paths) {
    for (const auto& path : paths) host->FileRequests().QueueAnswer(path);
}

void EditorTest::AnswerQuestions(std::vector<bool> answers) {
    answers_ = std::move(answers);
    host->SystemCalls().SetScriptedWait([this] {
        NativePanel* active = panels->ActivePanel();
        if (active == nullptr) return;
        questionTitles.push_back(active->Title());
        // With no answer left the question is cancelled.
        const bool yes = !answers_.empty() && answers_.front();
        if (!answers_.empty()) answers_.erase(answers_.begin());
        Queue({yes ? PanelEventKind::HostOk : PanelEventKind::HostCancel});
    });
}

void EditorTest::RecordMessages() {
    host->Registry().Publish(SystemId::kName, &renderNode_);
}

std::vector<std::string> EditorTest::ToldTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : host->Messages().Messages()) texts.push_back(message.line1);
    return texts;
}

std::string EditorTest::TestFolder() {
    if (folder_.empty()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto path = std::filesystem::temp_directory_path() /
                          (std::string("zd_editor_") + test->test_suite_name() + "_" + test->name());
        // The name is the same on each run, so leftovers of an earlier one go first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        folder_ = path.string();
    }
    return folder_;
}

std::FILE* RefusingFiles::Open(const char* path, const char* mode) {
    // A mode such as "r+" counts as reading.
    const bool writing = std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
    if ((writing && refuseWrite) || (!writing && refuseRead)) {
        // Set before returning, as a failed fopen would, so that the caller can name the reason.
        errno = error_;
        return nullptr;
    }
    return FileOperations::Open(path, mode);
}
