#pragma once

#include <cstdint>
#include <memory>

#include "document/ZDPropertyGroup.h"
#include "project/ProjectItem.h"
#include "view3d/CameraDrawables.h"
#include "view3d/CameraFrame.h"
#include "view3d/DragBinder.h"

// The rows of the camera's sheet, by the ids the camera's Update and BeginViewDrag receive.
namespace CameraRow {
inline constexpr int32_t Name = 1, Parent = 2;
inline constexpr int32_t Position = 3, PositionX = 4, PositionY = 5, PositionZ = 6;
inline constexpr int32_t Orientation = 7, Heading = 8, Pitch = 9, Bank = 10;
inline constexpr int32_t Zoom = 11, UseTarget = 12;
inline constexpr int32_t Target = 13, TargetX = 14, TargetY = 15, TargetZ = 16;
inline constexpr int32_t Projection = 17;
}  // namespace CameraRow

// A project camera that the 3D view can look through: an animatable frame whose view camera
// the view uses while the camera is the document's active item, its icon and target marker in
// the view, and the drags of its position, orientation, zoom and target.
//
// The camera holds one registry reference to its frame's parent Layout item (the frame itself
// holds the raw pointer), released when the parent changes and when the camera goes. The
// registry that made the item must outlive the camera.
class Camera : public ProjectItem {
public:
    // Named "Camera", at the frame's defaults, evaluated at time 0.
    Camera();
    // Named "copy of <name>", with a copy of the frame and its own reference to the same
    // parent.
    Camera(const Camera& other);
    ~Camera() override;

    const char* TypeName() const override { return "Camera"; }
    // Samples the Layout items when the parent changed, then evaluates the frame at the time.
    // Every edit but the name's moves or reshapes what the view shows: a redraw.
    uint32_t Update(double time, int32_t rowId) override;
    // The icon (unless the view looks through this camera) and the target marker, in the
    // colours of the options (their defaults without options).
    int32_t Draw(ViewContext& context) override;
    ::ViewCamera* ViewCamera() override { return &frame.viewCamera; }
    // By the qualifiers (2 position, 1 orientation, 4 target), else by the row; position and
    // target drags move a hundredth of the grid spacing per pixel.
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // Name, ParentItem (when there is a parent), Position, Orientation, Zoom, UseTarget,
    // Target, ViewMode.
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    std::unique_ptr<ProjectItem> Clone() const override;

    // Releases the parent held and holds the item instead (its reference passes to the
    // camera); null leaves the camera without a parent.
    void AdoptParent(LayoutItem* item);

    // The parent and the projection (the sheet's "Projection", 0 perspective, 1 to 6 the
    // orthographic views) are the frame's.
    CameraFrame frame;
    CameraIconDrawable iconDrawer;
    CameraTargetDrawable targetDrawer;
    ViewPlaneDrag positionDrag;
    XYZDrag rotationDrag;
    ValueDrag zoomDrag;
    ViewPlaneDrag targetDrag;

    static constexpr double kRotationStep = 0.0017453292519944445;  // radians per pixel: 0.1 degree
    static constexpr double kZoomStep = 0.005;                       // per pixel
    static constexpr double kMoveStepPerGridSpacing = 0.01;          // metres per pixel and metre of grid

private:
    void WireDrags();
    DragBinder* DragOfRow(int32_t rowId);
    DragBinder* Begin(DragBinder& drag, uint32_t locks);
};

// The "Cameras" folder. Its one command, "Create", makes a new camera as its last child.
class CameraGroup : public ZDPropertyGroup {
public:
    CameraGroup();

    const char* TypeName() const override { return "CameraGroup"; }
    // The host's create key runs "Create"; any other key is not the folder's.
    bool HandleKey(int32_t key, TreeDocument& listener) override;
    // "Create" appends a new camera and posts MsgItemCreated with it; false for any other
    // index.
    bool HandleMenu(int32_t index, TreeDocument& listener) override;

    static constexpr int32_t kCreateCommand = 0;
    // The host's key code for creating an item in a folder.
    static constexpr int32_t kCreateKey = 4181;
};
