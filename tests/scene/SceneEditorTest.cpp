// The entry tree: what Layout contributes, how the scene file's blocks pair with it, and
// what happens without a scene file or with texts the host does not have.
#include "scene/SceneEditor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/ItemInfo.h"
#include "platform/ObjectInfo.h"
#include "platform/SceneInfo.h"
#include "host/scene/SceneServices.h"
#include "scene/SceneStatus.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

using Text = std::vector<std::string>;
using Tree = std::vector<std::string>;

// Clones of one file pair with Layout's clones in order, and so do lights of one name; the
// companion's records hang under their items and the scene's record under the root.
TEST(SceneEditor, ClonesPairInOrderAndCompanionBlocksPairWithTheirRecords) {
    const Text file = Cat({{"LWSC", "1", "", "LoadObject Objects/Box.lwo"},
                           Motion("ObjectMotion"),
                           {"LoadObject Objects/Box.lwo"},
                           Motion("ObjectMotion"),
                           {"Plugin ItemMotionHandler 1 Zandrel", "ZandrlEnd", "EndPlugin", "AddLight",
                            "LightName Key"},
                           Motion("LightMotion"),
                           {"AddLight", "LightName Key"},
                           Motion("LightMotion")});
    EditedScene scene(Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    EXPECT_EQ(Describe(scene.editor), (Tree{
                                          "2 Box [LF] 4-10",
                                          "2 Box (2) [LF] 11-17",
                                          "  8 Zandrel [LF] 18-19",
                                          "3 Key [LF] 22-28",
                                          "3 Key (2) [LF] 30-36",
                                          "10 Zandrel [L] 0-0",
                                      }));
    const SceneEntry& second = *scene.Item(SceneEntryType::Object, "Box (2)");
    EXPECT_EQ(second.secondName, (scene.folder.Path() + "/Objects/Box.lwo").c_str());
    EXPECT_EQ(second.cloneNumber, 2u);
    EXPECT_EQ(second.value, 0x10000001);
    const auto* motion = static_cast<const CompanionMotionEntry*>(second.FirstChildEntry());
    ASSERT_NE(motion->record, nullptr);
    EXPECT_EQ(motion->record->item, 0x10000001);
    EXPECT_EQ(motion->Action(), PluginAction::Keep);
    EXPECT_EQ(scene.Item(SceneEntryType::Light, "Key (2)")->secondName, "Key");
}

// The file writes paths as they were typed; Layout gives them resolved. Null objects have
// no file and pair by name; later files put item numbers before paths and names.
TEST(SceneEditor, ObjectsPairByTheirFilesAndNullObjectsByName) {
    const Text file = Cat({{"LWSC", "1", "", "LoadObject Objects\\Box.lwo"},
                           Motion("ObjectMotion"),
                           {"LoadObjectLayer 1 10000001 ./Objects/../Objects/Ball.lwo"},
                           Motion("ObjectMotion"),
                           {"AddNullObject 10000002 Pivot"},
                           Motion("ObjectMotion")});
    HostScene layout;
    layout.AddObject("Objects/Box.lwo");
    layout.AddObject("Objects/Ball.lwo");
    layout.AddNullObject("Pivot");
    EditedScene scene(std::move(layout), Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    EXPECT_EQ(Describe(scene.editor), (Tree{
                                          "2 Box [LF] 4-10",
                                          "2 Ball [LF] 11-17",
                                          "2 Pivot [LF] 18-24",
                                          "10 Zandrel [L] 0-0",
                                      }));
    EXPECT_TRUE(scene.Item(SceneEntryType::Object, "Pivot")->Has(kEntryNullObject));
}

// Items only in Layout stay out of the file; blocks only in the file become entries of
// their own, after Layout's.
TEST(SceneEditor, ItemsOnEitherSideAloneAreKept) {
    const Text file = Cat({{"LWSC", "1", "", "LoadObject Objects/Box.lwo"},
                           Motion("ObjectMotion"),
                           {"LoadObject Objects/Ghost.lwo"},
                           Motion("ObjectMotion"),
                           {"Plugin DisplacementHandler 1 Zandrel", "ZandrlEnd", "EndPlugin"}});
    HostScene layout;
    layout.AddObject("Objects/Box.lwo");
    layout.AddObject("Objects/Extra.lwo");
    EditedScene scene(std::move(layout), Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    EXPECT_EQ(Describe(scene.editor), (Tree{
                                          "2 Box [LF] 4-10",
                                          "2 Extra [L] 0-0",
                                          "10 Zandrel [L] 0-0",
                                          "2 Objects/Ghost.lwo [F] 11-17",
                                          "  9 Zandrel [F] 18-19",
                                      }));
    const auto* found = static_cast<const CompanionDisplacementEntry*>(
        scene.Item(SceneEntryType::Object, "Objects/Ghost.lwo")->FirstChildEntry());
    EXPECT_EQ(found->record, nullptr);
}

// An item's plug-in blocks pair with that item's own entries, never with its bones'; bones
// pair within their object; a bone before any object, and a plug-in before any item, are
// passed over; displacement blocks after a bone go to its object.
TEST(SceneEditor, PluginsAndBonesPairWithinTheirItems) {
    const Text file = Cat({{"LWSC", "1", "", "AddBone", "BoneName Hip", "Plugin ItemMotionHandler 1 Zandrel",
                            "EndPlugin", "LoadObject Objects/Box.lwo"},
                           Motion("ObjectMotion"),
                           {"Plugin ItemMotionHandler 1 Zandrel", "ZandrlEnd", "EndPlugin", "AddBone", "BoneName Hip"},
                           Motion("BoneMotion"),
                           {"LoadObject Objects/Ball.lwo"},
                           Motion("ObjectMotion"),
                           {"AddBone", "BoneName Hip"},
                           Motion("BoneMotion"),
                           {"Plugin DisplacementHandler 1 Dent", "EndPlugin"}});
    HostScene layout;
    HostItem& box = layout.AddObject("Objects/Box.lwo");
    const HostItem& ball = layout.AddObject("Objects/Ball.lwo");
    layout.AddBone("Hip", box).PluginBlocks().push_back({"ItemMotionHandler", "Zandrel", {"ZandrlEnd"}});
    layout.AddBone("Hip", ball);
    EditedScene scene(std::move(layout), Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    EXPECT_EQ(Describe(scene.editor), (Tree{
                                          "2 Box [LF] 8-14",
                                          "  8 Zandrel [F] 15-16",
                                          "  5 Hip [LF] 19-25",
                                          "    8 Zandrel [L] 0-0",
                                          "2 Ball [LF] 26-32",
                                          "  5 Hip [LF] 34-40",
                                          "  9 Dent [F] 41-41",
                                          "10 Zandrel [L] 0-0",
                                      }));
}

// A camera's block starts with its motion; it pairs by the name before it, and the one
// camera of the oldest files, which has none, is Layout's "Camera".
TEST(SceneEditor, CamerasPairByTheirNames) {
    const Text file = Cat({{"LWSC", "1", "", "AddCamera", "CameraName Main"},
                           Motion("CameraMotion"),
                           {"Plugin ItemMotionHandler 1 ZANDREL", "ZandrlEnd", "EndPlugin"},
                           Motion("CameraMotion")});
    HostScene layout;
    layout.AddCamera("Camera");
    layout.AddCamera("Main").PluginBlocks().push_back({"ItemMotionHandler", "Zandrel", {"ZandrlEnd"}});
    EditedScene scene(std::move(layout), Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    EXPECT_EQ(Describe(scene.editor), (Tree{
                                          "4 Camera [LF] 15-20",
                                          "4 Main [LF] 6-11",
                                          "  8 Zandrel [LF] 12-13",
                                          "10 Zandrel [L] 0-0",
                                      }));
}

// Where an item's block ends in files of unusual shapes: the motion forms, no motion before
// the next item, no end before the end of the file.
TEST(SceneEditor, ItemBlocksEndWithTheirMotion) {
    struct Case {
        Text file;
        Tree tree;
    };
    const Case cases[] = {
        {{"LWSC", "2", "LoadObject a.lwo", "ObjectMotion (unnamed)", "  1", "  1", "  0 0 2 0 0 0",
          "Pre/PostBehavior 1 1", "ShowObject 1"},
         {"10 Zandrel [L] 0-0", "2 a.lwo [F] 3-8"}},
        {{"LWSC", "3", "LoadObjectLayer 1 a.lwo", "ObjectMotion", "NumChannels 1", "Channel 0", "{ Envelope", "  1",
          "  Key 0 0 0 0 0 0 0 0 0", "}", "", "LightName L"},
         {"10 Zandrel [L] 0-0", "2 a.lwo [F] 3-10", "3 L [F] 12-12"}},
        {{"LWSC", "3", "AddNullObject N", "ShowObject 1", "AddLight", "LightName L", "ShowLight 2"},
         {"10 Zandrel [L] 0-0", "2 N [F] 3-4", "3 L [F] 6-7"}},
        {{"LWSC", "1", "LoadObject a.lwo", "ObjectMotion (unnamed)", "  9"}, {"10 Zandrel [L] 0-0", "2 a.lwo [F] 3-5"}},
        {{"LWSC", "3", "AddNullObject N", "Plugin ItemMotionHandler 1 Spin", "EndPlugin", "ShowObject 1"},
         {"10 Zandrel [L] 0-0", "2 N [F] 3-3", "  8 Spin [F] 4-4"}},
        {{"LWSC", "3", "LoadObjectLayer 1 a.lwo", "ObjectMotion", "NumChannels 1", "Channel 0", "{ Envelope"},
         {"10 Zandrel [L] 0-0", "2 a.lwo [F] 3-0"}},
        // A stray "}" outside any block is a motion line and opens nothing.
        {{"LWSC", "3", "AddNullObject N", "ObjectMotion", "NumChannels 1", "}", "ShowObject 1", "AddLight",
          "LightName L"},
         {"10 Zandrel [L] 0-0", "2 N [F] 3-6", "3 L [F] 9-9"}},
        // A motion keyword inside a block is not the item's motion.
        {{"LWSC", "3", "AddNullObject N", "{ Data", "ObjectMotion", "}", "ShowObject 1", "AddLight", "LightName L"},
         {"10 Zandrel [L] 0-0", "2 N [F] 3-7", "3 L [F] 9-9"}},
        // A plug-in block without a server is passed over.
        {{"LWSC", "3", "AddNullObject N", "Plugin ItemMotionHandler 1", "EndPlugin", "ShowObject 1"},
         {"10 Zandrel [L] 0-0", "2 N [F] 3-3"}},
        // An item number is 8 hex digits starting with 1; anything else belongs to the name,
        // and so do no trailing blanks.
        {{"LWSC", "3", "AddNullObject 1000000G N", "AddNullObject 20000001 M", "AddLight", "LightName Key  "},
         {"10 Zandrel [L] 0-0", "2 1000000G N [F] 3-3", "2 20000001 M [F] 4-4", "3 Key [F] 6-6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file[2]);
        EditedScene scene(HostScene(), Lines(c.file, "\n"));
        ASSERT_EQ(scene.readResult, kSceneRead);
        EXPECT_EQ(Describe(scene.editor), c.tree);
    }
}

class RecordedStatus : public SceneStatus {
public:
    void ShowStatus(const char* text) override { texts.emplace_back(text); }
    void SetProgressRange(uint32_t minimum, uint32_t maximum) override { ranges.push_back({minimum, maximum}); }
    void SetProgressPosition(uint32_t position) override { positions.push_back(position); }

    std::vector<std::string> texts;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    std::vector<uint32_t> positions;
};

TEST(SceneEditor, ReadingAndWritingReportTheirProgress) {
    const std::string file = Lines({"LWSC", "1", "", "LoadObject Objects/Box.lwo"}, "\n");
    EditedScene scene(file);
    RecordedStatus status;
    scene.editor.SetStatus(&status);
    scene.editor.RefreshFromLayout();
    ASSERT_EQ(scene.editor.ReadScene(), kSceneRead);
    ASSERT_EQ(scene.editor.WriteScene(), kSceneWritten);
    const std::string name = "'" + scene.path + "'...";
    EXPECT_EQ(status.texts, (std::vector<std::string>{"Reading LW Scene file " + name, "",
                                                      "Writing LW Scene file " + name, ""}));
    EXPECT_EQ(status.ranges, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 35}, {0, 0}}));
    EXPECT_EQ(status.positions, (std::vector<uint32_t>{0, 5, 7, 8, 35}));
}

// Thousands of clones of one file and of one light's name pair up in order.
TEST(SceneEditor, ThousandsOfClonesPairInOrder) {
    constexpr int kCount = 2000;
    HostScene layout;
    const Text object = Cat({{"LoadObject Objects/Box.lwo"}, Motion("ObjectMotion")});
    const Text light = Cat({{"AddLight", "LightName Key"}, Motion("LightMotion")});
    Text file = {"LWSC", "1", ""};
    for (int i = 0; i < kCount; ++i) {
        layout.AddObject("Objects/Box.lwo");
        file.insert(file.end(), object.begin(), object.end());
    }
    for (int i = 0; i < kCount; ++i) {
        layout.AddLight("Key");
        file.insert(file.end(), light.begin(), light.end());
    }
    EditedScene scene(std::move(layout), Lines(file));
    ASSERT_EQ(scene.readResult, kSceneRead);
    int objects = 0;
    int lights = 0;
    for (SceneEntry* item = scene.editor.Root()->FirstChildEntry(); item != nullptr; item = item->NextSiblingEntry()) {
        if (item->type == SceneEntryType::Object) {
            EXPECT_EQ(item->value, 0x10000000 + objects);
            EXPECT_EQ(item->startLine, static_cast<uint32_t>(4 + 7 * objects++));
        } else if (item->type == SceneEntryType::Light) {
            EXPECT_EQ(item->value, 0x20000000 + lights);
            EXPECT_EQ(item->startLine, static_cast<uint32_t>(5 + 7 * kCount + 8 * lights++));
        }
    }
    EXPECT_EQ(objects, kCount);
    EXPECT_EQ(lights, kCount);
}

TEST(SceneEditor, WithoutAReadableSceneFileOnlyLayoutsEntriesRemain) {
    for (const char* fileName : {"", "/no/such/folder/scene.lws"}) {
        SCOPED_TRACE(fileName);
        HostScene built;
        built.AddObject("Objects/Box.lwo");
        if (*fileName != '\0') built.SetFileName(fileName);
        LayoutStandIn layout("/content");
        ASSERT_TRUE(layout.Use(std::make_unique<SceneServices>(std::move(built), "/content")));
        SceneEditor editor;
        editor.SetLookup(layout.Lookup());
        editor.RefreshFromLayout();
        EXPECT_EQ(editor.ReadScene(), kSceneNotReadable);
        EXPECT_EQ(Describe(editor), (Tree{"2 Box [L] 0-0", "10 Zandrel [L] 0-0"}));
        AddMotion(*editor.Root()->FirstChildEntry());
        EXPECT_EQ(editor.WriteScene(), kSceneCannotOpen);
        EXPECT_FALSE(editor.Message().IsEmpty());
    }
}

// Layout as a host may show it: Scene Info of a scene never saved with null texts, an item
// whose name is gone (it was deleted), an object without a file (a null object).
namespace bare {

const SceneInfo kInfo{nullptr, nullptr, 0, 60, 30.0};
HostItemId First(ItemType type, HostItemId) { return type == ItemType::Object ? 1 : 0; }
HostItemId Next(HostItemId id) { return id < 3 ? id + 1 : 0; }
const char* Name(HostItemId id) { return id == 1 ? "Null" : id == 3 ? "Box" : nullptr; }
void Param(HostItemId, ItemParam, double, double out[3]) { out[0] = out[1] = out[2] = 0.0; }
const char* FileName(HostItemId id) { return id == 3 ? "/content/Box.lwo" : nullptr; }
const ItemInfo kItems{First, Next, Name, Param};
const ObjectInfo kObjects{FileName};

void* Lookup(const char* service, GlobalUse) {
    if (std::strcmp(service, SceneInfo::kName) == 0) return const_cast<SceneInfo*>(&kInfo);
    if (std::strcmp(service, ItemInfo::kName) == 0) return const_cast<ItemInfo*>(&kItems);
    if (std::strcmp(service, ObjectInfo::kName) == 0) return const_cast<ObjectInfo*>(&kObjects);
    return nullptr;
}

}  // namespace bare

TEST(SceneEditor, NullTextsFromTheHostAreNeverRead) {
    SceneEditor editor;
    editor.SetLookup(bare::Lookup);
    editor.RefreshFromLayout();
    EXPECT_STREQ(editor.Root()->name.Text(), "");
    EXPECT_EQ(Describe(editor), (Tree{"2 Null [L] 0-0", "2 Box [L] 0-0"}));
    EXPECT_TRUE(editor.Root()->FirstChildEntry()->Has(kEntryNullObject));
    EXPECT_EQ(editor.ReadScene(), kSceneNotReadable);
    EXPECT_EQ(editor.WriteScene(), kSceneCannotOpen);
    EXPECT_STREQ(editor.Message().Text(), "The scene has no file yet: save it in Layout first.");

    SceneEditor alone;
    alone.RefreshFromLayout();
    EXPECT_EQ(alone.NextPreOrder(nullptr), nullptr);
    EXPECT_EQ(alone.ReadScene(), kSceneNotReadable);
}

}  // namespace
