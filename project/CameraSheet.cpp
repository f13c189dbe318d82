/*
 * Builds the camera's property rows once and then points them at whichever camera is being edited.
 * The rows hold addresses of the camera's own fields, so binding another item, or none, must
 * replace all of them. RowOfField goes the other way, from a field's address to the row id that
 * Camera's Update and drag code expect. The order of the rows, the CameraRow ids and that address
 * table therefore have to change together.
 */
#include "project/CameraSheet.h"

#include "document/ItemChoiceField.h"
#include "document/ParameterField.h"
#include "document/SceneNameList.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "project/Camera.h"
#include "project/ItemSheets.h"
#include "ui/ChoiceButton.h"

namespace {

// The vector and its components are drag targets in the 3D view.
void MakeSelectable(VectorParameterRow& row) {
    row.SetSelectable(true);
    for (int32_t axis = 0; axis < 3; ++axis) row.Component(axis).SetSelectable(true);
}

}  // namespace

CameraSheet::CameraSheet(Control* parent) : PropertySheet(parent) { TitleItemSheet(*this, "Camera"); }

void CameraSheet::BuildRows() {
    // A second call returns here, so the member pointers keep naming the rows first built.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    parent = &AddRow<ItemChoiceRow>(root, "Parent");
    // The rows are added in the order of CameraRow's ids: these fill 3 to 16, each vector taking
    // four, one for itself and three for its components. Projection then follows as 17.
    BuildDragRows(root);
    projection = &AddRow<ChoiceRow>(root, "Projection");
    ChoiceButton& modes = projection->Choice()->Button();
    int32_t mode = 0;
    // The item data is the projection number stored in the frame, so the order of the texts
    // matters: "Top (XZ) View" gets 2, the number that the project file writes as "XZ".
    for (const char* text : {"Perspective", "Front (XY) View", "Top (XZ) View", "Right Side (ZY) View",
                             "Back (-XY) View", "Bottom (X-Z) View", "Left Side (-ZY) View"})
        modes.SetItemData(modes.AddItem(text), mode++);
}

// Position to Target: the rows whose values the 3D view drags.
void CameraSheet::BuildDragRows(PropertyRow& root) {
    position = &AddRow<PositionVectorRow>(root, "Position");
    MakeSelectable(*position);
    orientation = &AddRow<RotationVectorRow>(root, "Orientation");
    MakeSelectable(*orientation);
    zoom = &AddRow<ParameterRow>(root, "Zoom");
    zoom->SetSelectable(true);
    zoom->ParameterEditor()->SetDragSteps(0.01, 0.01);
    useTarget = &AddRow<ParameterRow>(root, "Use Target", ValueDisplay::OnOff);
    target = &AddRow<PositionVectorRow>(root, "Target");
    MakeSelectable(*target);
}

void CameraSheet::BindItem(PropertyGroup* item) {
    PropertySheet::BindItem(item);
    if (RootRow() == nullptr) return;  // never shown: no rows to unbind
    // An item that is not a camera, or no item, gives null here, and each Bind below then receives
    // null instead of a stale address.
    auto* camera = dynamic_cast<Camera*>(EditedItem());
    CameraFrame* frame = camera ? &camera->frame : nullptr;
    name->Bind(camera ? camera->NameForEditing() : nullptr);
    ItemChoiceField& parentChoice = *parent->ItemChoice();
    parentChoice.SetRegistry(camera ? CurrentLayoutItemRegistry() : nullptr);
    // The list is filled before the parent is bound, so the bound value meets the current names.
    parentChoice.FillList(&LayoutItemNames());
    parent->Bind(frame ? &frame->parent : nullptr);
    position->Bind(frame ? &frame->position : nullptr);
    orientation->Bind(frame ? &frame->orientation : nullptr);
    zoom->Bind(frame ? &frame->zoom : nullptr);
    useTarget->Bind(frame ? &frame->useTarget : nullptr);
    target->Bind(frame ? &frame->target : nullptr);
    projection->Bind(frame ? &frame->projection : nullptr);
    PlaceTopRows();
    if (camera != nullptr && camera->OpenRows().empty()) SelectRow(position, true);
}

int32_t CameraSheet::RowOfField(PropertyGroup* item, const void* value) {
    // The cast is unchecked: the caller must pass a Camera, never null. Orientation's X, Y and Z
    // answer to Heading, Pitch and Bank, rows 8 to 10.
    auto& camera = static_cast<Camera&>(*item);
    CameraFrame& frame = camera.frame;
    return RowOfAddress(value, {{camera.NameForEditing(), CameraRow::Name},
                                {&frame.parent, CameraRow::Parent},
                                {&frame.position.X, CameraRow::PositionX},
                                {&frame.position.Y, CameraRow::PositionY},
                                {&frame.position.Z, CameraRow::PositionZ},
                                {&frame.orientation.X, CameraRow::Heading},
                                {&frame.orientation.Y, CameraRow::Pitch},
                                {&frame.orientation.Z, CameraRow::Bank},
                                {&frame.zoom, CameraRow::Zoom},
                                {&frame.useTarget, CameraRow::UseTarget},
                                {&frame.target.X, CameraRow::TargetX},
                                {&frame.target.Y, CameraRow::TargetY},
                                {&frame.target.Z, CameraRow::TargetZ},
                                {&frame.projection, CameraRow::Projection}});
}
