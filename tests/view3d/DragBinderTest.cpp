/*
 * Checks how a mouse drag changes the numbers bound to a drag binder. Most tests pass a table to
 * RunCases, which binds three fresh values, sets step and locks, calls Apply once and compares the
 * change of each value with the table. Bind, step and locks come before Apply, which works on
 * whatever is set at that moment. The tests that call Apply directly cover a single value, null
 * pointers and results that depend on the starting values. The view plane tests also pass a
 * camera, whose direction decides which values move.
 */
#include "view3d/DragBinder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "view3d/ViewCamera.h"

namespace {

// The button words are bit sets, so primary and middle held together give 1 + 2 = 3, which XYZDrag
// must take for neither button.
constexpr uint32_t kPrimary = 1, kMiddle = 2, kSecondary = 4, kPrimaryAndMiddle = 3;

// Three bound values that start at 1, 2 and 3.
struct Values {
    double x = 1.0, y = 2.0, z = 3.0;
};

struct DragCase {
    const char* name;
    uint32_t buttons;
    int32_t dx, dy;
    // Bits 1, 2 and 4 hold X, Y and Z still, so 6 = 2 + 4 holds Y and Z.
    uint32_t locks;
    Vec3 change;  // expected change of X, Y, Z
};

std::string Describe(const char* binder, const DragCase& c) {
    return std::string(binder) + ": " + c.name;
}

void RunCases(const char* binderName, DragBinder& binder, std::initializer_list<DragCase> cases,
              const ViewCamera* camera = nullptr) {
    for (const DragCase& c : cases) {
        Values v;
        // The values live for one pass of the loop, so the binder is bound again before each
        // Apply.
        binder.Bind(&v.x, &v.y, &v.z);
        // At this step the expected changes are half the motion: dx 2 gives 1, dy 4 gives 2.
        binder.step = 0.5;
        binder.locks = c.locks;
        binder.Apply(c.buttons, c.dx, c.dy, camera);
        EXPECT_NEAR(v.x - 1.0, c.change.x, 1e-9) << Describe(binderName, c);
        EXPECT_NEAR(v.y - 2.0, c.change.y, 1e-9) << Describe(binderName, c);
        EXPECT_NEAR(v.z - 3.0, c.change.z, 1e-9) << Describe(binderName, c);
    }
}

TEST(DragBinderTest, XYZDrag) {
    XYZDrag drag;
    RunCases("XYZ", drag,
             {
                 {"primary moves X right and Y down", kPrimary, 2, 4, 0, {1, -2, 0}},
                 {"middle moves Z left", kMiddle, 2, 4, 0, {0, 0, -1}},
                 {"secondary does nothing", kSecondary, 2, 4, 0, {0, 0, 0}},
                 {"primary and middle together are neither", kPrimaryAndMiddle, 2, 4, 0, {0, 0, 0}},
                 {"locks 6 keep Y and Z", kPrimary, 2, 4, 6, {1, 0, 0}},
                 {"lock 4 stops the middle drag", kMiddle, 2, 4, 4, {0, 0, 0}},
             });
}

TEST(DragBinderTest, AxisDrag) {
    AxisDrag drag;
    RunCases("Axis", drag,
             {
                 {"primary drives X", kPrimary, 2, 9, 0, {1, 0, 0}},
                 {"secondary drives Y, dy ignored", kSecondary, 2, 9, 0, {0, 1, 0}},
                 {"middle drives Z", kMiddle, -2, 9, 0, {0, 0, -1}},
                 {"lock 2 stops Y", kSecondary, 2, 9, 2, {0, 0, 0}},
             });
}

TEST(DragBinderTest, XZDrag) {
    XZDrag drag;
    RunCases("XZ", drag,
             {
                 {"primary moves X right and Z up", kPrimary, 2, 4, 0, {1, 0, 2}},
                 {"middle moves Y up", kMiddle, 2, 4, 0, {0, 2, 0}},
                 {"lock 1 keeps X", kPrimary, 2, 4, 1, {0, 0, 2}},
                 {"secondary does nothing", kSecondary, 2, 4, 0, {0, 0, 0}},
             });
}

TEST(DragBinderTest, ValueDragHasOneValue) {
    ValueDrag drag;
    double value = 1.0;
    drag.Bind(&value);
    drag.step = 0.5;
    drag.Apply(kPrimary, 4, 10, nullptr);
    EXPECT_EQ(value, 3.0);
    drag.Apply(kSecondary, 4, 10, nullptr);
    EXPECT_EQ(value, 3.0);
    drag.locks = kLockX;
    drag.Apply(kPrimary, 4, 10, nullptr);
    EXPECT_EQ(value, 3.0);
}

TEST(DragBinderTest, UnboundValuesAreLeftAlone) {
    XYZDrag drag;
    double x = 1.0;
    // Null marks a value that is not bound. The primary drag still moves X by 2 x 1.0 while its Y
    // part is dropped, and the middle drag, which would move Z, has nothing to write.
    drag.Bind(&x, nullptr, nullptr);
    drag.step = 1.0;
    drag.Apply(kPrimary, 2, 2, nullptr);
    drag.Apply(kMiddle, 2, 2, nullptr);
    EXPECT_EQ(x, 3.0);
}

struct ScaleCase {
    const char* name;
    Vec3 start;
    uint32_t buttons;
    uint32_t locks;
    Vec3 result;
};

// The new X is the old one plus dx x step, 2 + 2 x 0.5 = 3, and the ratio 3 / 2 then multiplies
// the others: 4 becomes 6 and 1 becomes 1.5. An X of 0, or as close to it as 1e-11, gives no
// usable ratio, so the new X is copied to all three.
TEST(DragBinderTest, UniformScaleKeepsTheProportions) {
    const ScaleCase cases[] = {
        {"X from 2 to 3 scales Y and Z by 1.5", {2, 4, 1}, kPrimary, 0, {3, 6, 1.5}},
        {"from X 0 every value takes the new X", {0, 4, 1}, kPrimary, 0, {1, 1, 1}},
        {"so from an X within the tolerance", {1e-11, 4, 1}, kPrimary, 0, {1 + 1e-11, 1 + 1e-11, 1 + 1e-11}},
        {"lock 1 stops everything", {2, 4, 1}, kPrimary, kLockX, {2, 4, 1}},
        {"only the primary button", {2, 4, 1}, kMiddle, 0, {2, 4, 1}},
    };
    for (const ScaleCase& c : cases) {
        UniformScaleDrag drag;
        Vec3 v = c.start;
        drag.Bind(&v.x, &v.y, &v.z);
        drag.step = 0.5;
        drag.locks = c.locks;
        drag.Apply(c.buttons, 2, 0, nullptr);
        EXPECT_EQ(v, c.result) << c.name;
    }
    // With Y and Z null there are no proportions to keep, so X too must stay at 2 instead of
    // moving to 3.
    UniformScaleDrag unbound;
    double x = 2.0;
    unbound.Bind(&x, nullptr, nullptr);
    unbound.step = 1.0;
    unbound.Apply(kPrimary, 1, 0, nullptr);
    EXPECT_EQ(x, 2.0) << "needs all three values";
}

ViewCamera Orthographic(ViewDirection direction) {
    ViewCamera camera;
    camera.type = ProjectionType::Orthographic;
    camera.direction = direction;
    return camera;
}

// Right and up on the screen are dx and dy; in each view they map onto the plane seen.
TEST(DragBinderTest, ViewPlaneDragInOrthographicViewsFollowsThePlaneSeen) {
    struct Case {
        ViewDirection direction;
        Vec3 change;
    };
    // At step 0.5, dx 3 and dy -2 give 1.5 and -1. Front puts them on X and Y, and Back turns the
    // sign of the horizontal part. Top and Bottom put dy on Z with opposite signs, Right and Left
    // do the same with dx. Without a direction there is no plane to follow, so nothing moves.
    const Case cases[] = {
        {ViewDirection::Front, {1.5, -1, 0}}, {ViewDirection::Top, {1.5, 0, -1}},
        {ViewDirection::Right, {0, -1, 1.5}}, {ViewDirection::Back, {-1.5, -1, 0}},
        {ViewDirection::Bottom, {1.5, 0, 1}}, {ViewDirection::Left, {0, -1, -1.5}},
        {ViewDirection::None, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ViewCamera camera = Orthographic(c.direction);
        ViewPlaneDrag drag;
        RunCases("view plane", drag, {{"any button", kSecondary, 3, -2, 0, c.change}}, &camera);
    }
    const ViewCamera top = Orthographic(ViewDirection::Top);
    ViewPlaneDrag drag;
    RunCases("view plane, top", drag,
             {
                 {"lock 1 keeps X", kPrimary, 3, -2, kLockX, {0, 0, -1}},
                 {"no motion across changes nothing", kPrimary, 0, 4, 0, {0, 0, 2}},
             },
             &top);
}

TEST(DragBinderTest, ViewPlaneDragInPerspectiveMovesOverTheGround) {
    ViewCamera camera;
    // Despite the tilt of 0.3, dy 2 x 0.5 moves X by a full 1 and leaves Y alone. The view
    // direction is therefore laid flat on the ground and brought back to length 1 before it is
    // used.
    camera.SetPose({0, 5, 0}, EulerToQuaternion({kPi / 2, 0.3, 0}), 3.2);  // facing +x, tilted down
    ViewPlaneDrag drag;
    RunCases("view plane, perspective", drag,
             {
                 {"up pushes away along the view", kPrimary, 0, 2, 0, {1, 0, 0}},
                 {"right moves sideways", kPrimary, 2, 0, 0, {0, 0, -1}},
                 {"middle moves up", kMiddle, 5, 2, 0, {0, 1, 0}},
                 {"secondary does nothing", kSecondary, 2, 2, 0, {0, 0, 0}},
             },
             &camera);

    ViewCamera down;
    // A pitch of a quarter turn looks straight down, and laid flat this direction has no length
    // left. The primary drag must then stand still; the middle drag moves along Y and needs no
    // direction.
    down.SetPose({0, 5, 0}, EulerToQuaternion({0, kPi / 2, 0}), 3.2);
    RunCases("view plane, looking down", drag,
             {
                 {"no horizontal direction: primary changes nothing", kPrimary, 2, 2, 0, {0, 0, 0}},
                 {"middle still moves up", kMiddle, 2, 2, 0, {0, 1, 0}},
             },
             &down);
}

TEST(DragBinderTest, ViewPlaneDragNeedsACameraTheOthersDoNot) {
    ViewPlaneDrag plane;
    RunCases("view plane", plane, {{"no camera", kPrimary, 3, 3, 0, {0, 0, 0}}});
    XYZDrag xyz;
    RunCases("XYZ", xyz, {{"no camera", kPrimary, 2, 0, 0, {1, 0, 0}}});
}

}  // namespace
