// The shared real scene files, through the host stand-in with the companion loaded: every
// file reads and pairs each of its items with Layout's, and adding and then removing the
// companion's blocks on the object gives back the file byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PlayLists.h"
#include "scene/SceneEditor.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

const std::string kScenes = std::string(ZD_TESTDATA_DIR) + "/lightwave/scenes";

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper and the test would run on.
#define REQUIRE_SHARED_SCENES() \
    if (!std::filesystem::is_directory(kScenes)) GTEST_SKIP() << kScenes << " is absent"

// The first and last line of each item's block, counted in the files by hand: a block
// ends with its motion (the brace of the last envelope, or "Pre/PostBehavior").
struct RealScene {
    const char* file;
    // Lines count from 1 and both ends belong to the block. The object's range is kept as numbers
    // because the second test computes with objectEnd; the light's and camera's are only compared
    // as text.
    uint32_t objectStart;
    uint32_t objectEnd;
    const char* light;
    const char* camera;
};

const RealScene kRealScenes[] = {
    {"move_x.lws", 17, 78, "229-286", "322-359"},
    {"move_x_oldformat_56.lws", 15, 40, "51-73", "99-113"},
    {"move_x_oldformat_6.lws", 17, 77, "220-277", "305-342"},
    {"move_x_post_constant.lws", 17, 78, "229-286", "322-359"},
    {"move_x_post_linear.lws", 17, 78, "229-286", "322-359"},
    {"move_x_post_offset_repeat.lws", 17, 78, "229-286", "322-359"},
    {"move_x_post_repeat.lws", 17, 78, "229-286", "322-359"},
    {"move_x_post_reset.lws", 17, 78, "229-286", "322-359"},
    {"move_xz_bezier.lws", 17, 80, "231-288", "324-361"},
    {"move_xz_linear.lws", 17, 80, "231-288", "324-361"},
    {"move_xz_spline.lws", 17, 80, "231-288", "324-361"},
    {"move_xz_stepped.lws", 17, 80, "231-288", "324-361"},
};

std::string Range(uint32_t first, uint32_t last) { return std::to_string(first) + "-" + std::to_string(last); }

// A line end closes a line and opens none: "a\nb\n" and "a\nb" both give a and b. A carriage
// return would stay part of its line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Reaches the item's direct children only; plug-ins that hang under its bones keep their action.
void MarkAll(SceneEntry& item, PluginAction action) {
    for (SceneEntry* child = item.FirstChildEntry(); child != nullptr; child = child->NextSiblingEntry())
        if (child->IsPlugin()) static_cast<PluginEntry*>(child)->SetAction(action);
}

TEST(RealScenes, EveryFileReadsAndItsItemsMatchLayout) {
    REQUIRE_SHARED_SCENES();
    for (const RealScene& scene : kRealScenes) {
        SCOPED_TRACE(scene.file);
        LayoutStandIn layout(kScenes);
        ASSERT_TRUE(layout.LoadFile(kScenes + "/" + scene.file));
        SceneEditor editor;
        editor.SetLookup(layout.Lookup());
        editor.RefreshFromLayout();
        ASSERT_EQ(editor.ReadScene(), kSceneRead) << editor.Message().Text();
        // Each line holds the entry type's number, the name, where the entry is known from (L for
        // Layout, F for the file) and its lines. The last entry is the companion's scene record,
        // which has no block in these files and so shows 0-0.
        const std::vector<std::string> expected = {
            "2 simple_cube [LF] " + Range(scene.objectStart, scene.objectEnd),
            std::string("3 Light [LF] ") + scene.light,
            std::string("4 Camera [LF] ") + scene.camera,
            "10 Zandrel [L] 0-0",
        };
        EXPECT_EQ(Describe(editor), expected);
        EXPECT_TRUE(editor.Root()->Has(kEntryInFile));
    }
}

// The added blocks follow the object's block; the host reads them back as handler
// instances of the companion; removing them restores the original bytes.
TEST(RealScenes, AddingAndRemovingTheCompanionRestoresEveryByte) {
    REQUIRE_SHARED_SCENES();
    for (const RealScene& scene : kRealScenes) {
        SCOPED_TRACE(scene.file);
        TempFolder folder;
        const std::string original = ReadBytes(kScenes + "/" + scene.file);
        // All writing goes to a copy in a temporary folder, so the shared files stay as they are
        // for the other tests.
        const std::string path = folder.Write(scene.file, original);
        {
            LayoutStandIn layout(kScenes);
            ASSERT_TRUE(layout.LoadFile(path));
            SceneEditor editor;
            editor.SetLookup(layout.Lookup());
            editor.RefreshFromLayout();
            ASSERT_EQ(editor.ReadScene(), kSceneRead);
            SceneEntry* object = FindEntry(editor, SceneEntryType::Object, "simple_cube");
            ASSERT_NE(object, nullptr);
            auto* motion = new CompanionMotionEntry(nullptr);
            motion->SetAction(PluginAction::Add);
            // The motion entry goes in front of the object's children and the displacement entry
            // behind them, the order in which their blocks are expected in the file.
            object->PrependChild(motion);
            auto* displacement = new CompanionDisplacementEntry(nullptr);
            displacement->SetAction(PluginAction::Add);
            object->AppendChild(displacement);
            ASSERT_EQ(editor.WriteScene(), kSceneWritten) << editor.Message().Text();
        }
        std::vector<std::string> lines = SplitLines(original);
        const std::vector<std::string> added = {"Plugin ItemMotionHandler 1 Zandrel", "ZandrlEnd", "EndPlugin",
                                                "Plugin DisplacementHandler 1 Zandrel", "ZandrlEnd", "EndPlugin"};
        lines.insert(lines.begin() + scene.objectEnd, added.begin(), added.end());
        EXPECT_EQ(ReadBytes(path), Lines(lines, "\n"));
        // The scene file must be the only name left, so a temporary file that outlived the rewrite
        // fails the test here.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{scene.file});

        LayoutStandIn layout(kScenes);
        ASSERT_TRUE(layout.LoadFile(path));
        SceneEditor editor;
        editor.SetLookup(layout.Lookup());
        editor.RefreshFromLayout();
        ASSERT_EQ(editor.ReadScene(), kSceneRead);
        SceneEntry* object = FindEntry(editor, SceneEntryType::Object, "simple_cube");
        ASSERT_NE(object, nullptr);
        const PlayLists* lists = LookupService<PlayLists>(layout.Lookup());
        ASSERT_NE(lists, nullptr);
        // The item's id is the key to the host's own lists, so this shows that the host took up
        // the written blocks, not merely that the editor can read them.
        EXPECT_NE(lists->itemMotions->FindById(object->value), nullptr);
        EXPECT_NE(lists->displacements->FindById(object->value), nullptr);
        const uint32_t end = scene.objectEnd;
        const std::vector<std::string> expected = {
            "2 simple_cube [LF] " + Range(scene.objectStart, end),
            "  8 Zandrel [LF] " + Range(end + 1, end + 2),
            "  9 Zandrel [LF] " + Range(end + 4, end + 5),
        };
        const std::vector<std::string> tree = Describe(editor);
        // Only the object and its two plug-ins are compared; the entries behind them now start six
        // lines further down than the table says.
        EXPECT_EQ(std::vector<std::string>(tree.begin(), tree.begin() + 3), expected);
        MarkAll(*object, PluginAction::Remove);
        ASSERT_EQ(editor.WriteScene(), kSceneWritten) << editor.Message().Text();
        // Compared with the bytes read before the first rewrite, so a change made by either the
        // adding or the removing shows up.
        EXPECT_EQ(ReadBytes(path), original);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{scene.file});
    }
}

}  // namespace
