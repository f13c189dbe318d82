/*
 * Checks that the registry keeps one counted entry for each file on disk, however its path is
 * spelled, and none for a file that failed to open. Each Open that succeeds must be matched by one
 * Release, and the shared pointer is used only while a reference is left.
 */
#include "formats/EffectFileRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/formats/TempFolder.h"

namespace {

// Runs the body with the current directory set to the folder.
class InFolder {
public:
    // The old folder is saved before the body changes it, and the destructor goes back there.
    explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

}  // namespace

TEST(EffectFileRegistry, SpellingsOfOneFileShareOneEntryUntilTheLastRelease) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("sub"));
    const std::string path = folder.Path("a.zdm");
    // The link points at nothing yet; its target appears with the first Open.
    std::filesystem::create_symlink(path, folder.Path("link.zdm"));
    InFolder inside(folder.Root());

    EffectFileRegistry registry;
    EffectFile* file = registry.Open(path.c_str());
    ASSERT_NE(file, nullptr);
    const char* spellings[] = {"a.zdm", "./a.zdm", "sub/../a.zdm", "link.zdm"};
    for (const char* spelling : spellings) EXPECT_EQ(registry.Open(spelling), file) << spelling;

    // Five opens are outstanding here, the first one and one for each spelling, so these four
    // releases leave one.
    for (const char* spelling : spellings) {
        ASSERT_TRUE(registry.Release(spelling)) << spelling;
        EXPECT_EQ(file->FileName(), path.c_str());  // still open
    }
    EXPECT_TRUE(registry.Release("a.zdm"));  // the last reference
    EXPECT_FALSE(registry.Release("a.zdm"));
    EXPECT_FALSE(registry.Release("never-opened.zdm"));
}

TEST(EffectFileRegistry, DifferentFilesNeverShareAnEntry) {
    TempFolder folder;
    EffectFileRegistry registry;
    // The names differ only in case, and so must stay two files.
    EffectFile* upper = registry.Open(folder.Path("ABC.zdm").c_str());
    EffectFile* lower = registry.Open(folder.Path("abc.zdm").c_str());
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(upper, lower);
    EXPECT_TRUE(FileExists(folder.Path("ABC.zdm")));
    EXPECT_TRUE(FileExists(folder.Path("abc.zdm")));
    EXPECT_TRUE(registry.Release(folder.Path("ABC.zdm").c_str()));
    EXPECT_FALSE(registry.Release(folder.Path("ABC.zdm").c_str()));
    EXPECT_EQ(lower->FileName(), folder.Path("abc.zdm").c_str());
}

TEST(EffectFileRegistry, AFileThatDoesNotOpenLeavesNoEntry) {
    TempFolder folder;
    WriteWholeFile(folder.Path("text.zdm"), "not an effect file");
    EffectFileRegistry registry;
    EXPECT_EQ(registry.Open(folder.Path("text.zdm").c_str()), nullptr);
    EXPECT_EQ(registry.Open(folder.Path("missing/folder.zdm").c_str()), nullptr);
    // A failed Open must not leave a reference behind, or this Release would find one.
    EXPECT_FALSE(registry.Release(folder.Path("text.zdm").c_str()));
    EXPECT_EQ(ReadWholeFile(folder.Path("text.zdm")), "not an effect file");
}
