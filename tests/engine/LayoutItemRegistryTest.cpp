#include "engine/LayoutItemRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/LayoutItemChannelSource.h"
#include "engine/Parameter.h"
#include "host/scene/SceneFileReader.h"
#include "tests/engine/HostSceneFixtures.h"

namespace {

// Forwards "LW Item Info" to the stand-in's table and records every parameter call, so that
// a test sees how often and for which times the registry asks the host. It can also make
// the host answer null for one item's name, as for an item deleted from the scene.
class RecordingItemInfo {
public:
    struct Call {
        HostItemId id;
        ItemParam code;
        double time;
        bool operator==(const Call&) const = default;
    };

    explicit RecordingItemInfo(const ItemInfo* target) {
        target_ = target;
        calls_.clear();
        nameless_ = 0;
    }
    ~RecordingItemInfo() { target_ = nullptr; }
    RecordingItemInfo(const RecordingItemInfo&) = delete;
    RecordingItemInfo& operator=(const RecordingItemInfo&) = delete;

    const ItemInfo* Table() const { return &kTable; }
    std::vector<Call>& Calls() { return calls_; }
    void MakeNameless(HostItemId id) { nameless_ = id; }

private:
    static HostItemId First(ItemType type, HostItemId parent) { return target_->first(type, parent); }
    static HostItemId Next(HostItemId item) { return target_->next(item); }
    static const char* Name(HostItemId item) { return item == nameless_ ? nullptr : target_->name(item); }
    static void Param(HostItemId item, ItemParam code, double time, double out[3]) {
        calls_.push_back({item, code, time});
        target_->param(item, code, time, out);
    }

    static inline const ItemInfo* target_ = nullptr;
    static inline std::vector<Call> calls_;
    static inline HostItemId nameless_ = 0;
    static constexpr ItemInfo kTable{First, Next, Name, Param};
};

// A still object placed, turned, scaled and pivoted; one moving along x at 2 units per
// second; one spinning about y at pi radians per second, and one spinning so while pitched
// down by 0.5; one scaled unevenly; an object with a bone; and lights
// and cameras whose names compete with the objects'.
HostScene BuiltScene() {
    HostScene scene;
    HostItem& cube = scene.AddNullObject("Cube");
    cube.SetPositionKey(0.0, {1, 2, 3});
    cube.SetRotationKey(0.0, {kPi / 2, 0, 0});
    cube.SetScaleKey(0.0, {2, 2, 2});
    cube.SetPivot({0, 1, 0});
    HostItem& mover = scene.AddNullObject("Mover");
    mover.SetPositionKey(0.0, {0, 0, 0});
    mover.SetPositionKey(10.0, {20, 0, 0}, SpanShape::Linear);
    HostItem& spinner = scene.AddNullObject("Spinner");
    spinner.SetRotationKey(0.0, {0, 0, 0});
    spinner.SetRotationKey(10.0, {10 * kPi, 0, 0}, SpanShape::Linear);
    HostItem& tilted = scene.AddNullObject("Tilted");
    tilted.SetRotationKey(0.0, {0, 0.5, 0});
    tilted.SetRotationKey(10.0, {10 * kPi, 0.5, 0}, SpanShape::Linear);
    scene.AddNullObject("Stretched").SetScaleKey(0.0, {1, 2, 3});
    HostItem& arm = scene.AddNullObject("Arm");
    scene.AddBone("Elbow", arm);
    scene.AddNullObject("KEY");
    scene.AddLight("Key");
    scene.AddLight("Spot");
    scene.AddCamera("Spot");
    return scene;
}

// The stand-in host with the built scene; the registry reaches its "LW Item Info" through
// the global lookup, as the project document does, via the recording table.
class LayoutItemRegistryTest : public HostedSceneTest {
protected:
    LayoutItemRegistryTest() : HostedSceneTest(BuiltScene()) {
        recorder = std::make_unique<RecordingItemInfo>(HostItemInfo());
        registry.SetItemInfo(recorder->Table());
    }

    HostItemId IdOf(const char* name, HostItemType type = HostItemType::Object) const {
        for (const auto& item : scene->Items())
            if (item->Name() == name && item->Type() == type) return static_cast<HostItemId>(item->Id());
        return 0;
    }
    const HostItem& HostItemNamed(const char* name) const { return *scene->FindById(IdOf(name)); }

    std::unique_ptr<RecordingItemInfo> recorder;
};

void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(LayoutItemRegistryTest, AcquireByNameSharesItemsOfOneExactName) {
    LayoutItem* first = registry.AcquireByName("Cube");
    LayoutItem* again = registry.AcquireByName("Cube");
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->RefCount(), 2);
    EXPECT_EQ(first->id, IdOf("Cube"));

    LayoutItem* otherCase = registry.AcquireByName("CUBE");
    EXPECT_NE(otherCase, first);
    EXPECT_EQ(otherCase->id, first->id);
    EXPECT_EQ(registry.Count(), 2);
}

TEST_F(LayoutItemRegistryTest, ResolvesObjectsFirstThenNoneThenCamerasLightsAndBones) {
    struct Case {
        const char* name;
        HostItemId expected;
    };
    const Case cases[] = {
        {"key", IdOf("KEY")},                           // the object, before the light "Key"
        {"spot", IdOf("Spot", HostItemType::Camera)},  // the camera, before the light
        {"Elbow", IdOf("Elbow", HostItemType::Bone)},
        {"(NONE)", 0},
        {"Nowhere", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registry.AcquireByName(c.name)->id, c.expected);
    }

    // An object of that name, added later, is found when the project is re-resolved, and
    // "(none)" then names it too.
    const HostItemId none = static_cast<HostItemId>(scene->AddNullObject("(None)").Id());
    const HostItemId nowhere = static_cast<HostItemId>(scene->AddLight("Nowhere").Id());
    registry.ResolveAll();
    EXPECT_EQ(registry.FindByName("(NONE)")->id, none);
    EXPECT_EQ(registry.FindByName("Nowhere")->id, nowhere);
}

TEST_F(LayoutItemRegistryTest, AcquireByIdNamesItemsAsTheHostDoes) {
    LayoutItem* spinner = registry.AcquireById(IdOf("Spinner"));
    EXPECT_EQ(spinner->name, "Spinner");
    EXPECT_EQ(registry.AcquireById(IdOf("Spinner")), spinner);
    EXPECT_EQ(spinner->RefCount(), 2);
    EXPECT_EQ(registry.AcquireById(0x1000fff0)->name, "(unknown item)");
    EXPECT_EQ(registry.AcquireById(0), nullptr);

    registry.Release(spinner);
    registry.Release(spinner);
    EXPECT_EQ(registry.FindById(IdOf("Spinner")), nullptr);
    LayoutItem* renewed = registry.AcquireById(IdOf("Spinner"));
    EXPECT_EQ(renewed->RefCount(), 1);
    EXPECT_EQ(registry.Count(), 2);
}

// Unresolved items all have identifier 0: releasing one must not touch another.
TEST_F(LayoutItemRegistryTest, ReleaseCountsDownTheItemItselfNotTheFirstWithItsId) {
    LayoutItem* ghostA = registry.AcquireByName("Ghost A");
    LayoutItem* ghostB = registry.AcquireByName("Ghost B");
    ASSERT_EQ(ghostA->id, 0);
    ASSERT_EQ(ghostB->id, 0);
    registry.Release(ghostB);
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.FindByName("Ghost A"), ghostA);
    EXPECT_EQ(ghostA->RefCount(), 1);
    registry.Release(nullptr);
    EXPECT_EQ(registry.Count(), 1);
}

// The host names no deleted item: such a name is passed over, never read.
TEST_F(LayoutItemRegistryTest, NamesTheHostNoLongerGivesAreNeverRead) {
    LayoutItem* mover = registry.AcquireById(IdOf("Mover"));
    LayoutItem* arm = registry.AcquireById(IdOf("Arm"));
    scene->Rename(*scene->FindById(IdOf("Arm")), "Leg");
    recorder->MakeNameless(IdOf("Mover"));
    registry.RefreshNames();
    EXPECT_EQ(mover->name, "Mover");
    EXPECT_EQ(arm->name, "Leg");

    EXPECT_EQ(registry.AcquireByName("Spinner")->id, IdOf("Spinner"));  // the walk passes the nameless item
    EXPECT_EQ(registry.AcquireByName("mover")->id, 0);
    EXPECT_EQ(registry.AcquireById(IdOf("Mover")), mover);
    const HostItemId cube = IdOf("Cube");
    recorder->MakeNameless(cube);
    EXPECT_EQ(registry.AcquireById(cube)->name, "(unknown item)");
}

TEST_F(LayoutItemRegistryTest, SampleAsksTheHostSixteenTimesAndOnlyWhenTheTimeChanges) {
    LayoutItem* mover = registry.AcquireByName("Mover");
    const HostItemId id = mover->id;
    const double t = 1.5, h = 1.0 / 60.0;
    mover->Sample(t);
    using Call = RecordingItemInfo::Call;
    EXPECT_EQ(recorder->Calls(), (std::vector<Call>{
                                     {id, ItemParam::Position, t},
                                     {id, ItemParam::Pivot, t},
                                     {id, ItemParam::Scaling, t},
                                     {id, ItemParam::WorldPosition, t},
                                     {id, ItemParam::Rotation, t},
                                     {id, ItemParam::RightAxis, t},
                                     {id, ItemParam::UpAxis, t},
                                     {id, ItemParam::ForwardAxis, t},
                                     {id, ItemParam::WorldPosition, t - h},
                                     {id, ItemParam::WorldPosition, t + h},
                                     {id, ItemParam::RightAxis, t - h},
                                     {id, ItemParam::UpAxis, t - h},
                                     {id, ItemParam::ForwardAxis, t - h},
                                     {id, ItemParam::RightAxis, t + h},
                                     {id, ItemParam::UpAxis, t + h},
                                     {id, ItemParam::ForwardAxis, t + h},
                                 }));
    mover->Sample(t);
    EXPECT_EQ(recorder->Calls().size(), 16u);
    EXPECT_EQ(mover->sampleTime, t);

    mover->Sample(0.0);
    mover->Sample(0.0);
    EXPECT_EQ(recorder->Calls().size(), 48u);

    // An item the host does not have is never sampled and keeps its initial motion.
    LayoutItem* ghost = registry.AcquireByName("Ghost");
    ghost->Sample(2.0);
    EXPECT_EQ(recorder->Calls().size(), 48u);
    EXPECT_EQ(ghost->scale, (Vec3{1, 1, 1}));
}

TEST_F(LayoutItemRegistryTest, SampleAllSamplesEveryItemInListOrder) {
    const HostItemId spinner = registry.AcquireByName("Spinner")->id;
    registry.AcquireByName("Ghost");
    const HostItemId cube = registry.AcquireByName("Cube")->id;
    registry.SampleAll(0.5);
    ASSERT_EQ(recorder->Calls().size(), 32u);
    EXPECT_EQ(recorder->Calls()[0].id, spinner);
    EXPECT_EQ(recorder->Calls()[16].id, cube);
}

TEST_F(LayoutItemRegistryTest, AStillItemIsPlacedAsTheHostPlacesIt) {
    LayoutItem* cube = registry.AcquireByName("Cube");
    cube->Sample(2.0);
    ExpectNear(cube->position, {1, 2, 3});
    ExpectNear(cube->pivot, {0, 1, 0});
    ExpectNear(cube->rotation, {kPi / 2, 0, 0});
    ExpectNear(cube->scale, {2, 2, 2});
    ExpectNear(cube->worldScale, {2, 2, 2});
    ExpectNear(cube->worldRotation, {kPi / 2, 0, 0});
    // The host places the pivot at (1, 2, 3); the origin lies one unit below it, scaled by 2.
    ExpectNear(cube->worldPosition, {1, 0, 3});
    const Matrix4 expected = HostItemNamed("Cube").WorldMatrix(2.0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(cube->worldMatrix.m[r][c], expected.m[r][c], 1e-9) << r << c;
    ExpectNear(cube->worldVelocity, {0, 0, 0});
    ExpectNear(cube->worldAngularVelocity, {0, 0, 0});

    LayoutItem* stretched = registry.AcquireByName("Stretched");
    stretched->Sample(2.0);
    ExpectNear(stretched->worldScale, {1, 2, 3});  // along right, up and forward
}

TEST_F(LayoutItemRegistryTest, AMovingItemHasItsVelocity) {
    LayoutItem* mover = registry.AcquireByName("Mover");
    for (double t : {0.5, 2.25, 7.0}) {
        SCOPED_TRACE(t);
        mover->Sample(t);
        ExpectNear(mover->worldPosition, {2 * t, 0, 0});
        ExpectNear(mover->worldVelocity, {2, 0, 0});
        ExpectNear(mover->worldAngularVelocity, {0, 0, 0});
    }
}

// A steady spin w about y over t - h .. t + h is a turn of 2 w h, whose quaternion has the
// vector part sin(w h) along y: the angular velocity is sin(pi h) / h in size, the same at
// every time, also where a quaternion of the orientation changes sign. The heading turns
// about the world's y whatever the pitch under it.
TEST_F(LayoutItemRegistryTest, ASpinningItemHasItsAngularVelocity) {
    LayoutItem* spinner = registry.AcquireByName("Spinner");
    LayoutItem* tilted = registry.AcquireByName("Tilted");
    for (double fps : {30.0, 25.0}) {
        registry.SetFramesPerSecond(fps);
        const double h = 0.5 / fps;
        for (double t : {0.25, 0.9, 1.0, 1.5, 2.75, 6.0}) {
            SCOPED_TRACE(::testing::Message() << fps << " fps at " << t);
            spinner->Sample(t);
            ExpectNear(spinner->worldAngularVelocity, {0, std::sin(kPi * h) / h, 0});
            ExpectNear(spinner->worldVelocity, {0, 0, 0});
            tilted->Sample(t);
            ExpectNear(tilted->worldAngularVelocity, {0, std::sin(kPi * h) / h, 0});
        }
    }
    registry.SetFramesPerSecond(0.0);  // ignored
    EXPECT_EQ(registry.HalfFrame(), 0.02);
}

TEST_F(LayoutItemRegistryTest, LinkedParametersReadTheChannelsOfTheirItem) {
    Parameter worldX(0.0, -100.0, 100.0);
    worldX.SetKind(ParameterKind::LayoutItem);
    worldX.LayoutItemSource()->AdoptItem(registry.AcquireByName("Mover"));
    worldX.LayoutItemSource()->channel = 19;
    Parameter speed(worldX);
    speed.LayoutItemSource()->channel = 9;
    EXPECT_DOUBLE_EQ(worldX.Evaluate(2.5), 5.0);
    EXPECT_NEAR(speed.Evaluate(2.5), 2.0, 1e-9);
    EXPECT_EQ(recorder->Calls().size(), 16u);  // one sample serves both

    LayoutItem* cube = registry.AcquireByName("Cube");
    cube->Sample(1.0);
    const struct {
        int32_t channel;
        double value;
    } channels[] = {{0, 1}, {1, 1}, {2, 3}, {3, kPi / 2}, {6, 2}, {15, std::sqrt(0.5)}, {17, std::sqrt(0.5)},
                    {20, 0}, {22, kPi / 2}, {27, 2}, {29, 1}, {31, 0}, {-1, 0}};
    for (const auto& c : channels) EXPECT_NEAR(LayoutItemChannelValue(*cube, c.channel), c.value, 1e-9) << c.channel;
    registry.Release(cube);
}

// The shared scene files, read by the stand-in: every object resolves by name, and its
// sampled world position and velocity follow the host's motion of it.
TEST(LayoutItemRegistrySceneFiles, SampledMotionFollowsTheScene) {
    const std::filesystem::path folder = std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave" / "scenes";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no shared scenes at " << folder;
    int scenes = 0;
    bool anyMoved = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".lws") continue;
        SCOPED_TRACE(entry.path().filename().string());
        HostScene read;
        ASSERT_TRUE(SceneFileReader::ReadFile(entry.path().string(), read).Ok());
        SceneServices services(std::move(read), folder.string());
        LayoutItemRegistry registry;
        registry.SetItemInfo(services.Items());
        registry.SetFramesPerSecond(services.Info()->framesPerSecond);
        const double h = registry.HalfFrame();
        for (const HostItem* object = services.Scene().First(HostItemType::Object); object;
             object = services.Scene().Next(*object)) {
            LayoutItem* item = registry.AcquireByName(object->Name().c_str());
            ASSERT_EQ(item->id, static_cast<HostItemId>(object->Id()));
            for (int frame = 0; frame <= 60; frame += 7) {
                const double t = frame / services.Info()->framesPerSecond;
                item->Sample(t);
                ExpectNear(item->worldPosition, object->WorldMatrix(t).TransformPoint({}));
                ExpectNear(item->worldVelocity, (object->WorldPosition(t + h) - object->WorldPosition(t - h)) / (2 * h));
                anyMoved = anyMoved || item->worldVelocity.Length() > 0.1;
            }
            registry.Release(item);
        }
        EXPECT_EQ(registry.Count(), 0);
        ++scenes;
    }
    EXPECT_GT(scenes, 0);
    EXPECT_TRUE(anyMoved);
}
