/*
 * Checks how a PickView3D tells a click from a drag and what it reports of each. The tests send
 * mouse input to the panel and move the clock. Drags reach a recording binder directly, while the
 * owner hears of picks and drags through posted messages, which have to be dispatched before they
 * can be compared. Pick rays depend on a rendered frame, so SetUp draws one.
 */
#include "view3d/PickView3D.h"

#include <gtest/gtest.h>

#include <vector>

#include "ViewTestSupport.h"
#include "view3d/DragBinder.h"

namespace {

// Receives the view's notifications.
class Owner : public Control {
public:
    int32_t Handle(const Message& message) override {
        if (message.id == MsgNotify) codes.push_back(static_cast<MessageId>(message.data));
        return 1;
    }
    std::vector<MessageId> codes;
};

// One call of the binder. The comparison takes the camera by address, so a step matches only if
// the binder was handed the very camera the view uses.
struct DragStep {
    uint32_t buttons;
    int32_t dx, dy;
    const ViewCamera* camera;
    bool operator==(const DragStep&) const = default;
};

class RecordingBinder : public DragBinder {
public:
    void Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) override {
        steps.push_back({buttons, dx, dy, camera});
    }
    std::vector<DragStep> steps;
};

class PickView3DTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view->SetOwner(&owner);
        view->SetDragBinder(&binder);
        RenderView();
    }
    // In the view's coordinates.
    void PressAt(int32_t x, int32_t y, int32_t buttons = kMousePrimary) { Press(*panel, kLeft + x, kTop + y, buttons); }
    void ReleaseAt(int32_t x, int32_t y, int32_t buttons = kMousePrimary) {
        Release(*panel, kLeft + x, kTop + y, buttons);
    }
    void MoveTo(int32_t x, int32_t y) { Move(*panel, kLeft + x, kTop + y); }
    // Delivers what is still in the queue and returns all codes so far. Nothing is cleared here: a
    // test that checks several clicks has to empty the owner's codes itself.
    std::vector<MessageId> Notifications() {
        DispatchPostedMessages(PostedDelivery::All);
        return owner.codes;
    }

    Owner owner;
    RecordingBinder binder;
};

const std::vector<MessageId> kPicked{MsgViewPicked};
const std::vector<MessageId> kNothing{};

TEST_F(PickView3DTest, AQuickStillClickPicks) {
    struct Case {
        const char* name;
        uint64_t heldMs;
        bool moved;
        std::vector<MessageId> expected;
    };
    // The time limit is exclusive: a click held for exactly kClickMs no longer picks. A press that
    // is held too long without moving reports nothing at all, while one pixel of motion makes a
    // drag of it however short it was.
    const Case cases[] = {
        {"150 ms, still", 150, false, kPicked},
        {"250 ms, still", 250, false, kNothing},
        {"exactly the click time, still", PickView3D::kClickMs, false, kNothing},
        {"150 ms, one pixel of motion", 150, true, {MsgViewDragged}},
    };
    for (const Case& c : cases) {
        owner.codes.clear();
        PressAt(30, 20);
        if (c.moved) MoveTo(31, 20);
        Advance(c.heldMs);
        ReleaseAt(c.moved ? 31 : 30, 20);
        EXPECT_EQ(Notifications(), c.expected) << c.name;
    }
}

// The ray through the centre of the picture is the camera's viewing axis: from the near
// plane straight ahead along +z.
TEST_F(PickView3DTest, PickRayThroughTheCentreRunsAlongTheViewingAxis) {
    ViewCamera camera;
    camera.SetPose({1, 2, 3}, Quaternion{}, 1.0);
    view->SetCamera(&camera);
    RenderView();
    PressAt(kWidth / 2, kHeight / 2);
    ReleaseAt(kWidth / 2, kHeight / 2);
    ASSERT_EQ(Notifications(), kPicked);
    Vec3 nearPoint, farPoint;
    view->GetPickRay(nearPoint, farPoint);
    EXPECT_NEAR(nearPoint.z, 3.0 + 0.001, 1e-5);
    EXPECT_NEAR(farPoint.z, 3.0 + 1000.0, 20.0) << "single precision at a far plane 10^6 times the near";
    // The window row counts from the bottom and one below the middle: half a pixel off the
    // axis at either end.
    const double pixel = 2.0 / kHeight;  // zoom 1: the picture is 2 units high at distance 1
    for (const Vec3& p : {nearPoint, farPoint}) {
        // Half a pixel covers more of the world the farther away it is, so the tolerance grows in
        // proportion to the distance from the camera.
        const double distance = p.z - 3.0;
        EXPECT_NEAR(p.x, 1.0, distance * pixel / 2) << p.z;
        EXPECT_NEAR(p.y, 2.0, distance * pixel / 2) << p.z;
    }
    view->SetCamera(nullptr);
}

// The click is unprojected with the frame that was shown, not with whatever another
// control left in the shared context meanwhile.
TEST_F(PickView3DTest, PickRayUsesTheProjectionOfTheLastFrame) {
    PressAt(10, 10);
    ReleaseAt(10, 10);
    Notifications();
    Vec3 expectedNear, expectedFar;
    view->GetPickRay(expectedNear, expectedFar);

    // The same click again, but with other matrices and another viewport in the context between
    // press and release. The rays have to be equal to the last bit, not merely close.
    PressAt(10, 10);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glViewport(0, 0, 3, 3);
    ReleaseAt(10, 10);
    Vec3 nearPoint, farPoint;
    view->GetPickRay(nearPoint, farPoint);
    EXPECT_EQ(nearPoint, expectedNear);
    EXPECT_EQ(farPoint, expectedFar);
}

TEST_F(PickView3DTest, DragHandsEveryMoveToTheBinderWithUpPositive) {
    PressAt(30, 20, kMouseSecondary);
    MoveTo(33, 18);
    MoveTo(33, 18);  // no motion: nothing
    MoveTo(31, 25);
    ReleaseAt(31, 25, kMouseSecondary);
    const ViewCamera* camera = &view->Camera();
    // Each step counts from the last position, not from the press: rows 20 to 18 give +2 and 18 to
    // 25 give -7, since rows grow downwards. The repeated position adds neither a step nor a
    // notification.
    EXPECT_EQ(binder.steps, (std::vector<DragStep>{{4, 3, 2, camera}, {4, -2, -7, camera}}));
    EXPECT_EQ(Notifications(), (std::vector<MessageId>{MsgViewDragged, MsgViewDragged})) << "and never picks";
    EXPECT_EQ(view->Buttons(), 0u);
}

// Pressed together, the buttons reach the binder as the single value 2, where the secondary button
// alone gives 4.
TEST_F(PickView3DTest, BothButtonsAreTheMiddleDrag) {
    PressAt(30, 20, kMousePrimary | kMouseSecondary);
    MoveTo(30, 19);
    ReleaseAt(30, 19, kMousePrimary | kMouseSecondary);
    EXPECT_EQ(binder.steps, (std::vector<DragStep>{{2, 0, 1, &view->Camera()}}));
}

TEST_F(PickView3DTest, MovesWithoutAButtonDoNothing) {
    MoveTo(10, 10);
    MoveTo(12, 14);
    EXPECT_TRUE(binder.steps.empty());
    EXPECT_EQ(Notifications(), kNothing);
}

// The capture keeps the drag going outside the view.
TEST_F(PickView3DTest, DragContinuesOutsideTheView) {
    PressAt(30, 20);
    MoveTo(kWidth + 10, 20);
    ReleaseAt(kWidth + 10, 20);
    ASSERT_EQ(binder.steps.size(), 1u);
    EXPECT_EQ(binder.steps[0].dx, kWidth + 10 - 30);
}

TEST_F(PickView3DTest, WithoutABinderTheOwnerStillHearsOfTheDrag) {
    view->SetDragBinder(nullptr);
    PressAt(30, 20);
    MoveTo(31, 21);
    ReleaseAt(31, 21);
    EXPECT_EQ(Notifications(), (std::vector<MessageId>{MsgViewDragged}));
}

}  // namespace
