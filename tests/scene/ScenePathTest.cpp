/*
 * Checks that different spellings of an object path normalise to one lower-case string with
 * forward slashes, and how a file's folder is cut off.
 */
#include "scene/ScenePath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* content;
    const char* normalised;
};

TEST(ScenePath, ObjectPathsOfBothSidesCompareAfterTheSameNormalisation) {
    // A relative path is put behind the content folder before ".." is resolved, so
    // "../Shared/Box.lwo" in "/content/scenes" gives "/content/shared/box.lwo". A leading slash or
    // a drive keeps the content folder out, and ".." at the root is dropped.
    const PathCase cases[] = {
        {"Objects/Box.lwo", "/content", "/content/objects/box.lwo"},
        {"Objects\\Box.lwo", "/content", "/content/objects/box.lwo"},
        {"Objects:Box.lwo", "/content", "/content/objects/box.lwo"},
        {"./Objects/../Objects//Box.lwo", "/content/", "/content/objects/box.lwo"},
        {"../Shared/Box.lwo", "/content/scenes", "/content/shared/box.lwo"},
        {"/abs/Box.lwo", "/content", "/abs/box.lwo"},
        {"/../Box.lwo", "/content", "/box.lwo"},
        {"C:\\Win\\Box.lwo", "/content", "c:/win/box.lwo"},
        {"C:/Win/Box.lwo", "", "c:/win/box.lwo"},
        {"Box.lwo", "", "box.lwo"},
        {"../Box.lwo", "", "../box.lwo"},
        {"../../Box.lwo", "", "../../box.lwo"},  // a ".." never takes back another
        {"C:", "/content", "c:"},  // a drive alone
        {"", "/content", "/content"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(NormalisedObjectPath(c.path, c.content), c.normalised) << c.path << " in " << c.content;
}

TEST(ScenePath, FolderOfAFile) {
    EXPECT_EQ(FolderOf("/scenes/a.lws"), "/scenes");
    // The root folder keeps its slash, which tells it apart from the empty folder of a bare name.
    EXPECT_EQ(FolderOf("/a.lws"), "/");
    EXPECT_EQ(FolderOf("a.lws"), "");
    EXPECT_EQ(FoldedName("Zandrel ABC"), "zandrel abc");
}

}  // namespace
