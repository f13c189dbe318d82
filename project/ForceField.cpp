/*
 * Implements a force field controller: how it is drawn and dragged, how it reacts to edited rows,
 * and how it is saved and loaded. The field's shape is held twice: FieldShape is what drawing and
 * saving read, and fieldShapeChoice is what the sheet edits. Update copies the choice into
 * FieldShape, while BindDrawables and ReadProject copy the other way, so the two agree after
 * construction, loading or an edit of that row. Both constructors call BindDrawables, because the
 * drawables are placed through addresses of this object's own world origin and rotation.
 */
#include "project/ForceField.h"

#include <iterator>

#include "document/ChangeFlags.h"
#include "document/ViewContext.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "project/SharedItemBlocks.h"
#include "project/Version1Values.h"
#include "view3d/ViewGlobals.h"

namespace {

// The file's words for the field's shapes, by value.
constexpr const char* kShapeWords[] = {"Point", "Line", "Plane"};

// The cast to size_t would turn a negative value into a huge index, so the one comparison rejects
// values on both sides of the table.
const char* ShapeWord(ForceFieldShape shape) {
    const auto index = static_cast<size_t>(shape);
    return index < std::size(kShapeWords) ? kShapeWords[index] : "";
}

// A word that names no shape reads as a point.
ForceFieldShape ShapeOfWord(const String& word) {
    // The index becomes the enumerator's value, so the words must stand in the enum's order:
    // "Plane", at index 2, reads as ForceFieldShape(2).
    for (size_t i = 0; i < std::size(kShapeWords); ++i)
        if (word.Equals(kShapeWords[i])) return static_cast<ForceFieldShape>(i);
    return ForceFieldShape::Point;
}

// Both ends count: Position (7) to Bank (14) covers the eight rows of the position and the
// orientation.
bool Between(int32_t rowId, int32_t first, int32_t last) { return rowId >= first && rowId <= last; }

}  // namespace

ForceField::ForceField() {
    BindDrawables();
    SetName("Force Field");
}

// The drawables and the placement parts are left out of the initializer list, so they are made
// afresh for this object; copied ones would refer to the other's members. BindDrawables then sets
// fieldShapeChoice from FieldShape, which therefore decides its final value.
ForceField::ForceField(const ForceField& other) : ControllerItem(other), fieldShapeChoice(other.fieldShapeChoice) {
    BindDrawables();
}

void ForceField::BindDrawables() {
    const Placement placement{&worldOrigin, &worldRotation};
    cross_.SetPlacement(placement);
    plane_.SetPlacement(placement);
    line_.SetPlacement(placement);
    point_.SetPlacement(placement);
    fieldShapeChoice = static_cast<int32_t>(FieldShape);
}

// Brings the state that depends on the edited row up to date, then hands FollowEdit the flags for
// that row. Row 0 is treated like a change of placement. A row outside the cases passes a mask of
// 0: Strength, for example, is row 3 and changes nothing that is drawn here.
uint32_t ForceField::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    if (rowId == 0 || Between(rowId, ForceFieldRow::Position, ForceFieldRow::Bank) ||
        Between(rowId, ForceFieldRow::ShapePosition, ForceFieldRow::ShapeScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == ForceFieldRow::FieldShape) {
        // The marker changes with the shape.
        FieldShape = static_cast<ForceFieldShape>(fieldShapeChoice);
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    } else if (rowId == ForceFieldRow::Parent || rowId == ForceFieldRow::ShapeParent) {
        // The new parent moves the field or its shape.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    } else if (rowId == ForceFieldRow::BoundingShape || rowId == ForceFieldRow::ShapeType) {
        shape_.AcquireMesh();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    }
    return FollowEdit(time, mask);
}

// The switch has no default, so a value outside the three shapes reaches the null at the end, and
// Draw then neither appends nor counts a marker.
MarkerDrawable* ForceField::Marker() {
    switch (FieldShape) {
        case ForceFieldShape::Point: return &point_;
        case ForceFieldShape::Line: return &line_;
        case ForceFieldShape::Plane: return &plane_;
    }
    return nullptr;
}

// Returns the number of drawables added: 0 when disabled, otherwise 1 for the cross and 1 for the
// marker, plus what shape_.Draw reports. A Point field with its bounding shape switched off gives
// 2.
int32_t ForceField::Draw(ViewContext& context) {
    if (!enabled) return 0;
    const ItemColors colors = ItemColorsOf(context);
    cross_.xColour = colors.Icon(IsSelected());
    cross_.arrowColour = cross_.xColour;
    context.drawables->Append(&cross_);
    int32_t count = 1;
    const uint32_t special = colors.Shape(IsSelected());
    if (MarkerDrawable* marker = Marker()) {
        marker->colour = special;
        context.drawables->Append(marker);
        ++count;
    }
    if (BoundingShapeUsage.value == 0.0) return count;
    return count + shape_.Draw(context, special);
}

// The grid spacing is read at the start of each drag, so the steps follow a grid that has changed
// since the last one.
DragBinder* ForceField::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    return placement_.ForRow(rowId, GridSpacing());
}

bool ForceField::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    // The origin is tried first and wins when both points are hit, even if the shape's centre lies
    // nearer along the segment.
    if (HitsPoint(worldOrigin, start, end, distance)) return true;
    return BoundingShapeUsage.value > 0.0 && HitsPoint(BoundingShape.worldPosition, start, end, distance);
}

// Each step runs only while the code is still kStreamOk, so the first failure stops the writing
// and its code is what the caller gets.
int ForceField::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = placement_.Write(stream);
    if (code == kStreamOk) code = stream.WriteKeyValue("FieldShape", ShapeWord(FieldShape));
    if (code == kStreamOk) code = stream.WriteKey("Strength");
    if (code == kStreamOk) code = WriteParameter(stream, Strength);
    if (code == kStreamOk) code = stream.WriteKey("FalloffExponent");
    if (code == kStreamOk) code = WriteParameter(stream, FalloffExponent);
    if (code == kStreamOk) code = stream.WriteKey("BoundingShapeUsage");
    if (code == kStreamOk) code = WriteParameter(stream, BoundingShapeUsage);
    if (code == kStreamOk) code = WriteBoundingShapeKeyword(stream, BoundingShape);
    return code;
}

bool ForceField::ReadProject(ProjectFileStream& stream, const String& keyword) {
    // The readers are asked in turn, and the first that knows the keyword ends the search. False
    // at the end tells the caller that the keyword belongs to none of them.
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (placement_.Read(stream, keyword)) return true;
    if (keyword.Equals("FieldShape")) {
        String word;
        // The result is dropped on purpose of going on: whatever the word holds passes through
        // ShapeOfWord, which always yields a valid shape.
        static_cast<void>(stream.ReadLine(word));
        FieldShape = ShapeOfWord(word);
        // The sheet's row is bound to fieldShapeChoice, so without this it would go on showing the
        // shape from before the load.
        fieldShapeChoice = static_cast<int32_t>(FieldShape);
        return true;
    }
    if (keyword.Equals("Strength")) return Consumed(ReadParameter(stream, Strength));
    if (keyword.Equals("FalloffExponent")) return Consumed(ReadParameter(stream, FalloffExponent));
    if (keyword.Equals("BoundingShapeUsage")) return Consumed(ReadParameter(stream, BoundingShapeUsage));
    return ReadBoundingShapeKeyword(stream, keyword, BoundingShape, shape_);
}

bool ForceField::ImportVersion1Row(const String& keyword, const String& value) {
    if (keyword.Equals("Strength")) return ImportValues(value, {&Strength});
    if (keyword.Equals("Position")) return ImportVector(value, Position);
    return false;
}
