/*
 * Ties a flocking force to its sheet, the 3D view and the project file. The drawables and the
 * radius binder are given addresses inside this very object, so both constructors run
 * BindDrawables. The matrices of the two goal spheres are derived from the radii and worldOrigin:
 * Update refreshes them after FollowEdit, and Draw shows them as last placed. One keyword table
 * serves both writing and reading the Parameters.
 */
#include "project/Flocking.h"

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

// The Parameters of the file, in its order after the goal.
constexpr ParameterKeyword<FlockingAction> kParameters[] = {
    {"MinAcceleration", &FlockingAction::MinAcceleration},
    {"MaxAcceleration", &FlockingAction::MaxAcceleration},
    {"MinGoalRadius", &FlockingAction::MinGoalRadius},
    {"MaxGoalRadius", &FlockingAction::MaxGoalRadius},
    {"FalloffPercentage", &FlockingAction::FalloffPercentage},
    {"MinCutoffSpeed", &FlockingAction::MinCutoffSpeed},
    {"MaxCutoffSpeed", &FlockingAction::MaxCutoffSpeed},
    {"MaxDivergence", &FlockingAction::MaxDivergence},
    {"BoundingShapeUsage", &FlockingAction::BoundingShapeUsage},
};

bool Between(int32_t rowId, int32_t first, int32_t last) { return rowId >= first && rowId <= last; }

// The identity scaled by the radius on every axis, at the point.
void SetSphere(Matrix4& matrix, double radius, const Vec3& at) {
    // Only the diagonal and the translation are set, so the other elements must already be those
    // of the identity. A radius of 2 at (1, 0, 5) puts 2 in the first three diagonal elements and
    // 1, 0, 5 in row 3.
    for (int axis = 0; axis < 3; ++axis) matrix.m[axis][axis] = radius;
    matrix.m[3][0] = at.x;
    matrix.m[3][1] = at.y;
    matrix.m[3][2] = at.z;
}

}  // namespace

Flocking::Flocking() {
    BindDrawables();
    SetName("Flocking & Swarming");
}

// The base copies the values, while the drawables and binders start fresh and are bound to this
// object. Copying them instead would leave a clone pointing at the other's members.
Flocking::Flocking(const Flocking& other) : ControllerItem(other) { BindDrawables(); }

void Flocking::BindDrawables() {
    goal_.SetPlacement({&worldOrigin, &worldRotation});
    // The spheres keep pointers, so PlaceSpheres can rewrite both matrices in place without
    // binding again.
    innerSphere_.matrix = &inner_;
    outerSphere_.matrix = &outer_;
    // The first slot answers to the primary button and the third to the middle one, which is why
    // the second is left null.
    radii_.Bind(&MinGoalRadius.value, nullptr, &MaxGoalRadius.value);
    // Gives the matrices their values before any Update has run.
    PlaceSpheres();
}

void Flocking::PlaceSpheres() {
    SetSphere(inner_, MinGoalRadius.value, worldOrigin);
    SetSphere(outer_, MaxGoalRadius.value, worldOrigin);
}

uint32_t Flocking::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    // Row 0, the radii (5 and 6), the goal's position (12 to 15) and the shape's placement (18 to
    // 29) need only a redraw.
    if (rowId == 0 || Between(rowId, FlockingRow::MinGoalRadius, FlockingRow::MaxGoalRadius) ||
        Between(rowId, FlockingRow::Position, FlockingRow::PositionZ) ||
        Between(rowId, FlockingRow::ShapePosition, FlockingRow::ShapeScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == FlockingRow::Parent || rowId == FlockingRow::ShapeParent) {
        // The new parent moves the goal or the shape.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    } else if (rowId == FlockingRow::BoundingShape || rowId == FlockingRow::ShapeType) {
        shape_.AcquireMesh();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    }
    mask = FollowEdit(time, mask);
    // Done last and for every row, so that the spheres match the radii and worldOrigin as they
    // stand once the edit has been followed.
    PlaceSpheres();
    return mask;
}

int32_t Flocking::Draw(ViewContext& context) {
    if (!enabled) return 0;
    const ItemColors colors = ItemColorsOf(context);
    const bool selected = IsSelected();
    // The selected goal takes the dynamic colour as it is; unselected, it takes the normal colour
    // with alternateAlpha as its fourth byte, as the spheres do with the dynamic colour.
    goal_.colour = selected ? colors.dynamic : ItemColors::WithFourthByte(colors.normal, colors.alternateAlpha);
    // The list receives the address of a member, so this object must outlive the list's use of it.
    context.drawables->Append(&goal_);
    int32_t count = 1;
    if (selected) {
        innerSphere_.colour = ItemColors::WithFourthByte(colors.dynamic, colors.alternateAlpha);
        outerSphere_.colour = innerSphere_.colour;
        context.drawables->Append(&innerSphere_);
        context.drawables->Append(&outerSphere_);
        count += 2;
    }
    // The goal counts one and the spheres two, so with the shape switched off the result is 1, or
    // 3 while selected.
    if (BoundingShapeUsage.value == 0.0) return count;
    return count + shape_.Draw(context, colors.Shape(selected));
}

DragBinder* Flocking::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    const double grid = GridSpacing();
    // Set on each call so that it follows the current grid: a spacing of 0.5 gives a step of
    // 0.005.
    radii_.step = grid * 0.01;
    if (rowId == FlockingRow::MinGoalRadius || rowId == FlockingRow::MaxGoalRadius) return &radii_;
    // The row is passed on unshifted, because placement_ was built with the first rows of both
    // placements.
    return placement_.ForRow(rowId, grid);
}

bool Flocking::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    // The goal is tried first, so it wins even over a shape centre that lies nearer to the start.
    if (HitsPoint(worldOrigin, start, end, distance)) return true;
    return BoundingShapeUsage.value > 0.0 && HitsPoint(BoundingShape.worldPosition, start, end, distance);
}

int Flocking::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = placement_.Write(stream);
    if (code == kStreamOk) code = WriteParameters<FlockingAction>(stream, *this, kParameters);
    if (code == kStreamOk) code = WriteBoundingShapeKeyword(stream, BoundingShape);
    return code;
}

bool Flocking::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (placement_.Read(stream, keyword)) return true;
    // A keyword missing from the table gives null and falls through to the bounding shape.
    if (Parameter* parameter = FindParameter<FlockingAction>(*this, keyword, kParameters))
        return Consumed(ReadParameter(stream, *parameter));
    return ReadBoundingShapeKeyword(stream, keyword, BoundingShape, shape_);
}

bool Flocking::ImportVersion1Row(const String& keyword, const String& value) {
    if (keyword.Equals("Position")) return ImportVector(value, Position);
    if (keyword.Equals("FalloffPercentage")) return ImportValues(value, {&FalloffPercentage});
    // One version 1 row supplies both ends of a range here, listed minimum first, as for
    // GoalRadius and CutoffSpeed; Divergence has only a maximum to fill.
    if (keyword.Equals("Strength")) return ImportValues(value, {&MinAcceleration, &MaxAcceleration});
    if (keyword.Equals("GoalRadius")) return ImportValues(value, {&MinGoalRadius, &MaxGoalRadius});
    if (keyword.Equals("CutoffSpeed")) return ImportValues(value, {&MinCutoffSpeed, &MaxCutoffSpeed});
    if (keyword.Equals("Divergence")) return ImportValues(value, {&MaxDivergence});
    return false;
}
