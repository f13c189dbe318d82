/*
 * Lets a placed force be dragged in the view and stores its parent, Position and Orientation in
 * the project file. The constructor binds the drag binders to the addresses of the placement's
 * values, so the placement must outlive the parts. ForRow chooses a binder from a row's distance
 * to the first position row. Write and Read share their keywords, and both leave out Orientation
 * for a force that does not turn.
 */
#include "project/ForcePlacementParts.h"

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/ForcePlacement.h"
#include "engine/LayoutItem.h"
#include "engine/LayoutItemRegistry.h"
#include "engine/VectorParameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"

namespace {

// Having no parent counts as success, so Write goes on to the position without a "ParentItem"
// line.
int WriteParent(ProjectFileStream& stream, const ForcePlacement& placement) {
    if (placement.ParentItem() == nullptr) return kStreamOk;
    return stream.WriteKeyValue("ParentItem", placement.ParentItem()->name.Text());
}

void ReadParent(ProjectFileStream& stream, ForcePlacement& placement) {
    String name;
    // A failed read leaves the present parent in place.
    if (stream.ReadLine(name) != kStreamOk) return;
    LayoutItemRegistry* registry = CurrentLayoutItemRegistry();
    if (registry != nullptr) placement.AdoptParentItem(registry->AcquireByName(name));
}

}  // namespace

ForcePlacementParts::ForcePlacementParts(ForcePlacement& placement, ItemPlacement& shape, ForcePlacementRows rows,
                                         ForceOrientation orientation)
    : placement_(placement), rows_(rows), orientation_(orientation), shape_(shape) {
    VectorParameter& p = placement.Position;
    VectorParameter& o = placement.Orientation;
    position_.Bind(&p.X.value, &p.Y.value, &p.Z.value);
    turn_.Bind(&o.X.value, &o.Y.value, &o.Z.value);
    turn_.step = PlacementBinders::kAngleStep;
}

DragBinder* ForcePlacementParts::ForRow(int32_t rowId, double gridSpacing) {
    // Set anew on each call, as the spacing can differ between drags: a spacing of 5 gives a step
    // of 0.05. The turning step stays as the constructor set it.
    position_.step = gridSpacing * 0.01;
    shape_.ScaleSteps(gridSpacing);
    // Position, X, Y, Z, then Orientation, Heading, Pitch, Bank.
    const int32_t offset = rowId - rows_.position;
    const bool turns = orientation_ == ForceOrientation::Own;
    // With the force field's first position row at 7, row 9 has offset 2 and drags Y, while row 12
    // has offset 5, passed on as 1, and drags Heading. Offset 0 is the vector's own row.
    if (offset >= 0 && offset < 4) return WithComponentLocks(position_, offset);
    if (offset >= 4 && offset < 8 && turns) return WithComponentLocks(turn_, offset - 4);
    // Offsets 4 to 7 of a force that does not turn also come here, as its shape rows may start
    // among them. For the force field, rows 15 and 16 give null and row 17 becomes row 0 of the
    // shape.
    if (rowId < rows_.shapePosition) return nullptr;
    return shape_.ForRow(rowId - rows_.shapePosition);
}

int ForcePlacementParts::Write(ProjectFileStream& stream) const {
    int code = WriteParent(stream, placement_);
    if (code == kStreamOk) code = stream.WriteKey("Position");
    if (code == kStreamOk) code = WriteVectorParameter(stream, placement_.Position);
    if (orientation_ == ForceOrientation::None) return code;
    if (code == kStreamOk) code = stream.WriteKey("Orientation");
    if (code == kStreamOk) code = WriteVectorParameter(stream, placement_.Orientation);
    return code;
}

bool ForcePlacementParts::Read(ProjectFileStream& stream, const String& keyword) {
    if (keyword.Equals("ParentItem")) {
        ReadParent(stream, placement_);
        return true;
    }
    VectorParameter* vector = nullptr;
    if (keyword.Equals("Position")) vector = &placement_.Position;
    if (keyword.Equals("Orientation") && orientation_ == ForceOrientation::Own) vector = &placement_.Orientation;
    if (vector == nullptr) return false;
    // A value that does not parse keeps what it held, and the stream goes on.
    static_cast<void>(ReadVectorParameter(stream, *vector));
    return true;
}
