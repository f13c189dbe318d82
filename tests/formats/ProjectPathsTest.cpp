/*
 * Checks the text functions that split paths and turn them into and out of a form relative to a
 * content folder. FileNamePart and MakeRelativePath are run over tables of plain strings.
 * MakeAbsolutePath needs a folder that exists, so its tests share a fixture that creates one, and
 * they also check that a failure leaves the path as it was.
 */
#include "formats/ProjectPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// Both kinds of slash end a folder name. A colon does so only after a single drive letter, so
// "C:ball.lwo" is cut and "scene:v2.lwo" is kept whole. A path that ends in a slash has an empty
// name.
TEST(ProjectPaths, FileNamePartIsTheLastComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/content/Objects/ball.lwo", "ball.lwo"},
        {"Objects\\ball.lwo", "ball.lwo"},
        {"C:ball.lwo", "ball.lwo"},
        {"c:ball.lwo", "ball.lwo"},
        {"C:\\Scenes/mixed\\ball.lwo", "ball.lwo"},
        {"scene:v2.lwo", "scene:v2.lwo"},  // a colon is part of a Linux name
        {"ball.lwo", "ball.lwo"},
        {"Objects/", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_STREQ(FileNamePart(path), name) << path;
}

// Slashes of both kinds compare as equal, but upper and lower case do not. Where nothing would be
// left after the folder, or the folder is empty or null, the path comes back unchanged.
TEST(ProjectPaths, MakeRelativePathStripsTheContentFolderPrefixOnly) {
    struct Case {
        const char* path;
        const char* folder;
        const char* relative;
    };
    const Case cases[] = {
        {"/home/u/content/Objects/x.lwo", "/home/u/content", "Objects/x.lwo"},
        {"/home/u/content/Objects/x.lwo", "/home/u/content/", "Objects/x.lwo"},
        {"/home/u/content//x.lwo", "/home/u/content", "x.lwo"},
        {"\\home\\u\\content\\x.lwo", "/home/u/content", "x.lwo"},
        // The folder must be the prefix, and end on a component boundary.
        {"/mnt/bak/home/u/content/x.lwo", "/home/u/content", "/mnt/bak/home/u/content/x.lwo"},
        {"/home/u/content2/x.lwo", "/home/u/content", "/home/u/content2/x.lwo"},
        {"/home/u/Content/x.lwo", "/home/u/content", "/home/u/Content/x.lwo"},
        {"/home/u/content", "/home/u/content", "/home/u/content"},
        {"/home/u/content/", "/home/u/content", "/home/u/content/"},
        {"/home/u", "/home/u/content", "/home/u"},
        {"/x.lwo", "/", "x.lwo"},
        {"Objects/x.lwo", "", "Objects/x.lwo"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(MakeRelativePath(c.path, c.folder), c.relative) << c.path << " in " << c.folder;
    }
    EXPECT_STREQ(MakeRelativePath("/a/b", nullptr), "/a/b");
}

// Sets up a content folder on disk for each test, because MakeAbsolutePath refuses a folder that
// is missing. The process id in its name keeps test programs that run side by side out of each
// other's folder.
class MakeAbsolutePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_ = std::filesystem::temp_directory_path() / ("zd-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(content_ / "Objects");
    }
    void TearDown() override { std::filesystem::remove_all(content_); }

    std::string Content() const { return content_.string(); }

private:
    std::filesystem::path content_;
};

TEST_F(MakeAbsolutePathTest, ResolvesOnTheTextAgainstTheContentFolder) {
    const std::string content = Content();
    // The files need not exist: Images is not created, yet its path resolves. Surplus ".." steps
    // stop at the root, which gives /etc. A path that is already absolute ignores the folder and
    // just has its slashes and dots tidied.
    const std::pair<std::string, std::string> cases[] = {
        {"Objects\\ball.lwo", content + "/Objects/ball.lwo"},
        {"Objects/ball.lwo", content + "/Objects/ball.lwo"},
        {"./Objects/../Images/./sky.iff", content + "/Images/sky.iff"},
        {"../../../../../../../../../../../etc", "/etc"},
        {"/other/place/x.lwo", "/other/place/x.lwo"},
        {"\\other\\x.lwo", "/other/x.lwo"},
        {"/a/b/../c", "/a/c"},
    };
    // Kept to show that the calls leave the working folder of the process where it was.
    const std::filesystem::path before = std::filesystem::current_path();
    for (const auto& [input, expected] : cases) {
        String path(input.c_str());
        EXPECT_TRUE(MakeAbsolutePath(path, content.c_str())) << input;
        EXPECT_EQ(path, expected.c_str()) << input;
    }
    EXPECT_EQ(std::filesystem::current_path(), before);

    // A path of its folder's own form round-trips through the relative form.
    String stored(MakeRelativePath((content + "/Objects/ball.lwo").c_str(), content.c_str()));
    // The slash at the end of the folder does not lead to a double slash in the result.
    ASSERT_TRUE(MakeAbsolutePath(stored, (content + "/").c_str()));
    EXPECT_EQ(stored, (content + "/Objects/ball.lwo").c_str());
}

TEST_F(MakeAbsolutePathTest, FailsWhenTheFolderCannotBeUsedOrTheResultIsTooLong) {
    const std::string content = Content();
    struct Case {
        std::string path;
        std::string folder;
    };
    // The limit counts the joined path with its slash. A name of kMaxPathLength - content.size()
    // characters therefore makes kMaxPathLength + 1 in all, and the one below, a character
    // shorter, just fits.
    const Case cases[] = {
        {"x.lwo", content + "/missing"},
        {"x.lwo", content + "/Objects/../missing"},
        {"x.lwo", "relative/folder"},
        {"x.lwo", ""},
        {"", content},
        {"C:\\Objects\\x.lwo", content},
        {std::string(kMaxPathLength, 'p'), content},
        {std::string(kMaxPathLength - content.size(), 'p'), content},  // one past the limit
    };
    for (const Case& c : cases) {
        String path(c.path.c_str());
        EXPECT_FALSE(MakeAbsolutePath(path, c.folder.c_str())) << c.path << " in " << c.folder;
        EXPECT_EQ(path, c.path.c_str()) << "left unchanged";
    }

    // Exactly at the limit is fine.
    const std::string fits(kMaxPathLength - content.size() - 1, 'p');
    String path(fits.c_str());
    ASSERT_TRUE(MakeAbsolutePath(path, content.c_str()));
    EXPECT_EQ(path.Length(), kMaxPathLength);

    // A null folder means there is nothing to resolve against: the call succeeds and even the
    // backslash stays.
    String unchanged("Objects\\x.lwo");
    EXPECT_TRUE(MakeAbsolutePath(unchanged, nullptr));
    EXPECT_EQ(unchanged, "Objects\\x.lwo");
}
