// Replacing the scene file: whatever fails on the way (no new file allowed in the folder, a
// full disk, a failing sync or rename, an unreadable scene), the scene file keeps every
// byte, no temporary file is left behind, and the failure has a code of its own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>
#include <vector>

#include "scene/SceneFileSystem.h"
#include "tests/scene/FaultyFiles.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

const std::string kScene = Lines(Cat({{"LWSC", "1", "", "LoadObject Objects/Box.lwo"}, Motion("ObjectMotion")}));

TEST(SceneReplace, AFailureLeavesTheSceneFileAndNoTemporaryFile) {
    struct Case {
        Fault fault;
        int result;
    };
    const Case cases[] = {
        {Fault::RefuseNewFiles, kSceneNoTemporary},  {Fault::FullDisk, kSceneWriteFailed},
        {Fault::FailingSync, kSceneWriteFailed},     {Fault::FailingRename, kSceneReplaceFailed},
        {Fault::UnreadableScene, kSceneCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        FaultyFiles files;
        EditedScene scene(kScene, files);
        ASSERT_EQ(scene.readResult, kSceneRead);
        AddMotion(*scene.Item(SceneEntryType::Object, "Box"));
        scene.editor.MarkChanged();
        files.fault = c.fault;
        EXPECT_EQ(scene.editor.WriteScene(), c.result);
        EXPECT_FALSE(scene.editor.Message().IsEmpty());
        EXPECT_TRUE(scene.editor.IsChanged());
        EXPECT_EQ(scene.Bytes(), kScene);
        EXPECT_EQ(scene.folder.Names(), std::vector<std::string>{"scene.lws"});
    }
}

// Runs only where permissions bind (not as root, who may write anywhere).
TEST(SceneReplace, AReadOnlyFolderLeavesTheSceneFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    EditedScene scene(kScene);
    ASSERT_EQ(scene.readResult, kSceneRead);
    AddMotion(*scene.Item(SceneEntryType::Object, "Box"));
    ASSERT_EQ(::chmod(scene.folder.Path().c_str(), 0555), 0);
    EXPECT_EQ(scene.editor.WriteScene(), kSceneNoTemporary);
    ::chmod(scene.folder.Path().c_str(), 0755);
    EXPECT_EQ(scene.Bytes(), kScene);
    EXPECT_EQ(scene.folder.Names(), std::vector<std::string>{"scene.lws"});
}

// A file that happens to have the first temporary name is neither used nor overwritten, and
// the new scene file keeps the old one's permissions.
TEST(SceneReplace, TheTemporaryFileIsNewAndTheSceneKeepsItsPermissions) {
    EditedScene scene(kScene);
    ASSERT_EQ(scene.readResult, kSceneRead);
    scene.folder.Write("temp0000", "someone's file");
    ASSERT_EQ(::chmod(scene.path.c_str(), 0640), 0);
    AddMotion(*scene.Item(SceneEntryType::Object, "Box"));
    scene.editor.MarkChanged();
    ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten);
    EXPECT_FALSE(scene.editor.IsChanged());
    EXPECT_NE(scene.Bytes(), kScene);
    EXPECT_EQ(ReadBytes(scene.folder.Path() + "/temp0000"), "someone's file");
    EXPECT_EQ(scene.folder.Names(), (std::vector<std::string>{"scene.lws", "temp0000"}));
    struct stat info {};
    ASSERT_EQ(::stat(scene.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// The temporary is hidden and named after the scene; one that a killed write left behind is
// removed by the next write, while one that a live writer holds, and files of other names,
// are left alone.
TEST(SceneReplace, TheTemporaryIsNamedAfterTheSceneAndAKilledWritesOneIsCleared) {
    FaultyFiles files;
    EditedScene scene(kScene, files);
    ASSERT_EQ(scene.readResult, kSceneRead);
    scene.folder.Write(".scene.lws.Killed.tmp", "half a scene");
    scene.folder.Write(".scene.lws.Living.tmp", "another write's half");
    scene.folder.Write(".other.lws.Killed.tmp", "another scene's");
    const int living = ::open((scene.folder.Path() + "/.scene.lws.Living.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(living, LOCK_EX), 0);
    AddMotion(*scene.Item(SceneEntryType::Object, "Box"));
    scene.editor.MarkChanged();
    ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten);
    ::close(living);
    ASSERT_EQ(files.temporaries.size(), 1u);
    const std::string name = files.temporaries[0].substr(files.temporaries[0].rfind('/') + 1);
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\.scene\.lws\.[A-Za-z0-9]{6}\.tmp)"))) << name;
    EXPECT_EQ(scene.folder.Names(),
              (std::vector<std::string>{".other.lws.Killed.tmp", ".scene.lws.Living.tmp", "scene.lws"}));
}

// A FIFO put in the scene file's place is refused, not waited on for ever.
TEST(SceneReplace, ASceneFileReplacedByAFifoIsRefusedWithoutWaiting) {
    EditedScene scene(kScene);
    ASSERT_EQ(scene.readResult, kSceneRead);
    AddMotion(*scene.Item(SceneEntryType::Object, "Box"));
    ASSERT_EQ(::unlink(scene.path.c_str()), 0);
    ASSERT_EQ(::mkfifo(scene.path.c_str(), 0600), 0);
    EXPECT_EQ(scene.editor.WriteScene(), kSceneCannotOpen);
    EXPECT_EQ(scene.folder.Names(), std::vector<std::string>{"scene.lws"});
}

TEST(SceneReplace, ASceneFileThatCannotBeOpenedKeepsOnlyLayoutsEntries) {
    FaultyFiles files;
    files.fault = Fault::UnreadableScene;
    EditedScene scene(kScene, files);
    EXPECT_EQ(scene.readResult, kSceneNotOpenable);
    EXPECT_FALSE(scene.editor.Root()->Has(kEntryInFile));
    EXPECT_EQ(Describe(scene.editor), (std::vector<std::string>{"2 Box [L] 0-0", "10 Zandrel [L] 0-0"}));
}

}  // namespace
