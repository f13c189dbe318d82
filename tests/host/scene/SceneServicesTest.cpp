/*
 * Checks what a plug-in sees of a scene. Most tests move a HostScene built in memory into
 * SceneServices and read it back through the Info, Items and Objects tables, whose functions take
 * item ids but no scene and so answer for the services made last. The tests at the end take the
 * longer path: LoadSceneFile or NewUnsavedScene makes the scene, Host::SetScene takes it over, and
 * only then are the services looked up.
 */
#include "host/scene/SceneServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/Host.h"
#include "host/SceneFiles.h"
#include "platform/DirectoryInfo.h"

namespace {

// This folder may be absent, in which case the test that reads from it skips itself.
const std::string kScenes = std::string(ZD_TESTDATA_DIR) + "/lightwave/scenes";

// Reads one vector parameter. The array starts as sevens so that a call which leaves it untouched
// shows up: the tests for an unknown id or code expect zeros and would get (7, 7, 7).
Vec3 Param(const ItemInfo& items, HostItemId id, ItemParam code, double time) {
    double out[3] = {7, 7, 7};
    items.param(id, code, time, out);
    return {out[0], out[1], out[2]};
}

// The expected axes come from sines, cosines and a quarter turn, which round, so exact equality
// would be too strict.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// A parent at (10, 0, 0) turned 90 degrees in heading and scaled by 2, a child at (0, 0, 1)
// in it with its pivot at (0, 1, 0), a bone of the parent, a light and a camera.
HostScene BuiltScene() {
    // The order of the Add calls matters, because the tests spell out the ids: objects count up
    // from 0x10000000 as Base, Arm, Null and Box, the bone takes no number from them, and the
    // light is 0x20000000.
    HostScene scene;
    scene.SetFileName("/work/Scenes/built.lws");
    scene.SetFrameRange(5, 95);
    scene.SetFramesPerSecond(25.0);
    // Both references are used again after more items are added, so items must keep their
    // addresses while the scene grows.
    HostItem& parent = scene.AddObject("Objects/Base.lwo");
    HostItem& child = scene.AddObject("/abs/Arm.lwo");
    scene.AddBone("Root", parent);
    scene.AddNullObject("Null");
    scene.AddObject("C:/Win/Box.lwo");
    scene.AddLight("Light");
    scene.AddCamera();
    parent.SetPositionKey(0.0, {10, 0, 0});
    parent.SetRotationKey(0.0, {kPi / 2, 0, 0});
    parent.SetScaleKey(0.0, {2, 2, 2});
    child.SetPositionKey(0.0, {0, 0, 1});
    child.SetRotationKey(0.0, {0, 0, 0});
    // The linear span climbs from 0 to 1 radian in one second, which makes the pitch at t = 0.5
    // exactly 0.5.
    child.SetRotationKey(1.0, {0, 1, 0}, SpanShape::Linear);
    child.SetPivot({0, 1, 0});
    scene.SetParent(child, &parent);
    child.PluginBlocks().push_back({"ItemMotionHandler", "Zandrel", {"ZandrlEnd"}});
    scene.PluginBlocks().push_back({"MasterHandler", "Watcher", {}});
    scene.AddImage("Images/sky.png");
    return scene;
}

}  // namespace

TEST(SceneServices, SceneInfoDescribesTheScene) {
    const SceneServices services(BuiltScene(), "/content");
    const SceneInfo& info = *services.Info();
    EXPECT_STREQ(info.name, "built.lws");
    EXPECT_STREQ(info.fileName, "/work/Scenes/built.lws");
    EXPECT_EQ(info.firstFrame, 5);
    EXPECT_EQ(info.lastFrame, 95);
    EXPECT_EQ(info.framesPerSecond, 25.0);
    EXPECT_EQ(services.ImageFiles(), (std::vector<std::string>{"Images/sky.png"}));
}

TEST(SceneServices, ItemInfoListsItemsByTypeAndBonesByObject) {
    const SceneServices services(BuiltScene(), "/content");
    const ItemInfo& items = *services.Items();
    std::vector<std::string> names;
    // The three types come out as objects, lights and cameras. Id 0 ends each walk, so no item can
    // have it.
    for (int type = 0; type <= 2; ++type)
        for (HostItemId id = items.first(ItemType(type), 0); id != 0; id = items.next(id))
            names.push_back(items.name(id));
    // The bone Root is missing here because bones are listed only through the object that owns
    // them.
    EXPECT_EQ(names, (std::vector<std::string>{"Base", "Arm", "Null", "Box", "Light", "Camera"}));
    const HostItemId base = items.first(ItemType::Object, 0);
    EXPECT_EQ(base, 0x10000000);
    // For bones the second argument is the owning object; without one, or with an object such as
    // Arm that has no bones, the answer is 0.
    const HostItemId bone = items.first(ItemType::Bone, base);
    EXPECT_STREQ(items.name(bone), "Root");
    EXPECT_EQ(items.next(bone), 0);
    EXPECT_EQ(items.first(ItemType::Bone, 0), 0);
    EXPECT_EQ(items.first(ItemType::Bone, items.next(base)), 0);
    // A type outside the enumeration gives an empty list, just as an unused or negative id below
    // gives null or 0.
    EXPECT_EQ(items.first(ItemType(9), 0), 0);
    EXPECT_EQ(items.name(0x10000009), nullptr);
    EXPECT_EQ(items.next(-5), 0);
}

// The child's parameters at t = 0.5, where its pitch is 0.5 radians: local values as keyed,
// its pivot at (12, 0, 0) in the world ((0, 0, 2) scaled, (2, 0, 0) turned, moved by 10),
// its axes the parent's (right along -z, up along y, forward along x, length 2) turned by
// the pitch about its right axis.
TEST(SceneServices, ItemParametersFromTheModel) {
    const SceneServices services(BuiltScene(), "/content");
    const ItemInfo& items = *services.Items();
    const HostItemId arm = 0x10000001;
    const double c = std::cos(0.5);
    const double s = std::sin(0.5);
    ExpectNear(Param(items, arm, ItemParam::Position, 0.5), {0, 0, 1});
    ExpectNear(Param(items, arm, ItemParam::Rotation, 0.5), {0, 0.5, 0});
    ExpectNear(Param(items, arm, ItemParam::Scaling, 0.5), {1, 1, 1});
    ExpectNear(Param(items, arm, ItemParam::Pivot, 0.5), {0, 1, 0});
    // The pivot offset of (0, 1, 0) does not shift this result: the world position is where the
    // pivot lands, not the object's origin.
    ExpectNear(Param(items, arm, ItemParam::WorldPosition, 0.5), {12, 0, 0});
    ExpectNear(Param(items, arm, ItemParam::RightAxis, 0.5), {0, 0, -2});
    // Pitch turns forward down and up towards forward: up = (0, c, s), forward = (0, -s, c)
    // in the parent's space, then the parent's turn and scale.
    ExpectNear(Param(items, arm, ItemParam::UpAxis, 0.5), {2 * s, 2 * c, 0});
    // Scaling (0, -s, c) by 2 gives (0, -2s, 2c), and the quarter turn in heading carries z onto
    // x.
    ExpectNear(Param(items, arm, ItemParam::ForwardAxis, 0.5), {2 * c, -2 * s, 0});
    // An id that no item has still fills the array, with zeros.
    ExpectNear(Param(items, 0x10000009, ItemParam::Position, 0.5), {0, 0, 0});
    ExpectNear(Param(items, arm, ItemParam(42), 0.5), {0, 0, 0});
}

TEST(SceneServices, ObjectInfoResolvesFilesAgainstTheContentFolder) {
    // The trailing slash is deliberate: the joined path below must still have a single slash.
    const SceneServices services(BuiltScene(), "/content/");
    const ObjectInfo& objects = *services.Objects();
    EXPECT_STREQ(objects.fileName(0x10000000), "/content/Objects/Base.lwo");
    EXPECT_STREQ(objects.fileName(0x10000001), "/abs/Arm.lwo");
    EXPECT_EQ(objects.fileName(0x10000002), nullptr);  // a null object has no file
    // A drive letter marks a path as absolute, whatever platform the test runs on.
    EXPECT_STREQ(objects.fileName(0x10000003), "C:/Win/Box.lwo");
    EXPECT_EQ(objects.fileName(0x20000000), nullptr);
    // Given two character pointers, EXPECT_EQ compares addresses, not text.
    EXPECT_EQ(objects.fileName(0x10000000), objects.fileName(0x10000000));  // one text per object
}

TEST(SceneServices, PluginBlocksNameTheirItems) {
    const SceneServices services(BuiltScene(), "/content");
    const std::vector<ScenePluginBlock> blocks = services.PluginBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    // Ids tie a block to its item; the scene's own block comes after the item's and carries item
    // 0.
    EXPECT_EQ(blocks[0].item, 0x10000001);
    EXPECT_EQ(blocks[0].className, "ItemMotionHandler");
    EXPECT_EQ(blocks[0].serverName, "Zandrel");
    EXPECT_EQ(blocks[0].lines, (std::vector<std::string>{"ZandrlEnd"}));
    EXPECT_EQ(blocks[1].item, 0);
    EXPECT_EQ(blocks[1].serverName, "Watcher");
}

TEST(SceneServices, TheServicesMadeLastServe) {
    // Held by pointer so that each can be destroyed at a chosen moment.
    auto first = std::make_unique<SceneServices>(BuiltScene(), "/content");
    HostScene other;
    other.AddLight("Only");
    auto second = std::make_unique<SceneServices>(std::move(other), "/content");
    const ItemInfo& items = *first->Items();
    // The table came from the first services, yet it already answers for the second scene, which
    // has no objects.
    EXPECT_EQ(items.first(ItemType::Object, 0), 0);
    // Destroying the older services must leave the newer ones in charge.
    first.reset();
    EXPECT_STREQ(items.name(items.first(ItemType::Light, 0)), "Only");
    second.reset();
    // With both gone the table can still be called, and it answers as for an empty scene.
    EXPECT_EQ(items.first(ItemType::Light, 0), 0);
    EXPECT_EQ(items.name(0x20000000), nullptr);
}

class SceneThroughHost : public testing::Test {
protected:
    HostOptions Options() {
        HostOptions options;
        options.messageStream = nullptr;
        options.logStream = nullptr;
        return options;
    }
};

// A plug-in in the host finds the scene read from a shipped file through its global lookup.
TEST_F(SceneThroughHost, ASceneFileIsServedToThePlugIn) {
    if (!std::filesystem::is_directory(kScenes)) GTEST_SKIP() << kScenes << " is absent";
    Host host(Options());
    std::string error;
    std::unique_ptr<LoadedScene> scene = LoadSceneFile(kScenes + "/move_x.lws", "", error);
    ASSERT_NE(scene, nullptr) << error;
    // The scene is handed over here, so the local pointer is null afterwards; an empty result
    // means the host accepted it.
    ASSERT_TRUE(host.SetScene(std::move(scene)).empty());

    const SceneInfo* info = LookupService<SceneInfo>(host.Lookup());
    const ItemInfo* items = LookupService<ItemInfo>(host.Lookup());
    const ObjectInfo* objects = LookupService<ObjectInfo>(host.Lookup());
    const DirectoryInfo* folders = LookupService<DirectoryInfo>(host.Lookup());
    // Stops the test here if a service is missing, since all four pointers are dereferenced below.
    ASSERT_TRUE(info && items && objects && folders);
    EXPECT_STREQ(info->name, "move_x.lws");
    EXPECT_EQ(info->firstFrame, 1);
    const HostItemId cube = items->first(ItemType::Object, 0);
    EXPECT_STREQ(items->name(cube), "simple_cube");
    // Frame 20 at 30 frames per second is the time of a key, so the stored value comes back
    // exactly.
    EXPECT_EQ(Param(*items, cube, ItemParam::Position, 20 / 30.0).x, 2.0691125392913818);
    EXPECT_EQ(objects->fileName(cube), kScenes + "/simple_cube.lwo");
    // The content folder is the one holding the scene file, which is also where the object's file
    // name above was resolved.
    EXPECT_EQ(folders->directory(kContentDirectory), kScenes);
}

TEST_F(SceneThroughHost, AMalformedSceneFileNamesItsLine) {
    std::string error;
    const std::string path = std::string(ZD_SCENE_FIXTURES_DIR) + "/key_short.lws";
    // A refused file yields no scene at all, and the reader's message arrives in error unchanged.
    EXPECT_EQ(LoadSceneFile(path, "", error), nullptr);
    EXPECT_EQ(error, path + ":10: expected 9 numbers, found 8");
}

TEST_F(SceneThroughHost, WithoutAFileTheSceneIsEmptyAndUnsaved) {
    Host host(Options());
    ASSERT_TRUE(host.SetScene(NewUnsavedScene("/content")).empty());
    const SceneInfo* info = LookupService<SceneInfo>(host.Lookup());
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->name, "(unnamed)");
    EXPECT_STREQ(info->fileName, "");
    // The defaults span frames 0 to 60 at 30 frames per second, two seconds in all.
    EXPECT_EQ(info->firstFrame, 0);
    EXPECT_EQ(info->lastFrame, 60);
    EXPECT_EQ(info->framesPerSecond, 30.0);
    // The item service is present even when there are no items to list.
    EXPECT_EQ(LookupService<ItemInfo>(host.Lookup())->first(ItemType::Object, 0), 0);
}
