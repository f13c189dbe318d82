/*
 * Checks the scene model from the outside: how items are numbered, named, found and listed, how
 * parents are set and loops refused, and how keys become local and world motion. Each test builds
 * its own HostScene and works on references returned by the Add methods, so those references must
 * stay good while more items are added. Expected positions are worked by hand; those that pass
 * through a rotation are compared with a tolerance, the others exactly.
 */
#include "host/scene/HostScene.h"

#include <gtest/gtest.h>

namespace {

// Compares each component by itself, so a failure shows which axis is off. The tolerance absorbs
// the rounding of a quarter turn, whose cosine does not come out as exactly zero.
void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(HostScene, ANewSceneIsEmptyAndUnsaved) {
    const HostScene scene;
    EXPECT_EQ(scene.Name(), "(unnamed)");
    EXPECT_EQ(scene.FileName(), "");
    EXPECT_EQ(scene.FirstFrame(), 0);
    EXPECT_EQ(scene.LastFrame(), 60);
    EXPECT_EQ(scene.FramesPerSecond(), 30.0);
    EXPECT_TRUE(scene.Items().empty());
    EXPECT_EQ(scene.First(HostItemType::Object), nullptr);
}

// The scene is named after the last part of the path, extension included, whereas objects drop
// theirs.
TEST(HostScene, FileNameGivesTheSceneItsName) {
    HostScene scene;
    scene.SetFileName("/content/Scenes/shot.lws");
    EXPECT_EQ(scene.Name(), "shot.lws");
    EXPECT_EQ(scene.FileName(), "/content/Scenes/shot.lws");
}

// The top hex digit of an identifier gives the type and the rest counts up from zero within that
// type, so the first light is 0x20000000 although three objects came before it. An object's name
// is its file name without folder or extension, with either kind of slash. Clones are told by that
// name, not by path: two different Box files give "Box" and "Box (2)".
TEST(HostScene, IdentifiersNamesAndClones) {
    HostScene scene;
    const HostItem& box = scene.AddObject("Objects/Box.lwo");
    const HostItem& box2 = scene.AddObject("C:\\Other\\Box.lwo");
    const HostItem& null = scene.AddNullObject("Null");
    const HostItem& light = scene.AddLight("Light");
    const HostItem& light2 = scene.AddLight("Light");
    const HostItem& camera = scene.AddCamera();
    struct Case {
        const HostItem& item;
        uint32_t id;
        HostItemType type;
        const char* name;
        const char* source;
    };
    const Case cases[] = {
        {box, 0x10000000, HostItemType::Object, "Box", "Objects/Box.lwo"},
        {box2, 0x10000001, HostItemType::Object, "Box (2)", "C:\\Other\\Box.lwo"},
        {null, 0x10000002, HostItemType::Object, "Null", "Null"},
        {light, 0x20000000, HostItemType::Light, "Light", ""},
        {light2, 0x20000001, HostItemType::Light, "Light (2)", ""},
        {camera, 0x30000000, HostItemType::Camera, "Camera", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.Id(), c.id);
        EXPECT_EQ(c.item.Type(), c.type);
        EXPECT_EQ(c.item.Name(), c.name);
        EXPECT_EQ(c.item.SourceText(), c.source);
        // Compares addresses: the lookup must give the very item that was added, not an equal
        // copy.
        EXPECT_EQ(scene.FindById(c.id), &c.item);
    }
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(box.IsNull());
    // Three identifiers that belong to no item: zero, the number after the last object, and a type
    // digit that no item here has.
    EXPECT_EQ(scene.FindById(0), nullptr);
    EXPECT_EQ(scene.FindById(0x10000003), nullptr);
    EXPECT_EQ(scene.FindById(0x50000000), nullptr);
}

TEST(HostScene, RenameNumbersClonesAmongEarlierItems) {
    HostScene scene;
    HostItem& first = scene.AddLight("Light");
    HostItem& second = scene.AddLight("Light");
    scene.Rename(first, "Key");
    EXPECT_EQ(first.Name(), "Key");
    // The second light, until now "Light (2)", takes the new name plus a number of its own, since
    // the first already holds "Key".
    scene.Rename(second, "Key");
    EXPECT_EQ(second.Name(), "Key (2)");
    // Renamed, the first two no longer count among the lights named "Light".
    EXPECT_EQ(scene.AddLight("Light").Name(), "Light");
    EXPECT_EQ(scene.AddLight("Light").Name(), "Light (2)");
}

TEST(HostScene, EnumeratesByTypeAndBonesByObject) {
    HostScene scene;
    const HostItem& a = scene.AddObject("a.lwo");
    const HostItem& a1 = scene.AddBone("Root", a);
    const HostItem& light = scene.AddLight("Light");
    const HostItem& a2 = scene.AddBone("Tip", a);
    const HostItem& b = scene.AddObject("b.lwo");
    const HostItem& b1 = scene.AddBone("Root", b);

    EXPECT_EQ(scene.First(HostItemType::Object), &a);
    // Steps over the bones and the light added in between, as Next stays within the item's type.
    EXPECT_EQ(scene.Next(a), &b);
    EXPECT_EQ(scene.Next(b), nullptr);
    EXPECT_EQ(scene.First(HostItemType::Light, &a), &light);  // the owner only matters for bones
    EXPECT_EQ(scene.First(HostItemType::Bone, &a), &a1);
    EXPECT_EQ(scene.Next(a1), &a2);
    // For bones Next also stays within the owner: it ends here although the other object has a
    // bone further on.
    EXPECT_EQ(scene.Next(a2), nullptr);
    EXPECT_EQ(scene.First(HostItemType::Bone, &b), &b1);
    // Without an owner no bones are listed, even though the scene holds three.
    EXPECT_EQ(scene.First(HostItemType::Bone), nullptr);
    EXPECT_EQ(a2.Owner(), &a);
    EXPECT_EQ(a2.Parent(), &a);
    EXPECT_EQ(a2.Name(), "Tip");
    EXPECT_EQ(b1.Name(), "Root");  // bones keep their names
    EXPECT_EQ(a2.Id(), 0x40000001u);
}

TEST(HostScene, ParentingRefusesLoops) {
    HostScene scene;
    HostItem& a = scene.AddNullObject("A");
    HostItem& b = scene.AddNullObject("B");
    HostItem& c = scene.AddNullObject("C");
    EXPECT_TRUE(scene.SetParent(b, &a));
    EXPECT_TRUE(scene.SetParent(c, &b));
    // C is under B and B under A, so putting A under C would close a ring. The refused call leaves
    // A without a parent.
    EXPECT_FALSE(scene.SetParent(a, &c));
    EXPECT_FALSE(scene.SetParent(a, &a));
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(scene.SetParent(c, nullptr));
    EXPECT_EQ(c.Parent(), nullptr);
}

// Links made at once refuse loops as links made one by one do, naming the link that closes
// the first loop, and change nothing then; a later link of a child replaces an earlier one.
TEST(HostScene, ParentingAtOnceRefusesLoopsAndNamesTheLinkThatClosesOne) {
    HostScene scene;
    HostItem& a = scene.AddNullObject("A");
    HostItem& b = scene.AddNullObject("B");
    HostItem& c = scene.AddNullObject("C");
    const HostItem& bone = scene.AddBone("Hip", a);
    struct Case {
        const char* name;
        std::vector<HostScene::ParentLink> links;
        // Index into links of the one expected to be refused, counted from zero.
        size_t closing;  // SIZE_MAX: accepted
    };
    // In the fourth case A goes under B, B is freed, then link 2 puts B under A and closes the
    // loop, so the valid link after it is not reached. In the fifth, A under C would make a ring
    // with the last link, but A has been freed by then, leaving the chain C, B, A. In the last,
    // the bone's parent A comes from the scene and not from the links.
    const Case cases[] = {
        {"a chain", {{&b, &a}, {&c, &b}}, SIZE_MAX},
        {"a chain that comes back round", {{&b, &a}, {&c, &b}, {&a, &c}}, 2},
        {"its own parent", {{&c, &c}}, 0},
        {"a loop closed by the later link of a child", {{&a, &b}, {&b, nullptr}, {&b, &a}, {&c, &a}}, 2},
        {"a later link replaces an earlier one", {{&b, &a}, {&a, &c}, {&a, nullptr}, {&c, &b}}, SIZE_MAX},
        {"a loop through a bone, whose parent is its object", {{&a, &c}, {&c, &bone}}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Accepted cases leave their parents in place, so each case starts by clearing them. This
        // also lets the check after a refusal expect null for all three.
        for (HostItem* item : {&a, &b, &c}) ASSERT_TRUE(scene.SetParent(*item, nullptr));
        size_t closing = SIZE_MAX;
        EXPECT_EQ(scene.SetParents(test.links, closing), test.closing == SIZE_MAX);
        if (test.closing == SIZE_MAX) continue;
        EXPECT_EQ(closing, test.closing);
        for (HostItem* item : {&a, &b, &c}) EXPECT_EQ(item->Parent(), nullptr);
    }
}

// A key's shape governs the span that ends at it, so the linear key at 1 s makes the first second
// straight: halfway to (2, 4, 6) is (1, 2, 3). A single key holds at all times, and without keys
// rotation is zero and scale one.
TEST(HostScene, BuiltKeysAnimateTheItem) {
    HostScene scene;
    HostItem& item = scene.AddNullObject("Mover");
    item.SetPositionKey(0.0, {0, 0, 0});
    item.SetPositionKey(1.0, {2, 4, 6}, SpanShape::Linear);
    item.SetScaleKey(0.0, {1, 2, 3});
    EXPECT_EQ(item.Position(0.5), (Vec3{1, 2, 3}));
    EXPECT_EQ(item.Scale(7.0), (Vec3{1, 2, 3}));
    EXPECT_EQ(item.Rotation(0.5), (Vec3{0, 0, 0}));
    EXPECT_EQ(scene.AddNullObject("Still").Scale(0.0), (Vec3{1, 1, 1}));
}

// A parent at (10, 0, 0), turned 90 degrees in heading (which takes +z to +x and +x to -z)
// and scaled by 2. Its child sits at (0, 0, 1) in the parent's space: (0, 0, 2) scaled,
// (2, 0, 0) turned, (12, 0, 0) placed. The child's axes are the parent's.
TEST(HostScene, WorldMotionGoesThroughParents) {
    HostScene scene;
    HostItem& parent = scene.AddNullObject("Parent");
    HostItem& child = scene.AddNullObject("Child");
    parent.SetPositionKey(0.0, {10, 0, 0});
    parent.SetRotationKey(0.0, {kPi / 2, 0, 0});
    parent.SetScaleKey(0.0, {2, 2, 2});
    child.SetPositionKey(0.0, {0, 0, 1});
    ASSERT_TRUE(scene.SetParent(child, &parent));

    ExpectNear(child.WorldPosition(0.0), {12, 0, 0});
    const HostAxes axes = child.WorldAxes(0.0);
    // The axes carry the parent's scale, so their length is 2 and not 1: +x turns to -z and is
    // doubled.
    ExpectNear(axes.right, {0, 0, -2});
    ExpectNear(axes.up, {0, 2, 0});
    ExpectNear(axes.forward, {2, 0, 0});
    // The child has no pivot set, so its origin and its world position coincide.
    ExpectNear(child.WorldMatrix(0.0).TransformPoint({0, 0, 0}), {12, 0, 0});
    ExpectNear(parent.WorldPosition(0.0), {10, 0, 0});
}

// The item turns about its pivot (1, 0, 0), which its position puts at (5, 0, 0): the pivot
// stays there and the item's origin, one unit along -x from the pivot, turns to +z.
TEST(HostScene, ItemsTurnAboutTheirPivot) {
    HostScene scene;
    HostItem& item = scene.AddObject("door.lwo");
    item.SetPivot({1, 0, 0});
    item.SetPositionKey(0.0, {5, 0, 0});
    item.SetRotationKey(0.0, {kPi / 2, 0, 0});
    EXPECT_EQ(item.Pivot(0.0), (Vec3{1, 0, 0}));
    // WorldPosition gives the place of the pivot. To find where the item's own origin lands, a
    // point has to go through WorldMatrix, as below.
    ExpectNear(item.WorldPosition(0.0), {5, 0, 0});
    ExpectNear(item.WorldMatrix(0.0).TransformPoint({1, 0, 0}), {5, 0, 0});
    ExpectNear(item.WorldMatrix(0.0).TransformPoint({0, 0, 0}), {5, 0, 1});
}

// A bone follows its object: the object moves from x = 0 to x = 4 over two seconds.
TEST(HostScene, BonesMoveWithTheirObject) {
    HostScene scene;
    HostItem& object = scene.AddObject("figure.lwo");
    HostItem& bone = scene.AddBone("Arm", object);
    object.SetPositionKey(0.0, {0, 0, 0});
    object.SetPositionKey(2.0, {4, 0, 0}, SpanShape::Linear);
    bone.SetPositionKey(0.0, {0, 1, 0});
    // Halfway through the two seconds the object is at x = 2, and the bone's own offset of 1 in y
    // is added unturned. No SetParent call is needed, since AddBone makes the object the bone's
    // parent.
    ExpectNear(bone.WorldPosition(1.0), {2, 1, 0});
}
