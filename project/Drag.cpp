/*
 * Connects a drag force to its sheet, the 3D view and the project file. Update maps an edited row
 * to change flags, taking the shape's mesh again or sampling the layout first where the row calls
 * for it, and FollowEdit then gives the mask that is returned. Drawing and picking both depend on
 * the current value of BoundingShapeUsage. The keywords that WriteProject writes are matched again
 * by ReadProject.
 */
#include "project/Drag.h"

#include "document/ChangeFlags.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "project/SharedItemBlocks.h"
#include "project/Version1Values.h"

Drag::Drag() { SetName("Drag"); }

uint32_t Drag::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    // Row 0 takes the same path as the placement rows 6 to 17: a redraw, with neither the mesh nor
    // the layout refreshed here.
    if (rowId == 0 || (rowId >= DragRow::Position && rowId <= DragRow::ScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == DragRow::BoundingShape || rowId == DragRow::ShapeType) {
        shape_.AcquireMesh();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    } else if (rowId == DragRow::Parent) {
        // The new parent moves the shape.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    }
    return FollowEdit(time, mask);
}

int32_t Drag::Draw(ViewContext& context) {
    if (!enabled || BoundingShapeUsage.value == 0.0) return 0;
    return shape_.Draw(context, ItemColorsOf(context).Shape(IsSelected()));
}

DragBinder* Drag::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    if (rowId < DragRow::Position) return nullptr;
    // Rows are passed on relative to Position, so Position (6) becomes 0 and ScaleZ (17) becomes
    // 11.
    return frameBinders_.ForRow(rowId - DragRow::Position);
}

bool Drag::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    return BoundingShapeUsage.value > 0.0 && HitsPoint(BoundingShape.worldPosition, start, end, distance);
}

int Drag::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    // The first failing code skips the remaining writes and is returned.
    if (code == kStreamOk) code = stream.WriteKey("Strength");
    if (code == kStreamOk) code = WriteParameter(stream, Strength);
    if (code == kStreamOk) code = stream.WriteKey("BoundingShapeUsage");
    if (code == kStreamOk) code = WriteParameter(stream, BoundingShapeUsage);
    if (code == kStreamOk) code = WriteBoundingShapeKeyword(stream, BoundingShape);
    return code;
}

bool Drag::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (keyword.Equals("Strength")) return Consumed(ReadParameter(stream, Strength));
    if (keyword.Equals("BoundingShapeUsage")) return Consumed(ReadParameter(stream, BoundingShapeUsage));
    return ReadBoundingShapeKeyword(stream, keyword, BoundingShape, shape_);
}

bool Drag::ImportVersion1Row(const String& keyword, const String& value) {
    if (keyword.Equals("Strength")) return ImportValues(value, {&Strength});
    return false;
}
