// Exact bytes of rewritten scene files: where added blocks go, what removals drop, the
// order of the edits against the tree's order, line ends and long lines.
#include "scene/SceneRewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scene/SceneTestSupport.h"

namespace {

using Text = std::vector<std::string>;

const Text kMotionBlock = {"Plugin ItemMotionHandler 1 Zandrel", "ZandrlEnd", "EndPlugin"};
const Text kDisplacementBlock = {"Plugin DisplacementHandler 1 Zandrel", "ZandrlEnd", "EndPlugin"};

// The lines first to last of text (counted from 1).
Text Slice(const Text& text, size_t first, size_t last) {
    return Text(text.begin() + static_cast<ptrdiff_t>(first - 1), text.begin() + static_cast<ptrdiff_t>(last));
}

// The block of another server's item-motion handler right after the object's block is
// removed while the companion's takes its place.
TEST(SceneRewriter, AnAddedItemMotionBlockFollowsTheItemsBlock) {
    const Text file = {
        "LWSC", "1", "LoadObject Objects/Box.lwo", "ObjectMotion (unnamed)", "  9", "  0", "EndBehavior 1",
        "Plugin ItemMotionHandler 1 Wobble", "Amount 2", "EndPlugin", "ShowObject 6 2",
    };
    EditedScene scene(Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    SceneEntry& box = *scene.Item(SceneEntryType::Object, "Box");
    EXPECT_EQ(box.endLine, 7u);
    MarkRemove(*FindChild(box, SceneEntryType::ItemMotionPlugin, "Wobble"));
    AddMotion(box);
    ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten) << scene.editor.Message().Text();
    EXPECT_EQ(scene.Bytes(), Lines(Cat({Slice(file, 1, 7), kMotionBlock, Slice(file, 11, 11)})));
}

// Kept plug-ins are copied through their "EndPlugin" lines: the displacement block comes
// after every plug-in block of the object, never inside one.
TEST(SceneRewriter, AddedBlocksLandAfterKeptPluginBlocks) {
    const Text file = Cat({{"LWSC", "1", "", "LoadObject Objects/Box.lwo"},
                           Motion("ObjectMotion"),
                           {"Plugin DisplacementHandler 1 Ripple", "Height 1", "EndPlugin",
                            "Plugin ItemMotionHandler 1 Wobble", "EndPlugin", "ShowObject 6 2"}});
    EditedScene scene(Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    SceneEntry& box = *scene.Item(SceneEntryType::Object, "Box");
    AddMotion(box);
    AddDisplacement(box);
    ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten) << scene.editor.Message().Text();
    EXPECT_EQ(scene.Bytes(), Lines(Cat({Slice(file, 1, 10), kMotionBlock, Slice(file, 11, 15), kDisplacementBlock,
                                        Slice(file, 16, 16)})));
}

TEST(SceneRewriter, RemovingABlockDropsItsPluginThroughEndPluginLines) {
    const Text file = Cat({{"LWSC", "1", "", "LoadObject Objects/Box.lwo"},
                           Motion("ObjectMotion"),
                           {"Plugin ItemMotionHandler 1 Zandrel", "ZandrlEnd", "EndPlugin",
                            "Plugin DisplacementHandler 1 Zandrel", "ZandrlEnd", "EndPlugin", "", "AddLight",
                            "LightName Lamp"},
                           Motion("LightMotion")});
    EditedScene scene(Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    SceneEntry& box = *scene.Item(SceneEntryType::Object, "Box");
    SceneEntry* motion = FindChild(box, SceneEntryType::ItemMotionPlugin, "Zandrel");
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->Has(kEntryInLayout) && motion->Has(kEntryInFile));
    MarkRemove(*motion);
    ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten);
    EXPECT_EQ(scene.Bytes(), Lines(Cat({Slice(file, 1, 10), Slice(file, 14, file.size())})));
}

// Plug-ins read from the file sit first among their item's children (so Second before
// First), and an item only in the file comes after Layout's items in the tree; the edits
// still follow the file's lines.
TEST(SceneRewriter, EditsFollowTheFilesLinesNotTheTreesOrder) {
    const Text file = Cat({{"LWSC", "1", "", "LoadObject Objects/Box.lwo"},
                           Motion("ObjectMotion"),
                           {"Plugin ItemMotionHandler 1 First", "EndPlugin", "Plugin ItemMotionHandler 1 Second",
                            "Speed 3", "EndPlugin", "LoadObject Objects/Ghost.lwo"},
                           Motion("ObjectMotion"),
                           {"AddLight", "LightName Lamp"},
                           Motion("LightMotion"),
                           {"ShowLight 1"}});
    HostScene layout;
    layout.AddObject("Objects/Box.lwo");
    layout.AddLight("Lamp");
    EditedScene scene(std::move(layout), Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    SceneEntry& box = *scene.Item(SceneEntryType::Object, "Box");
    ASSERT_EQ(box.FirstChildEntry()->name, "Second");
    SceneEntry& ghost = *scene.Item(SceneEntryType::Object, "Objects/Ghost.lwo");
    EXPECT_EQ(ghost.NextSiblingEntry(), nullptr);
    MarkRemove(*FindChild(box, SceneEntryType::ItemMotionPlugin, "First"));
    AddMotion(*scene.Item(SceneEntryType::Light, "Lamp"));
    AddMotion(ghost);
    ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten) << scene.editor.Message().Text();
    EXPECT_EQ(scene.Bytes(), Lines(Cat({Slice(file, 1, 10), Slice(file, 13, 22), kMotionBlock, Slice(file, 23, 30),
                                        kMotionBlock, Slice(file, 31, 31)})));
}

// The line ends of the file being copied are the ones written, CR LF when it has none; a
// line keeps every byte however long it is.
TEST(SceneRewriter, LinesKeepTheirBytesAndTheFilesLineEnds) {
    const std::string longPath = "Objects/" + std::string(590, 'x') + ".lwo";
    const Text file = Cat({{"LWSC", "1", "Comment " + std::string(600, 'c'), "LoadObject " + longPath},
                           Motion("ObjectMotion"),
                           {"ShowObject 6 2"}});
    for (const char* end : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        EditedScene scene(Lines(file, end));
        ASSERT_EQ(scene.readResult, kSceneRead);
        SceneEntry* object = scene.editor.NextPreOrder(nullptr);
        ASSERT_EQ(object->type, SceneEntryType::Object);
        EXPECT_TRUE(object->Has(kEntryInLayout) && object->Has(kEntryInFile));
        EXPECT_EQ(object->startLine, 4u);
        EXPECT_EQ(object->endLine, 10u);
        AddMotion(*object);
        ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten);
        EXPECT_EQ(scene.Bytes(), Lines(Cat({Slice(file, 1, 10), kMotionBlock, Slice(file, 11, 11)}), end));
    }
}

TEST(SceneRewriter, AFileWithoutLineEndsIsWrittenWithCrLf) {
    HostScene layout;
    layout.AddObject("Objects/Box.lwo");
    EditedScene scene(std::move(layout), "LoadObject Objects/Box.lwo");
    ASSERT_EQ(scene.readResult, kSceneRead);
    AddMotion(*scene.Item(SceneEntryType::Object, "Box"));
    ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten);
    EXPECT_EQ(scene.Bytes(), Lines(Cat({{"LoadObject Objects/Box.lwo"}, kMotionBlock})));
}

// Refusals leave the file as it was and write nothing beside it.
TEST(SceneRewriter, ChangesThatCannotBeMadeAreRefused) {
    const Text file = Cat({{"LWSC", "1", "", "LoadObject Objects/Box.lwo"},
                           Motion("ObjectMotion"),
                           {"Plugin ItemMotionHandler 1 Wobble", "Amount 2"}});
    HostScene layout;
    layout.AddObject("Objects/Box.lwo");
    layout.AddObject("Objects/Extra.lwo");
    EditedScene scene(std::move(layout), Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    SceneEntry& box = *scene.Item(SceneEntryType::Object, "Box");
    SceneEntry& extra = *scene.Item(SceneEntryType::Object, "Extra");
    SceneEntry* wobble = FindChild(box, SceneEntryType::ItemMotionPlugin, "Wobble");
    ASSERT_NE(wobble, nullptr);
    EXPECT_EQ(wobble->endLine, 0u);  // no "EndPlugin" before the end of the file

    AddMotion(extra);
    EXPECT_EQ(scene.editor.WriteScene(), kSceneEditRefused);
    EXPECT_STREQ(scene.editor.Message().Text(),
                 "'Extra' is not in the scene file: save the scene in Layout, then add the plug-in again.");
    delete extra.FirstChildEntry();
    MarkRemove(*wobble);
    EXPECT_EQ(scene.editor.WriteScene(), kSceneEditRefused);
    EXPECT_STREQ(scene.editor.Message().Text(),
                 "The plug-in 'Wobble' at line 11 has no EndPlugin line, so it cannot be removed.");
    EXPECT_EQ(scene.Bytes(), Lines(file));
    EXPECT_EQ(scene.folder.Names(), std::vector<std::string>{"scene.lws"});
}

TEST(SceneRewriter, NothingIsAddedInsideABlockThatNeverEnds) {
    const Text file = {"LWSC", "3", "LoadObjectLayer 1 Objects/Box.lwo", "ObjectMotion", "NumChannels 1", "Channel 0",
                       "{ Envelope"};
    HostScene layout;
    layout.AddObject("Objects/Box.lwo");
    EditedScene scene(std::move(layout), Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    AddMotion(*scene.Item(SceneEntryType::Object, "Box"));
    EXPECT_EQ(scene.editor.WriteScene(), kSceneEditRefused);
    EXPECT_STREQ(scene.editor.Message().Text(),
                 "The block of 'Box' at line 3 has no end, so no plug-in can be added to it.");
    EXPECT_EQ(scene.Bytes(), Lines(file));
}

// The scene file carries the block back into Layout: a fresh host with the companion makes
// a handler instance from it, and the editor pairs the instance with the block.
TEST(SceneRewriter, TheHostReadsTheAddedBlocksBack) {
    const Text file = Cat({{"LWSC", "1", "", "LoadObject Objects/Box.lwo"},
                           Motion("ObjectMotion"),
                           {"AddLight", "LightName Lamp"},
                           Motion("LightMotion")});
    std::string written;
    {
        EditedScene scene(Lines(file));
        ASSERT_EQ(scene.readResult, kSceneRead);
        AddDisplacement(*scene.Item(SceneEntryType::Object, "Box"));
        AddMotion(*scene.Item(SceneEntryType::Light, "Lamp"));
        ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten);
        written = scene.Bytes();
    }
    EditedScene reread(written);
    ASSERT_EQ(reread.readResult, kSceneRead);
    EXPECT_EQ(Describe(reread.editor), (std::vector<std::string>{
                                           "2 Box [LF] 4-10",
                                           "  9 Zandrel [LF] 11-12",
                                           "3 Lamp [LF] 15-21",
                                           "  8 Zandrel [LF] 22-23",
                                           "10 Zandrel [L] 0-0",
                                       }));
    const SceneEntry* box = reread.editor.Root()->FirstChildEntry();
    EXPECT_NE(static_cast<const CompanionDisplacementEntry*>(box->FirstChildEntry())->record, nullptr);
}

}  // namespace
