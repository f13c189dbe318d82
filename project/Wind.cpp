/*
 * Keeps a controller's icons, bounding shape and stored form in step with its values. The icons
 * are given the addresses of this object's world position and rotation once, at construction, and
 * Draw appends them without placing them again. An edited row goes through Update, which refreshes
 * what the row affects before FollowEdit and then sets the fan's step. Reading and writing pass
 * through the same helpers for placement, parameters and bounding shape.
 */
#include "project/Wind.h"

#include <algorithm>

#include "document/ChangeFlags.h"
#include "document/ViewContext.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "project/ParameterKeywords.h"
#include "project/SharedItemBlocks.h"
#include "project/Version1Values.h"
#include "view3d/ViewGlobals.h"

namespace {

// The Parameters of the file, in its order after the placement.
constexpr ParameterKeyword<WindAction> kParameters[] = {
    {"ForwardStrength", &WindAction::ForwardStrength}, {"SwirlStrength", &WindAction::SwirlStrength},
    {"InwardStrength", &WindAction::InwardStrength},   {"Turbulence", &WindAction::Turbulence},
    {"UseBoundingShape", &WindAction::UseBoundingShape},
};

}  // namespace

Wind::Wind() {
    BindDrawables();
    SetName("Wind");
}

// The drawables are not copied: they start fresh and are bound to this object's own members.
// Copied ones would carry addresses inside the other object.
Wind::Wind(const Wind& other) : ControllerItem(other) { BindDrawables(); }

void Wind::BindDrawables() {
    cross_.SetPlacement({&worldOrigin, &worldRotation});
    fan_.SetPlacement({&worldOrigin, &worldRotation});
}

// The fan's step is worked out for every row, not only the strengths. Forward 50 with swirl -5
// sums to 45 and is held at 30; -10 with 4 gives -6.
uint32_t Wind::Update(double time, int32_t rowId) {
    uint32_t mask = ChangeFlag::View3D;
    if (rowId == WindRow::BoundingShape || rowId == WindRow::ShapeType) {
        shape_.AcquireMesh();
        mask |= ChangeFlag::Tree;
    } else if (rowId == WindRow::Parent || rowId == WindRow::ShapeParent) {
        SampleLayoutItems(time);
    }
    // The answer replaces the mask, so flags for this row have to be set before the call.
    mask = FollowEdit(time, mask);
    // A stronger wind spins the fan faster, a negative one backwards.
    fan_.angleStep = std::clamp(ForwardStrength.value + SwirlStrength.value, -kMaxFanStep, kMaxFanStep);
    return mask;
}

// The result counts drawables: 0 when disabled, 2 for the icons, plus what the shape reports.
int32_t Wind::Draw(ViewContext& context) {
    if (!enabled) return 0;
    const ItemColors colors = ItemColorsOf(context);
    cross_.xColour = colors.Icon(IsSelected());
    cross_.arrowColour = cross_.xColour;
    fan_.colour = cross_.xColour;
    context.drawables->Append(&cross_);
    context.drawables->Append(&fan_);
    if (UseBoundingShape.value == 0.0) return 2;
    return 2 + shape_.Draw(context, colors.Shape(IsSelected()));
}

DragBinder* Wind::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    return placement_.ForRow(rowId, GridSpacing());
}

bool Wind::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    if (HitsPoint(worldOrigin, start, end, distance)) return true;
    return UseBoundingShape.value > 0.0 && HitsPoint(BoundingShape.worldPosition, start, end, distance);
}

// Each part is written only while the code is kStreamOk, so the first failure ends the writing and
// is the code returned.
int Wind::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = placement_.Write(stream);
    if (code == kStreamOk) code = WriteParameters<WindAction>(stream, *this, kParameters);
    if (code == kStreamOk) code = WriteBoundingShapeKeyword(stream, BoundingShape);
    return code;
}

// The keyword is offered to one reader after another, and the first that takes it ends the search.
bool Wind::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (placement_.Read(stream, keyword)) return true;
    if (Parameter* parameter = FindParameter<WindAction>(*this, keyword, kParameters))
        return Consumed(ReadParameter(stream, *parameter));
    return ReadBoundingShapeKeyword(stream, keyword, BoundingShape, shape_);
}

// A known keyword answers true even when its value does not parse; false means only that the
// keyword is not one of these.
bool Wind::ImportVersion1Row(const String& keyword, const String& value) {
    if (keyword.Equals("Position")) return ImportVector(value, Position);
    if (keyword.Equals("Rotation")) return ImportVector(value, Orientation);
    if (keyword.Equals("FowardStrength")) return ImportValues(value, {&ForwardStrength});
    if (keyword.Equals("InwardStrength")) return ImportValues(value, {&InwardStrength});
    if (keyword.Equals("SwirlStrength")) return ImportValues(value, {&SwirlStrength});
    if (keyword.Equals("Turbulence")) return ImportValues(value, {&Turbulence});
    return false;
}
