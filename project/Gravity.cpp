/*
 * Ties a gravity action to the 3D view and the project file. The identifier of an edited row
 * decides what is refreshed and which drag binder is handed out, so the ranges tested here depend
 * on the numbers in GravityRow. The arrow and the drags hold addresses of this object's own
 * values, which each constructor has to set.
 */
#include "project/Gravity.h"

#include "document/ChangeFlags.h"
#include "document/ViewContext.h"
#include "engine/Parameter.h"
#include "engine/VectorParameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "project/SharedItemBlocks.h"
#include "project/Version1Values.h"
#include "view3d/ViewGlobals.h"

Gravity::Gravity() {
    BindDrawables();
    SetName("Gravity");
}

// Only the base is copied. The drawables and binders start from their initialisers and are bound
// to this object's values; copied pointers would lead back to the other item.
Gravity::Gravity(const Gravity& other) : ControllerItem(other) { BindDrawables(); }

void Gravity::BindDrawables() {
    icon_.SetDirection(&rotation);
    direction_.Bind(&Direction.X.value, &Direction.Y.value, &Direction.Z.value);
    direction_.step = PlacementBinders::kAngleStep;
}

uint32_t Gravity::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    // Row 0 and the rows 4 to 7 and 10 to 21 only need a redraw. Strength, row 3, matches no
    // branch and leaves the mask at 0.
    if (rowId == 0 || (rowId >= GravityRow::Orientation && rowId <= GravityRow::Bank) ||
        (rowId >= GravityRow::Position && rowId <= GravityRow::ScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == GravityRow::BoundingShape || rowId == GravityRow::ShapeType) {
        shape_.AcquireMesh();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    } else if (rowId == GravityRow::Parent) {
        // A new parent moves the shape, so the layout is sampled before the view is redrawn.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    }
    // Runs for each edit, even with a mask of 0.
    return FollowEdit(time, mask);
}

int32_t Gravity::Draw(ViewContext& context) {
    // The result counts what was appended: 0 while disabled, 1 for the arrow alone, more with the
    // shape.
    if (!enabled) return 0;
    const ItemColors colors = ItemColorsOf(context);
    icon_.colour = colors.Icon(IsSelected());
    context.drawables->Append(&icon_);
    if (BoundingShapeUsage.value == 0.0) return 1;
    return 1 + shape_.Draw(context, colors.Shape(IsSelected()));
}

DragBinder* Gravity::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    // Set at the start of each drag, as the grid spacing may have changed since the last one.
    frameBinders_.ScaleSteps(GridSpacing());
    // Identifiers become offsets: row 5 is component 1 of the direction, and row 12 is row 2 of
    // the frame. Rows 8 and 9 lie between the two blocks and give no binder.
    if (rowId >= GravityRow::Orientation && rowId <= GravityRow::Bank)
        return WithComponentLocks(direction_, rowId - GravityRow::Orientation);
    if (rowId < GravityRow::Position) return nullptr;
    return frameBinders_.ForRow(rowId - GravityRow::Position);
}

bool Gravity::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    return BoundingShapeUsage.value > 0.0 && HitsPoint(BoundingShape.worldPosition, start, end, distance);
}

int Gravity::WriteProject(ProjectFileStream& stream) {
    // The first failing write stops the ones after it, and its code is returned.
    int code = WriteHead(stream);
    if (code == kStreamOk) code = stream.WriteKey("Strength");
    if (code == kStreamOk) code = WriteParameter(stream, Strength);
    if (code == kStreamOk) code = stream.WriteKey("Direction");
    if (code == kStreamOk) code = WriteVectorParameter(stream, Direction);
    if (code == kStreamOk) code = stream.WriteKey("BoundingShapeUsage");
    if (code == kStreamOk) code = WriteParameter(stream, BoundingShapeUsage);
    if (code == kStreamOk) code = WriteBoundingShapeKeyword(stream, BoundingShape);
    return code;
}

bool Gravity::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (keyword.Equals("Strength")) return Consumed(ReadParameter(stream, Strength));
    if (keyword.Equals("Direction")) return Consumed(ReadVectorParameter(stream, Direction));
    if (keyword.Equals("BoundingShapeUsage")) return Consumed(ReadParameter(stream, BoundingShapeUsage));
    return ReadBoundingShapeKeyword(stream, keyword, BoundingShape, shape_);
}

bool Gravity::ImportVersion1Row(const String& keyword, const String& value) {
    if (keyword.Equals("Rotation")) return ImportVector(value, Direction);
    if (keyword.Equals("Strength")) return ImportValues(value, {&Strength});
    return false;
}
