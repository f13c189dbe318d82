/*
 * Keeps an animatable frame as a project item and connects it to the view, the mouse and the
 * project file. The drag binders and drawables point straight into the frame, so a drag changes
 * the same values that Update evaluates and WriteProject saves. Those pointers belong to one
 * object, which is why both constructors wire them afresh. The frame's parent is a counted
 * reference, and after construction it changes hands only through AdoptParent. The folder at the
 * end creates cameras and announces them to its listener.
 */
#include "project/Camera.h"

#include <array>

#include "document/ChangeFlags.h"
#include "document/TreeDocument.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/LayoutItem.h"
#include "engine/LayoutItemRegistry.h"
#include "formats/ProjectFileStream.h"
#include "project/MenuIcons.h"
#include "project/SettingsGroups.h"
#include "ui/Message.h"
#include "ui/MessageNode.h"
#include "view3d/ViewGlobals.h"

namespace {

// Keeps the earliest error of a chain of writes. The second argument is evaluated before the call,
// so later writes are still attempted after a failure; only their codes are dropped.
int FirstFailure(int code, int next) { return code != kStreamOk ? code : next; }

// The project-file words of the projections, by projection number.
constexpr std::array<const char*, 7> kViewModeWords = {"PERSPECTIVE", "XY", "XZ", "ZY", "nXY", "XnZ", "nZY"};

// A number outside 0 to 6 is written as "PERSPECTIVE", so the file gets a word that
// ProjectionOfWord can read back.
const char* ViewModeWord(int32_t projection) {
    const bool listed = projection >= 0 && projection < static_cast<int32_t>(kViewModeWords.size());
    return kViewModeWords[listed ? static_cast<size_t>(projection) : 0];
}

// Any word that is not a projection's reads as perspective.
int32_t ProjectionOfWord(const String& word) {
    for (size_t projection = 0; projection < kViewModeWords.size(); ++projection)
        if (word == kViewModeWords[projection]) return static_cast<int32_t>(projection);
    return 0;
}

// The locks of a vector row's drag: none for the vector itself (component 0), and every axis
// but the component's own for its X, Y or Z row (components 1 to 3).
uint32_t ComponentLocks(int32_t component) {
    if (component == 0) return 0;
    return (kLockX | kLockY | kLockZ) & ~(1u << (component - 1));
}

void BindVector(DragBinder& drag, VectorParameter& vector) { drag.Bind(&vector.X.value, &vector.Y.value, &vector.Z.value); }

}  // namespace

Camera::Camera() {
    SetName("Camera");
    WireDrags();
    frame.Evaluate(0.0);
}

Camera::Camera(const Camera& other) : ProjectItem(other), frame(other.frame) {
    // Copying the frame copied only the raw parent pointer. The copy takes a reference of its own
    // here, because its destructor will release one.
    if (frame.parent != nullptr) frame.parent->Registry().Acquire(*frame.parent);
    String copyName;
    copyName.Format("copy of %s", other.Name().Text());
    SetName(copyName);
    // The binders and drawables are not copied from the other camera; they are made new and must
    // point at this camera's frame.
    WireDrags();
}

Camera::~Camera() { AdoptParent(nullptr); }

void Camera::WireDrags() {
    BindVector(positionDrag, frame.position);
    BindVector(rotationDrag, frame.orientation);
    rotationDrag.step = kRotationStep;
    zoomDrag.Bind(&frame.zoom.value);
    zoomDrag.step = kZoomStep;
    BindVector(targetDrag, frame.target);
    iconDrawer.frame = &frame;
    targetDrawer.frame = &frame;
}

// The new item arrives with its reference already taken, and the old one is released last.
// Adopting the item already held therefore drops one of two references and leaves the parent
// alive.
void Camera::AdoptParent(LayoutItem* item) {
    LayoutItem* previous = frame.parent;
    frame.parent = item;
    if (previous != nullptr) previous->Registry().Release(previous);
}

uint32_t Camera::Update(double time, int32_t rowId) {
    // A newly chosen parent may not have been evaluated at this time yet, so the Layout items are
    // sampled before the frame is evaluated.
    if (rowId == CameraRow::Parent)
        if (LayoutItemRegistry* registry = CurrentLayoutItemRegistry()) registry->SampleAll(time);
    frame.Evaluate(time);
    // Rows 2 to 17 ask for a redraw, and so does row 0, which names no single row. The name, row
    // 1, returns 0.
    const bool reshapes = rowId == 0 || (rowId >= CameraRow::Parent && rowId <= CameraRow::Projection);
    return reshapes ? ChangeFlag::View3D : 0;
}

int32_t Camera::Draw(ViewContext& context) {
    if (context.drawables == nullptr) return 0;
    static const ViewOptions kDefaultOptions;
    const ViewOptions& options = context.options != nullptr ? *context.options : kDefaultOptions;
    const bool selected = IsSelected();
    int32_t added = 0;
    // The view's camera is compared by address. When it is this one, the icon is left out and 1 is
    // returned, for the target marker alone; otherwise 2.
    if (context.camera != &frame.viewCamera) {
        iconDrawer.colour = selected ? options.ColorDynamic : options.ColorNormal;
        context.drawables->Append(&iconDrawer);
        ++added;
    }
    targetDrawer.colour = selected ? options.ColorDynamic : options.ColorStatic;
    context.drawables->Append(&targetDrawer);
    return added + 1;
}

DragBinder* Camera::BeginViewDrag(uint32_t qualifiers, int32_t rowId) {
    // The steps are set at the start of each drag because the grid spacing can differ from the
    // last time. A spacing of 2 gives 0.02 per pixel.
    positionDrag.step = GridSpacing() * kMoveStepPerGridSpacing;
    targetDrag.step = positionDrag.step;
    // The order of the tests decides when several bits are set: qualifiers 3 drag the position,
    // not the orientation. With none of the three bits, the selected row decides.
    if (qualifiers & 2) return Begin(positionDrag, 0);
    if (qualifiers & 1) return Begin(rotationDrag, 0);
    if (qualifiers & 4) return Begin(targetDrag, 0);
    return DragOfRow(rowId);
}

DragBinder* Camera::DragOfRow(int32_t rowId) {
    // The distance from the vector's own row is the component number. PositionY is row 5, so 5 - 3
    // = 2, which locks X and Z and leaves Y free.
    if (rowId >= CameraRow::Position && rowId <= CameraRow::PositionZ)
        return Begin(positionDrag, ComponentLocks(rowId - CameraRow::Position));
    if (rowId >= CameraRow::Orientation && rowId <= CameraRow::Bank)
        return Begin(rotationDrag, ComponentLocks(rowId - CameraRow::Orientation));
    if (rowId >= CameraRow::Target && rowId <= CameraRow::TargetZ)
        return Begin(targetDrag, ComponentLocks(rowId - CameraRow::Target));
    if (rowId == CameraRow::Zoom) return Begin(zoomDrag, 0);
    return nullptr;
}

DragBinder* Camera::Begin(DragBinder& drag, uint32_t locks) {
    // One binder serves the vector row and its three component rows, so the locks are set at each
    // start; otherwise those of the previous drag would remain.
    drag.locks = locks;
    return &drag;
}

int Camera::WriteProject(ProjectFileStream& stream) {
    int code = stream.WriteKeyValue("Name", Name().Text());
    if (frame.parent != nullptr) code = FirstFailure(code, stream.WriteKeyValue("ParentItem", frame.parent->name.Text()));
    code = FirstFailure(code, stream.WriteKey("Position"));
    code = FirstFailure(code, WriteVectorParameter(stream, frame.position));
    code = FirstFailure(code, stream.WriteKey("Orientation"));
    code = FirstFailure(code, WriteVectorParameter(stream, frame.orientation));
    code = FirstFailure(code, stream.WriteKey("Zoom"));
    code = FirstFailure(code, WriteParameter(stream, frame.zoom));
    code = FirstFailure(code, stream.WriteKey("UseTarget"));
    code = FirstFailure(code, WriteParameter(stream, frame.useTarget));
    code = FirstFailure(code, stream.WriteKey("Target"));
    code = FirstFailure(code, WriteVectorParameter(stream, frame.target));
    return FirstFailure(code, stream.WriteKeyValue("ViewMode", ViewModeWord(frame.projection)));
}

bool Camera::ReadProject(ProjectFileStream& stream, const String& keyword) {
    // The base class is offered the keyword first. From here on, true means that the keyword is
    // known, not that its value was read without error.
    if (ProjectItem::ReadProject(stream, keyword)) return true;
    String text;
    if (keyword == "Name") {
        if (stream.ReadLine(text) == kStreamOk) SetName(text);
    } else if (keyword == "ParentItem") {
        LayoutItemRegistry* registry = CurrentLayoutItemRegistry();
        // The line is read before the registry is tested, so the name is consumed even without a
        // registry. The reference that AcquireByName returns passes to the camera.
        if (stream.ReadLine(text) == kStreamOk && registry != nullptr) AdoptParent(registry->AcquireByName(text));
    } else if (keyword == "Position") {
        ReadVectorParameter(stream, frame.position);
    } else if (keyword == "Orientation") {
        ReadVectorParameter(stream, frame.orientation);
    } else if (keyword == "Zoom") {
        ReadParameter(stream, frame.zoom);
    } else if (keyword == "UseTarget") {
        ReadParameter(stream, frame.useTarget);
    } else if (keyword == "Target") {
        ReadVectorParameter(stream, frame.target);
    } else if (keyword == "ViewMode") {
        stream.ReadLine(text);
        frame.projection = ProjectionOfWord(text);
    } else {
        return false;
    }
    return true;
}

std::unique_ptr<ProjectItem> Camera::Clone() const { return std::make_unique<Camera>(*this); }

// ---- "Cameras" ----

CameraGroup::CameraGroup() {
    SetName("Cameras");
    AddCommand("Create", PlusMenuIcon(), kMenuIconSize);
}

bool CameraGroup::HandleKey(int32_t key, TreeDocument& listener) {
    return key == kCreateKey && HandleMenu(kCreateCommand, listener);
}

bool CameraGroup::HandleMenu(int32_t index, TreeDocument& listener) {
    if (index != kCreateCommand) return false;
    auto* camera = new Camera;
    AppendChild(camera);
    // Posted after AppendChild, so the camera is already in the tree when the listener hears of
    // it.
    MessageNode::Post(&listener, {MsgItemCreated, PointerArg(camera), 0});
    return true;
}
