#include "host/scene/SceneFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string kScenes = std::string(ZD_TESTDATA_DIR) + "/lightwave/scenes";

#define REQUIRE_SHARED_SCENES() \
    if (!std::filesystem::is_directory(kScenes)) GTEST_SKIP() << kScenes << " is absent"

HostScene LoadShared(const std::string& name) {
    HostScene scene;
    const SceneReadResult result = SceneFileReader::ReadFile(kScenes + "/" + name, scene);
    EXPECT_TRUE(result.Ok()) << result.message;
    return scene;
}

HostScene LoadText(const std::string& text) {
    HostScene scene;
    const SceneReadResult result = SceneFileReader::ReadText(text, "test.lws", scene);
    EXPECT_TRUE(result.Ok()) << result.message;
    return scene;
}

const HostItem& FirstObject(const HostScene& scene) {
    const HostItem* object = scene.First(HostItemType::Object);
    EXPECT_NE(object, nullptr);
    return *object;
}

double X(const HostScene& scene, double t) { return FirstObject(scene).Position(t).x; }
double Z(const HostScene& scene, double t) { return FirstObject(scene).Position(t).z; }

// The cubic Hermite curve in power form, independent of the code's basis functions.
double Hermite(double p0, double p1, double out, double in, double u) {
    const double a = 2 * p0 - 2 * p1 + out + in;
    const double b = -3 * p0 + 3 * p1 - 2 * out - in;
    return ((a * u + b) * u + out) * u + p0;
}

double Bezier(double p0, double p1, double p2, double p3, double u) {
    const double v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// Every shipped scene moves one object with a light and a camera; each key read back at its
// own time gives the key's value.
TEST(SceneFileReaderShared, EveryShippedSceneLoadsAndHoldsItsKeys) {
    REQUIRE_SHARED_SCENES();
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kScenes)) {
        if (entry.path().extension() != ".lws") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++scenes;
        const HostScene scene = LoadShared(entry.path().filename().string());
        ASSERT_EQ(scene.Items().size(), 3u);
        EXPECT_EQ(FirstObject(scene).Name(), "simple_cube");
        EXPECT_EQ(scene.FramesPerSecond(), 30.0);
        for (const auto& item : scene.Items())
            for (int c = 0; c < kMotionChannelCount; ++c) {
                const HostEnvelope& channel = item->Channel(static_cast<MotionChannel>(c));
                for (const HostKey& key : channel.Keys()) EXPECT_EQ(channel.Evaluate(key.time), key.value);
            }
    }
    EXPECT_EQ(scenes, 12);
}

TEST(SceneFileReaderShared, MoveXItemsAndTheirKeyedMotion) {
    REQUIRE_SHARED_SCENES();
    const HostScene scene = LoadShared("move_x.lws");
    EXPECT_EQ(scene.Name(), "move_x.lws");
    EXPECT_EQ(scene.FileName(), kScenes + "/move_x.lws");
    EXPECT_EQ(scene.FirstFrame(), 1);
    EXPECT_EQ(scene.LastFrame(), 60);

    const HostItem& cube = *scene.Items()[0];
    EXPECT_EQ(cube.Id(), 0x10000000u);
    EXPECT_EQ(cube.SourceText(), "simple_cube.lwo");
    EXPECT_EQ(cube.Parent(), nullptr);
    EXPECT_EQ(cube.Position(0.0), (Vec3{0, -0.040000002831220627, 0}));
    EXPECT_EQ(cube.Position(20 / 30.0).x, 2.0691125392913818);
    EXPECT_EQ(cube.Position(40 / 30.0).x, -2.3748657703399658);
    EXPECT_EQ(cube.Scale(0.5), (Vec3{0.97975808382034302, 0.88587331771850586, 0.95491594076156616}));

    const HostItem& light = *scene.Items()[1];
    EXPECT_EQ(light.Type(), HostItemType::Light);
    EXPECT_EQ(light.Name(), "Light");
    EXPECT_EQ(light.Position(0.0), (Vec3{-2, 2, -2}));
    EXPECT_EQ(light.Rotation(0.0), (Vec3{0.78539813999999997, 0.61086521999999999, 0}));
    ASSERT_EQ(light.PluginBlocks().size(), 1u);
    EXPECT_EQ(light.PluginBlocks()[0].serverClass, "LightHandler");
    EXPECT_EQ(light.PluginBlocks()[0].serverName, "DistantLight");
    EXPECT_TRUE(light.PluginBlocks()[0].lines.empty());

    const HostItem& camera = *scene.Items()[2];
    EXPECT_EQ(camera.Name(), "Camera");
    EXPECT_EQ(camera.Position(1.0), (Vec3{-0.10000002384185791, 0.94999998807907104, -6.384000301361084}));
    EXPECT_EQ(camera.PluginBlocks()[0].serverName, "Perspective");
}

// Keys 0, v1 and v2 at 0, 2/3 and 4/3 seconds with zero tension, continuity and bias: the end
// keys' tangents are their chords, the middle key's is half of v2 - v0 on both sides.
TEST(SceneFileReaderShared, MoveXBetweenKeysFollowsTheSpline) {
    REQUIRE_SHARED_SCENES();
    const HostScene scene = LoadShared("move_x.lws");
    const double v1 = 2.0691125392913818;
    const double v2 = -2.3748657703399658;
    const double middle = 0.5 * (v2 - 0.0);
    EXPECT_NEAR(X(scene, 10 / 30.0), Hermite(0.0, v1, v1, middle, 0.5), 1e-12);
    EXPECT_NEAR(X(scene, 30 / 30.0), Hermite(v1, v2, middle, v2 - v1, 0.5), 1e-12);
    EXPECT_NEAR(X(scene, 25 / 30.0), Hermite(v1, v2, middle, v2 - v1, 0.25), 1e-12);
    EXPECT_EQ(X(scene, -1.0), 0.0);  // constant before the first key
    EXPECT_EQ(X(scene, 3.0), v2);    // and after the last
}

// The same motion saved in the older forms: version 2 lists each channel's keys with
// rotations in degrees and times rounded to seven digits; version 3 writes envelopes.
TEST(SceneFileReaderShared, OlderFormsGiveTheSameMotion) {
    REQUIRE_SHARED_SCENES();
    const HostScene current = LoadShared("move_x.lws");
    for (const char* name : {"move_x_oldformat_56.lws", "move_x_oldformat_6.lws"}) {
        SCOPED_TRACE(name);
        const HostScene older = LoadShared(name);
        for (int frame = -10; frame <= 70; frame += 5) {
            SCOPED_TRACE(frame);
            ExpectNear(FirstObject(older).Position(frame / 30.0), FirstObject(current).Position(frame / 30.0), 1e-5);
            ExpectNear(older.Items()[1]->Rotation(frame / 30.0), current.Items()[1]->Rotation(frame / 30.0), 1e-6);
        }
    }
}

// Keys at 0, 2/3 and 2 seconds; halfway through a linear span lies halfway between its keys.
TEST(SceneFileReaderShared, LinearSpansMeetTheirMidpoints) {
    REQUIRE_SHARED_SCENES();
    const HostScene scene = LoadShared("move_xz_linear.lws");
    const double t1 = 0.66666666666666663;
    EXPECT_EQ(X(scene, t1 / 2), 1.924918483918713 / 2);
    EXPECT_DOUBLE_EQ(X(scene, (t1 + 2) / 2), (1.924918483918713 + -0.52300345897674561) / 2);
    EXPECT_EQ(Z(scene, 1.3333333333333333 / 2), -2.6561167240142822 / 2);
}

TEST(SceneFileReaderShared, SteppedSpansHoldUntilTheNextKey) {
    REQUIRE_SHARED_SCENES();
    const HostScene scene = LoadShared("move_xz_stepped.lws");
    EXPECT_EQ(X(scene, 0.6), 0.0);
    EXPECT_EQ(X(scene, 0.66666666666666663), 1.924918483918713);
    EXPECT_EQ(X(scene, 1.9), 1.924918483918713);
    EXPECT_EQ(X(scene, 2.0), -0.52300345897674561);
}

// Each span of the Bezier scene is a cubic in (time, value) through the keys and their
// handles: the time of the curve at a parameter u gives back the curve's value at u.
TEST(SceneFileReaderShared, BezierSpansFollowTheKeysHandles) {
    REQUIRE_SHARED_SCENES();
    const HostScene scene = LoadShared("move_xz_bezier.lws");
    const double t1 = 0.66666666666666663;
    const double v1 = 1.924918483918713;
    const double v2 = -0.52300345897674561;
    for (double u : {0.25, 0.5, 0.8}) {
        SCOPED_TRACE(u);
        const double first = Bezier(0.0, 0.22222, t1 - 0.22222, t1, u);
        EXPECT_NEAR(X(scene, first), Bezier(0.0, 0.64163307824462457, v1 + 0.012913536517090266, v1, u), 1e-12);
        const double second = Bezier(t1, t1 + 0.44444, 2.0 - 0.44444, 2.0, u);
        EXPECT_NEAR(X(scene, second), Bezier(v1, v1 - 0.10330829213672213, v2 + 0.81596582122534322, v2, u), 1e-12);
    }
}

TEST(SceneFileReaderShared, SplineSceneBetweenKeys) {
    REQUIRE_SHARED_SCENES();
    const HostScene scene = LoadShared("move_xz_spline.lws");
    const double v1 = 2.0153336524963379;
    const double v2 = -0.52300345897674561;
    const double t1 = 0.66666666666666663;
    // The middle key's tangent v2 - v0, shared out by the spans' lengths: t1 / 2 and (2 - t1) / 2.
    EXPECT_NEAR(X(scene, t1 / 2), Hermite(0.0, v1, v1, v2 * t1 / 2.0, 0.5), 1e-12);
    EXPECT_NEAR(X(scene, (t1 + 2) / 2), Hermite(v1, v2, v2 * (2 - t1) / 2.0, v2 - v1, 0.5), 1e-12);
}

// Keys 0, v1 and v2 at 0, 2/3 and 1.3 seconds; each file sets a different behaviour after
// the last key. Two seconds is one cycle of 1.3 seconds and 0.7 seconds more.
TEST(SceneFileReaderShared, BehavioursAfterTheLastKey) {
    REQUIRE_SHARED_SCENES();
    const double v1 = 2.1381859973436792;
    const double v2 = -1.6381832361221313;
    const double inside = X(LoadShared("move_x_post_constant.lws"), 2.0 - 1.3);
    EXPECT_EQ(X(LoadShared("move_x_post_reset.lws"), 2.0), 0.0);
    EXPECT_EQ(X(LoadShared("move_x_post_constant.lws"), 2.0), v2);
    EXPECT_NEAR(X(LoadShared("move_x_post_repeat.lws"), 2.0), inside, 1e-12);
    EXPECT_NEAR(X(LoadShared("move_x_post_offset_repeat.lws"), 2.0), inside + (v2 - 0.0), 1e-12);
    // The last key's tangent is its chord, continued at that slope.
    const double slope = (v2 - v1) / (1.3 - 0.66666666666666663);
    EXPECT_NEAR(X(LoadShared("move_x_post_linear.lws"), 2.0), v2 + slope * 0.7, 1e-12);
    EXPECT_EQ(X(LoadShared("move_x_post_linear.lws"), -1.0), 0.0);  // constant before
}

// Version 1: whole keys with frame numbers and degrees, a linear flag and EndBehavior; the
// camera's block starts with its motion.
TEST(SceneFileReader, FirstVersionMotion) {
    const HostScene scene = LoadText(
        "LWSC\n1\n\nFirstFrame 1\nLastFrame 30\nFramesPerSecond 25\n\n"
        "LoadObject Objects/Ball.lwo\nObjectMotion (unnamed)\n  9\n  2\n"
        "  0 0 0 90 0 0 1 1 1\n  0 0 0 0 0\n"
        "  10 0 0 180 0 0 2 2 2\n  50 1 0 0 0\n"
        "EndBehavior 2\n"
        "AddLight\nLightName Sun\nLightMotion (unnamed)\n  9\n  1\n  0 5 0 0 45 0 1 1 1\n  0 0 0 0 0\n"
        "EndBehavior 1\nParentObject 1\n"
        "ShowCamera 1 -1\nCameraMotion (unnamed)\n  6\n  1\n  0 1 -5 0 0 0\n  0 0 0 0 0\n");
    EXPECT_EQ(scene.FirstFrame(), 1);
    EXPECT_EQ(scene.LastFrame(), 30);
    EXPECT_EQ(scene.FramesPerSecond(), 25.0);
    const HostItem& ball = *scene.Items()[0];
    EXPECT_EQ(ball.Name(), "Ball");
    EXPECT_DOUBLE_EQ(ball.Rotation(0.0).x, kPi / 2);
    EXPECT_EQ(ball.Position(1.0).x, 5.0);  // frame 25, halfway along the linear span to frame 50
    EXPECT_EQ(ball.Position(2.0), (Vec3{10, 0, 0}));
    EXPECT_EQ(ball.Position(3.0).x, 5.0);  // repeats after the last key
    EXPECT_EQ(ball.Scale(2.0), (Vec3{2, 2, 2}));
    const HostItem& sun = *scene.Items()[1];
    EXPECT_EQ(sun.Name(), "Sun");
    EXPECT_EQ(sun.Parent(), &ball);
    EXPECT_DOUBLE_EQ(sun.Rotation(0.0).y, kPi / 4);
    // The one camera of these files has no AddCamera line.
    const HostItem& camera = *scene.Items()[2];
    EXPECT_EQ(camera.Name(), "Camera");
    EXPECT_EQ(camera.Position(4.0), (Vec3{0, 1, -5}));
    EXPECT_EQ(camera.Scale(4.0), (Vec3{1, 1, 1}));
}

TEST(SceneFileReader, ItemsParentsPluginsAndImages) {
    const HostScene scene = LoadText(
        "LWSC\n5\n\nFirstFrame 0\nLastFrame 90\nFramesPerSecond 24\n\n"
        "LoadObjectLayer 1 10000000 Objects/Robot.lwo\nParentItem 30000000\nPivotPosition 0 1 0\n"
        "Plugin ItemMotionHandler 1 Zandrel\nZandrlEnd\nEndPlugin\n"
        "Plugin DisplacementHandler 1 Zandrel\n  Options 3\nZandrlEnd\nEndPlugin\n\n"
        "AddBone 40000000\nBoneName Hip\nAddBone 40010000\nBoneName Knee\nParentItem 40000000\n\n"
        "LoadObjectLayer 2 10000001 Objects/Robot.lwo\nAddNullObject 10000002 Target Null\n"
        "Plugin MasterHandler 1 SceneWatcher\nEndPlugin\n\n"
        "AddLight 20000000\nLightName Key\nAddCamera 30000000\nCameraName Main\nLoadImage Images/sky.png\n");
    ASSERT_EQ(scene.Items().size(), 7u);
    const HostItem& robot = *scene.Items()[0];
    const HostItem& hip = *scene.Items()[1];
    const HostItem& knee = *scene.Items()[2];
    const HostItem& camera = *scene.Items()[6];
    EXPECT_EQ(scene.Items()[3]->Name(), "Robot (2)");
    EXPECT_EQ(scene.Items()[4]->Name(), "Target Null");
    EXPECT_TRUE(scene.Items()[4]->IsNull());
    EXPECT_EQ(scene.Items()[5]->Name(), "Key");
    EXPECT_EQ(camera.Name(), "Main");
    EXPECT_EQ(robot.Parent(), &camera);  // a parent later in the file
    EXPECT_EQ(hip.Parent(), &robot);
    EXPECT_EQ(knee.Parent(), &hip);
    EXPECT_EQ(knee.Owner(), &robot);
    EXPECT_EQ(robot.Pivot(5.0), (Vec3{0, 1, 0}));

    ASSERT_EQ(robot.PluginBlocks().size(), 2u);
    EXPECT_EQ(robot.PluginBlocks()[0].serverClass, "ItemMotionHandler");
    EXPECT_EQ(robot.PluginBlocks()[0].serverName, "Zandrel");
    EXPECT_EQ(robot.PluginBlocks()[0].lines, (std::vector<std::string>{"ZandrlEnd"}));
    EXPECT_EQ(robot.PluginBlocks()[1].lines, (std::vector<std::string>{"  Options 3", "ZandrlEnd"}));
    ASSERT_EQ(scene.PluginBlocks().size(), 1u);
    EXPECT_EQ(scene.PluginBlocks()[0].serverName, "SceneWatcher");
    EXPECT_TRUE(scene.Items()[4]->PluginBlocks().empty());
    EXPECT_EQ(scene.Images(), (std::vector<std::string>{"Images/sky.png"}));
    EXPECT_EQ(scene.FramesPerSecond(), 24.0);
    EXPECT_EQ(scene.LastFrame(), 90);
}

// Blocks the host does not serve are passed over whole, even when lines inside them look
// like keywords.
TEST(SceneFileReader, UnservedBlocksAreSkippedWhole) {
    const HostScene scene = LoadText(
        "LWSC\n3\n\nLoadObjectLayer 1 Objects/Box.lwo\nSomething (envelope)\n{ Envelope\n  1\n"
        "  LoadObject Objects/Fake.lwo\n  { Nested\n    AddLight\n  }\n}\nShowObject 7 -1\n");
    ASSERT_EQ(scene.Items().size(), 1u);
    EXPECT_EQ(scene.Items()[0]->Name(), "Box");
}

TEST(SceneFileReader, EveryLineEndCountsOnce) {
    const char* texts[] = {"LWSC\n3\n\nFramesPerSecond x\n", "LWSC\r\n3\r\n\r\nFramesPerSecond x\r\n",
                           "LWSC\r3\r\rFramesPerSecond x\r", "LWSC\n\r3\n\r\n\rFramesPerSecond x\n\r"};
    for (const char* text : texts) {
        HostScene scene;
        const SceneReadResult result = SceneFileReader::ReadText(text, "ends.lws", scene);
        EXPECT_EQ(result.message, "ends.lws:4: expected a number, found 'x'");
    }
    EXPECT_EQ(LoadText("LWSC\r\n3\r\nLoadObjectLayer 1 Box.lwo\r\n").Items()[0]->SourceText(), "Box.lwo");
}

TEST(SceneFileReader, FailuresLeaveTheSceneAsItWas) {
    HostScene scene;
    scene.AddNullObject("Kept");
    SceneReadResult result = SceneFileReader::ReadFile("/nonexistent/folder/none.lws", scene);
    EXPECT_EQ(result.status, SceneReadStatus::CannotOpen);
    EXPECT_EQ(result.message, "cannot open scene '/nonexistent/folder/none.lws'");
    result = SceneFileReader::ReadText("LWSC\n3\nLoadObjectLayer 1 a.lwo\nFirstFrame 1.5\n", "bad.lws", scene);
    EXPECT_EQ(result.status, SceneReadStatus::Malformed);
    ASSERT_EQ(scene.Items().size(), 1u);
    EXPECT_EQ(scene.Items()[0]->Name(), "Kept");
    EXPECT_EQ(scene.Name(), "(unnamed)");
}
