/*
 * Checks how the path of a help page is put together, which folder it starts from, and what
 * happens when the page cannot be opened. The fixture runs a host over a temporary content folder
 * with a script as its opener. A successful call is seen in the file that script writes, a failed
 * one in the host's messages. The interface version is kept outside the host, so it is forgotten
 * and noted again around each host.
 */
#include "shell/Help.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/Host.h"
#include "shell/ModuleVersion.h"
#include "tests/host/QuietHost.h"
#include "ui/ToolkitServices.h"

namespace {

namespace fs = std::filesystem;

// A null page stands for the default, help.html.
struct PathCase {
    const char* folder;
    const char* page;
    const char* path;
};

// A slash at the end of the folder is not doubled, and an empty folder gives a path from the root.
TEST(HelpPagePath, JoinsTheFolderTheHelpFolderAndThePage) {
    const PathCase cases[] = {
        {"/opt/lw", nullptr, "/opt/lw/OnlineDocs/Zandrl2/help.html"},
        {"/opt/lw/", nullptr, "/opt/lw/OnlineDocs/Zandrl2/help.html"},
        {"", nullptr, "/OnlineDocs/Zandrl2/help.html"},
        {"/NewTek", "controllers.html", "/NewTek/OnlineDocs/Zandrl2/controllers.html"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(HelpPagePath(c.folder, c.page), c.path) << "folder '" << c.folder << "'";
}

// A host whose opener is a script that writes the path it was given into a file, so the
// test sees exactly what the host was asked to open.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time out of each other's folders.
        folder_ = fs::temp_directory_path() / ("zd-help-" + std::to_string(getpid()));
        fs::create_directories(folder_ / "content/OnlineDocs/Zandrl2");
        std::ofstream(folder_ / "content/OnlineDocs/Zandrl2/help.html") << "<html></html>";
        opener_ = (folder_ / "opener").string();
        // The script writes under a temporary name and renames the file when it is complete, so a
        // reader that sees the .out file finds the whole path in it. printf adds no newline, so
        // the text can be compared as it is.
        std::ofstream(opener_) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.out.tmp\" && mv \"$0.out.tmp\" \"$0.out\"\n";
        fs::permissions(opener_, fs::perms::owner_all);
        StartHost((folder_ / "content").string());
    }
    // The toolkit lets go of the lookup before the host behind it is destroyed.
    void TearDown() override {
        ToolkitServices::SetLookup(nullptr);
        host_.reset();
        ForgetInterfaceVersion();
        fs::remove_all(folder_);
    }

    void StartHost(const std::string& content) {
        ToolkitServices::SetLookup(nullptr);
        host_.reset();
        HostOptions options = QuietHost();
        options.contentDirectory = content;
        options.opener = opener_;
        host_ = std::make_unique<Host>(options);
        ToolkitServices::SetLookup(host_->Lookup());
        // The highest version noted counts, so an earlier one must be forgotten before 4 is noted.
        ForgetInterfaceVersion();
        NoteInterfaceVersion(4);
    }

    // What the opener was started with; empty when it was not started within five seconds.
    std::string OpenedPath() {
        // The opener is a process of its own, so its file is polled for, 500 times 10 ms at most.
        // A missing file reads as an empty string. The file stays, so the path can be read again.
        for (int i = 0; i < 500 && !fs::exists(opener_ + ".out"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream out(opener_ + ".out");
        return std::string(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    }

    // Also checks that every message is an error of a single line; returns the first lines in the
    // order they were reported.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const InfoMessageService::Message& message : host_->Messages().Messages()) {
            EXPECT_EQ(message.kind, InfoMessageService::Kind::Error);
            EXPECT_EQ(message.line2, "") << "the error has no second line";
            errors.push_back(message.line1);
        }
        return errors;
    }

    fs::path folder_;
    std::string opener_;
    std::unique_ptr<Host> host_;
};

TEST_F(HelpTest, DefaultPageOpensUnderTheHostsContentFolder) {
    ShowHelp();
    EXPECT_EQ(OpenedPath(), (folder_ / "content/OnlineDocs/Zandrl2/help.html").string());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(HelpTest, FolderIsTheContentFolderOnlyFromInterfaceVersionThreeWithDirectoryInfo) {
    const std::string content = (folder_ / "content").string();
    EXPECT_EQ(HelpFolder(), content);
    ForgetInterfaceVersion();
    NoteInterfaceVersion(2);
    EXPECT_EQ(HelpFolder(), "/NewTek");
    NoteInterfaceVersion(3);
    NoteInterfaceVersion(1);  // the highest version reported counts
    EXPECT_EQ(HelpFolder(), content);
    host_->Registry().Withdraw(DirectoryInfo::kName);
    // The toolkit has to look its services up again before the withdrawal shows.
    ToolkitServices::Refresh();
    EXPECT_EQ(HelpFolder(), "/NewTek");
}

TEST_F(HelpTest, PageThatCannotBeOpenedIsReportedWithItsPath) {
    ShowHelp("missing.html");
    const std::string path = (folder_ / "content/OnlineDocs/Zandrl2/missing.html").string();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to locate help file: '" + path + "'."});
}

TEST_F(HelpTest, OverlongPathIsRefusedWholeWithAMessage) {
    // The longest folder whose default page still fits opens; one character more is refused.
    const size_t tail = std::string("/OnlineDocs/Zandrl2/help.html").size();
    std::string deep = (folder_ / "content").string();
    // Fills the folder up to the limit in names of at most 100 letters, since file systems limit
    // the length of a single name. With 250 characters to go it adds 101, 101 and 48, slashes
    // included.
    while (deep.size() + tail < kMaxHelpPathLength)
        deep += '/' + std::string(std::min<size_t>(100, kMaxHelpPathLength - tail - deep.size() - 1), 'd');
    fs::create_directories(deep + "/OnlineDocs/Zandrl2");
    fs::copy_file(folder_ / "content/OnlineDocs/Zandrl2/help.html", deep + "/OnlineDocs/Zandrl2/help.html");
    host_->Directories().SetContentDirectory(deep);
    ShowHelp();
    EXPECT_EQ(OpenedPath(), deep + "/OnlineDocs/Zandrl2/help.html");
    ASSERT_EQ(OpenedPath().size(), kMaxHelpPathLength);
    // Removed so that the file's presence further down could only mean a second start.
    fs::remove(opener_ + ".out");

    // One letter more makes the path 512 characters long. This folder does not exist, yet the
    // message is about the length, not about a missing page.
    host_->Directories().SetContentDirectory(deep + "e");
    ShowHelp();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to locate help file: its path is longer than 511 characters."});
    // Gives an opener started by mistake time to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(opener_ + ".out")) << "the opener was not started";
}

// The service is withdrawn from the registry, but the host's own message list remains and can show
// that nothing reached it.
TEST_F(HelpTest, FailureWithoutInfoMessagesIsSilent) {
    host_->Registry().Withdraw(InfoMessages::kName);
    ToolkitServices::Refresh();
    ShowHelp("missing.html");
    EXPECT_TRUE(host_->Messages().Messages().empty());
}

}  // namespace
