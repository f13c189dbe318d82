/*
 * Checks the camera pose and the frame that computes it. A test sets a frame's parameters, calls
 * Evaluate with a time, and reads the result from the frame's viewCamera, which has no new pose
 * until then. The tests cover the defaults, the projection number, aiming at a target, a parent
 * item and copying. Euler angles are given as heading, pitch and bank, in radians.
 */
#include "view3d/CameraFrame.h"

#include <gtest/gtest.h>

#include "engine/LayoutItem.h"
#include "engine/LayoutItemRegistry.h"
#include "view3d/ViewCamera.h"

namespace {

// Points are row vectors, so (0, 0, 1) times the matrix is its third row: the direction in which
// the camera's +z looks.
Vec3 Forward(const Quaternion& q) {
    const Matrix3 m = q.ToMatrix3();
    return {m.m[2][0], m.m[2][1], m.m[2][2]};
}

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

TEST(ViewCameraTest, PoseComposesZoomRotationAndPositionForRowVectors) {
    ViewCamera camera;
    const Quaternion q = EulerToQuaternion({0.4, -0.2, 0.1});
    camera.SetPose({1, 2, 3}, q, 2.0);
    Matrix4 expected;
    // The zoom enters as an equal scale on all three axes.
    ComposeTransform(expected, {1, 2, 3}, q, {2, 2, 2});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(camera.matrix.m[r][c], expected.m[r][c]);
    // Scaling and turning leave the origin where it is, so it lands exactly on the position. It
    // would not if the position were applied before them.
    EXPECT_EQ(camera.matrix.TransformPoint({0, 0, 0}), (Vec3{1, 2, 3}));
    EXPECT_EQ(camera.zoom, 2.0);
    EXPECT_EQ(camera.rotation, q);
}

TEST(ViewCameraTest, CopyTakesThePoseButNotTheName) {
    ViewCamera camera;
    camera.name = "Front";
    camera.type = ProjectionType::Orthographic;
    camera.direction = ViewDirection::Back;
    camera.SetPose({1, 2, 3}, EulerToQuaternion({0.5, 0, 0}), 4.0);
    const ViewCamera copy(camera);
    EXPECT_TRUE(copy.name.IsEmpty());
    EXPECT_EQ(copy.position, camera.position);
    EXPECT_EQ(copy.rotation, camera.rotation);
    EXPECT_EQ(copy.zoom, 4.0);
    EXPECT_EQ(copy.type, ProjectionType::Orthographic);
    EXPECT_EQ(copy.direction, ViewDirection::Back);
    // The fourth row holds the translation, so this is z = 3: the copy has the finished matrix
    // without a call to SetPose.
    EXPECT_EQ(copy.matrix.m[3][2], 3.0);
}

TEST(CameraFrameTest, DefaultFramePlacesTheCameraBehindAndAboveTheOrigin) {
    CameraFrame frame;
    frame.Evaluate(0.0);
    const ViewCamera& camera = frame.viewCamera;
    EXPECT_EQ(camera.position, (Vec3{3.5, 3.5, -10.5}));
    EXPECT_EQ(camera.rotation, EulerToQuaternion({-0.35, 0.35, 0.0}));
    EXPECT_EQ(camera.zoom, 3.2);
    EXPECT_EQ(camera.type, ProjectionType::Perspective);
    EXPECT_EQ(camera.direction, ViewDirection::None);
}

TEST(CameraFrameTest, ZoomIsClampedToItsMinimum) {
    CameraFrame frame;
    frame.zoom.value = 0.0;
    frame.Evaluate(0.0);
    // The zoom is the scale of the matrix, so 0 would flatten everything to a point.
    EXPECT_EQ(frame.viewCamera.zoom, 0.001);
}

// A projection number and the camera type and direction it must give.
struct ProjectionCase {
    int32_t projection;
    ProjectionType type;
    ViewDirection direction;
};

TEST(CameraFrameTest, ProjectionChoosesTheCameraTypeAndDirection) {
    // 1 to 6 are the orthographic views. Numbers outside the range, such as 7 and -1, fall back to
    // perspective like 0 and do not fail.
    const ProjectionCase cases[] = {
        {0, ProjectionType::Perspective, ViewDirection::None},    {1, ProjectionType::Orthographic, ViewDirection::Front},
        {2, ProjectionType::Orthographic, ViewDirection::Top},    {3, ProjectionType::Orthographic, ViewDirection::Right},
        {4, ProjectionType::Orthographic, ViewDirection::Back},   {5, ProjectionType::Orthographic, ViewDirection::Bottom},
        {6, ProjectionType::Orthographic, ViewDirection::Left},   {7, ProjectionType::Perspective, ViewDirection::None},
        {-1, ProjectionType::Perspective, ViewDirection::None},
    };
    for (const ProjectionCase& c : cases) {
        CameraFrame frame;
        frame.projection = c.projection;
        frame.Evaluate(0.0);
        EXPECT_EQ(frame.viewCamera.type, c.type) << c.projection;
        EXPECT_EQ(frame.viewCamera.direction, c.direction) << c.projection;
    }
}

// One row of the target test; `turns` tells whether the target should affect the rotation at all.
struct TargetCase {
    const char* name;
    double useTarget;
    Vec3 target;
    bool turns;
};

// A used target turns the camera's +z onto it and keeps the bank.
TEST(CameraFrameTest, UsedTargetTurnsTheViewOntoItKeepingTheBank) {
    // useTarget works as a switch and not as a blend: 0.5 must aim at the target as fully as 1.0.
    // The value has to exceed 1e-10, which itself still counts as not used.
    const TargetCase cases[] = {
        {"origin", 1.0, {0, 0, 0}, true},
        {"off to one side", 0.5, {-4, 1, 7}, true},
        {"at the threshold", 1e-10, {0, 0, 0}, false},
        {"not used", 0.0, {0, 0, 0}, false},
    };
    for (const TargetCase& c : cases) {
        CameraFrame frame;
        // A bank other than zero, so that losing it on the way to the target would show.
        frame.orientation.Z.value = 0.3;
        frame.useTarget.value = c.useTarget;
        frame.target.SetValues(c.target.x, c.target.y, c.target.z);
        frame.Evaluate(0.0);
        const Quaternion q = frame.viewCamera.rotation;
        if (!c.turns) {
            // An ignored target leaves the default heading and pitch, with only the bank changed.
            EXPECT_EQ(q, EulerToQuaternion({-0.35, 0.35, 0.3})) << c.name;
            continue;
        }
        // Taken from the frame's default position, which this test leaves alone. It is normalized
        // because Forward returns a unit vector.
        Vec3 towards = c.target - Vec3{3.5, 3.5, -10.5};
        towards.Normalize();
        ExpectNear(Forward(q), towards, c.name);
        EXPECT_NEAR(QuaternionToEuler(q).z, 0.3, 1e-9) << c.name;
    }
}

TEST(CameraFrameTest, TargetStraightAboveLeavesNoHeadingOrPitch) {
    CameraFrame frame;
    frame.orientation.Z.value = 0.2;
    frame.useTarget.value = 0.5;
    // Only y differs from the default position, so the offset is (0, 16.5, 0). With no horizontal
    // part there is no heading to derive, and Evaluate gives heading and pitch 0 with the bank
    // kept, so the camera does not face the target in this case.
    frame.target.SetValues(3.5, 20.0, -10.5);
    frame.Evaluate(0.0);
    EXPECT_EQ(frame.viewCamera.rotation, EulerToQuaternion({0.0, 0.0, 0.2}));
}

// The parent carries the position and turns the camera; the target is a world point.
TEST(CameraFrameTest, ParentCarriesThePoseButNotTheTarget) {
    LayoutItemRegistry registry;
    LayoutItem parent(registry, 0, "null");
    const Quaternion turn = EulerToQuaternion({kPi / 2, 0, 0});
    ComposeTransform(parent.worldMatrix, {10, 0, 0}, turn, {1, 1, 1});
    // The item keeps its orientation apart from its matrix. Both are set by hand here and have to
    // describe the same turn.
    parent.worldOrientation = turn;

    CameraFrame frame;
    frame.parent = &parent;
    frame.position.SetValues(0, 0, 1);
    frame.orientation.SetValues(0, 0, 0);
    frame.Evaluate(0.0);
    // The local point (0, 0, 1) goes through the parent's whole matrix, so it is both turned and
    // moved by 10 along x.
    ExpectNear(frame.viewCamera.position, parent.worldMatrix.TransformPoint({0, 0, 1}), "position");
    ExpectNear(Forward(frame.viewCamera.rotation), Forward(turn), "the parent's heading");

    // The camera's own turn comes first in the product, the parent's after it.
    frame.orientation.SetValues(0, 0.4, 0);
    frame.Evaluate(0.0);
    const Quaternion own = EulerToQuaternion({0, 0.4, 0});
    // The order shows in the result: the parent's quarter turn points the view along the x axis,
    // so a pitch applied after it would turn about the line of sight and leave the view level.
    ExpectNear(Forward(frame.viewCamera.rotation), Forward(own.Multiply(turn)), "own pitch, then the parent");
    frame.orientation.SetValues(0, 0, 0);

    frame.useTarget.value = 1.0;
    frame.target.SetValues(0, 0, 0);
    frame.Evaluate(0.0);
    // Measured from the evaluated world position. A target carried by the parent would lie at (10,
    // 0, 0), and the view would miss the origin.
    Vec3 towards = Vec3{0, 0, 0} - frame.viewCamera.position;
    towards.Normalize();
    ExpectNear(Forward(frame.viewCamera.rotation), towards, "towards the untransformed target");
}

TEST(CameraFrameTest, CopyEvaluatesLikeTheOriginal) {
    // The fields changed below differ from the defaults, so a copy that left one out would fail a
    // check.
    CameraFrame frame;
    frame.zoom.SetKind(ParameterKind::Envelope);
    frame.position.X.value = 7.0;
    frame.projection = 2;
    frame.viewCamera.name = "named";
    CameraFrame copy(frame);
    EXPECT_EQ(copy.zoom.Kind(), ParameterKind::Envelope);
    // With a shared source, a change to the envelope of one frame would also alter the other.
    EXPECT_NE(copy.zoom.Source(), frame.zoom.Source()) << "a source of its own";
    EXPECT_TRUE(copy.viewCamera.name.IsEmpty());
    frame.Evaluate(0.5);
    // Each frame fills its own viewCamera, so the poses are compared only after both have been
    // evaluated at the same time.
    copy.Evaluate(0.5);
    EXPECT_EQ(copy.viewCamera.position, frame.viewCamera.position);
    EXPECT_EQ(copy.viewCamera.zoom, frame.viewCamera.zoom);
    EXPECT_EQ(copy.viewCamera.type, ProjectionType::Orthographic);
}

}  // namespace
