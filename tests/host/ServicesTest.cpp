/*
 * Calls four host services the way a plug-in does, mostly through the table of function pointers
 * that each one hands out, and checks what they answer and what they record. The file request
 * service takes its answers from a queue filled beforehand, the directory and message services are
 * driven directly, and the registry is reached through a static lookup that works on whichever
 * registry exists at the time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/DirectoryService.h"
#include "host/FileRequestService.h"
#include "host/GlobalRegistry.h"
#include "host/InfoMessageService.h"

namespace {

// Holds copies of the buffers, since those of Ask are gone once it returns.
struct Answered {
    int32_t chosen;
    std::string name;
    std::string result;
};

// The name buffer goes in with the pattern and comes back with the chosen file name; "untouched"
// shows whether the result was written. The length is only what the service is told, and must not
// exceed the 260 bytes that the buffer really has.
Answered Ask(const FileRequest& request, int32_t length = 260) {
    char name[260] = "*.env";
    char result[260] = "untouched";
    int32_t chosen = request.request("Load Envelope", name, "Envelopes", result, length);
    return {chosen, name, result};
}

TEST(FileRequestService, AnswersInOrderThenCancels) {
    FileRequestService service;
    service.QueueAnswer("/content/Envelopes/slow.env");
    // An empty answer plays a user who cancels; it uses up one request like any other.
    service.QueueAnswer(std::nullopt);
    service.QueueAnswer("fast.env");
    const FileRequest& request = *service.Table();
    Answered first = Ask(request);
    EXPECT_EQ(first.chosen, 1);
    EXPECT_EQ(first.result, "/content/Envelopes/slow.env");
    // The name is the last part of the path, the result the whole of it.
    EXPECT_EQ(first.name, "slow.env");
    EXPECT_EQ(Ask(request).chosen, 0);
    EXPECT_EQ(Ask(request).name, "fast.env");
    Answered none = Ask(request);
    EXPECT_EQ(none.chosen, 0);
    EXPECT_EQ(none.name, "*.env");
    EXPECT_EQ(none.result, "untouched");
    // Cancelled requests are recorded too: two answered, one cancelled from the queue and one with
    // the queue empty make four.
    ASSERT_EQ(service.Requests().size(), 4u);
    EXPECT_EQ(service.Requests()[0].title, "Load Envelope");
    EXPECT_EQ(service.Requests()[0].pattern, "*.env");
    EXPECT_EQ(service.Requests()[0].folder, "Envelopes");
}

TEST(FileRequestService, APathThatDoesNotFitTheBufferIsNotCutButCancelled) {
    FileRequestService service;
    service.QueueAnswer("/abcdefgh.env");  // 13 characters
    service.QueueAnswer("/abcdefg.env");   // 12 characters
    // With its closing null the first path needs 14 bytes and is refused at 13, while the second
    // needs exactly 13 and fits. The refused answer is used up, so the next request gets the
    // second one.
    Answered tooLong = Ask(*service.Table(), 13);
    EXPECT_EQ(tooLong.chosen, 0);
    EXPECT_EQ(tooLong.result, "untouched");
    EXPECT_EQ(Ask(*service.Table(), 13).result, "/abcdefg.env");
}

TEST(DirectoryService, GivesOnlyTheContentDirectory) {
    DirectoryService service("/home/user/content");
    EXPECT_STREQ(service.Table()->directory("Content"), "/home/user/content");
    EXPECT_EQ(service.Table()->directory("Plugins"), nullptr);
    EXPECT_EQ(service.Table()->directory(nullptr), nullptr);
}

TEST(InfoMessageService, PrintsBothLinesAndKeepsEachMessage) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    {
        InfoMessageService service(stream);
        service.Table()->error("Unable to activate LWPanelServices", "  Please add plugin 'LWPanels.p'");
        // A null second line is kept as an empty string and prints no line of its own.
        service.Table()->info("Done", nullptr);
        ASSERT_EQ(service.Messages().size(), 2u);
        EXPECT_EQ(service.Messages()[1].kind, InfoMessageService::Kind::Info);
        EXPECT_EQ(service.Messages()[1].line2, "");
    }
    // Closing brings text and size up to date, so it must come before the comparison. The service
    // has left its scope by then and cannot write to a closed stream.
    std::fclose(stream);
    EXPECT_STREQ(text, "Error: Unable to activate LWPanelServices\n    Please add plugin 'LWPanels.p'\nInfo: Done\n");
    std::free(text);
}

TEST(GlobalRegistry, PublishedRecordsFirstThenTheResolver) {
    // The lookup is static and must answer null when there is no registry to ask.
    EXPECT_EQ(GlobalRegistry::Lookup("Info Messages", GlobalUse::Transient), nullptr);  // no registry yet
    int record = 0, resolved = 0;
    GlobalRegistry registry;
    registry.Publish("Mine", &record);
    registry.SetResolver([&](const std::string& name) -> void* { return name == "Theirs" ? &resolved : nullptr; });
    EXPECT_EQ(GlobalRegistry::Lookup("Mine", GlobalUse::Transient), &record);
    EXPECT_EQ(GlobalRegistry::Lookup("Theirs", GlobalUse::Transient), &resolved);
    EXPECT_EQ(GlobalRegistry::Lookup("Nobody's", GlobalUse::Transient), nullptr);
    EXPECT_EQ(GlobalRegistry::Lookup(nullptr, GlobalUse::Transient), nullptr);
    registry.Withdraw("Mine");
    // Once withdrawn, the name falls through to the resolver, which does not know it.
    EXPECT_EQ(GlobalRegistry::Lookup("Mine", GlobalUse::Transient), nullptr);
    // Names are recorded whether found or not, and repeats are kept. The lookup with a null name
    // and the one made before the registry existed leave no entry.
    EXPECT_EQ(registry.Requests(), (std::vector<std::string>{"Mine", "Theirs", "Nobody's", "Mine"}));
}

}  // namespace
