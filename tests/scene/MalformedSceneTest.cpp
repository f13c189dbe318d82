// Every scene file of tests/scene/malformed reads without harm, and whatever edits are made
// on it, the rewrite either refuses with its code or writes a file that reads back with the
// edits in place; with no edits it gives back the file's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scene/SceneText.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

HostScene Layout() {
    HostScene layout;
    HostItem& box = layout.AddObject("Objects/Box.lwo");
    box.PluginBlocks().push_back({"ItemMotionHandler", "Zandrel", {"ZandrlEnd"}});
    layout.AddBone("Hip", box);
    layout.AddLight("Light");
    layout.AddCamera();
    return layout;
}

// The file's lines, each with the file's own kind of line end.
std::string Uniform(const std::string& bytes) {
    SceneText text(bytes);
    const LineEnds ends = text.EndsInText();
    const char* end = ends.cr && !ends.lf ? "\r" : ends.lf && !ends.cr ? "\n" : "\r\n";
    std::string result;
    std::string_view line;
    while (text.ReadLine(line)) result += std::string(line) + end;
    return result;
}

struct Added {
    int motions = 0;
    int displacements = 0;
};

// Every plug-in in the file removed, the companion's blocks added to every item in it.
Added MarkEverything(SceneEditor& editor) {
    std::vector<SceneEntry*> items;
    for (SceneEntry* entry = editor.NextPreOrder(nullptr); entry != nullptr; entry = editor.NextPreOrder(entry)) {
        if (entry->IsPlugin() && entry->Has(kEntryInFile)) MarkRemove(*entry);
        if (entry->IsItem() && entry->Has(kEntryInFile)) items.push_back(entry);
    }
    Added added;
    for (SceneEntry* item : items) {
        AddMotion(*item);
        ++added.motions;
        if (item->type != SceneEntryType::Object) continue;
        AddDisplacement(*item);
        ++added.displacements;
    }
    return added;
}

// The companion's blocks that the file holds.
Added CompanionBlocks(const SceneEditor& editor) {
    Added found;
    for (SceneEntry* entry = editor.NextPreOrder(nullptr); entry != nullptr; entry = editor.NextPreOrder(entry)) {
        if (!entry->Has(kEntryInFile) || !(entry->name == "Zandrel")) continue;
        if (entry->type == SceneEntryType::ItemMotionPlugin) ++found.motions;
        if (entry->type == SceneEntryType::DisplacementPlugin) ++found.displacements;
    }
    return found;
}

TEST(MalformedScene, ReadsAndRewritesWithoutHarm) {
    for (const auto& fixture : std::filesystem::directory_iterator(ZD_SCENE_MALFORMED_DIR)) {
        SCOPED_TRACE(fixture.path().filename().string());
        const std::string bytes = ReadBytes(fixture.path());
        EditedScene scene(Layout(), bytes);
        ASSERT_EQ(scene.readResult, kSceneRead);
        ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten);
        EXPECT_EQ(scene.Bytes(), Uniform(bytes));

        const Added added = MarkEverything(scene.editor);
        const int result = scene.editor.WriteScene();
        EXPECT_TRUE(result == kSceneWritten || result == kSceneEditRefused) << result;
        EXPECT_EQ(scene.folder.Names(), std::vector<std::string>{"scene.lws"});
        if (result != kSceneWritten) continue;
        scene.editor.RefreshFromLayout();
        ASSERT_EQ(scene.editor.ReadScene(), kSceneRead);
        const Added found = CompanionBlocks(scene.editor);
        EXPECT_EQ(found.motions, added.motions);
        EXPECT_EQ(found.displacements, added.displacements);
    }
}

}  // namespace
