/*
 * Supplies the binders for dragging an emitter in the 3D view. They hold the addresses of the
 * emitter's own values, so the emitter must outlive them. ForRow scales the source's steps to the
 * grid, then tests the spread, basis and source rows in turn.
 */
#include "project/EmitterBinders.h"

#include "engine/FountainAction.h"
#include "view3d/ViewGlobals.h"

EmitterBinders::EmitterBinders(FountainAction& emitter) : source_(emitter.Source) {
    VectorParameter& basis = emitter.BasisDirection;
    basis_.Bind(&basis.X.value, &basis.Y.value, &basis.Z.value);
    basis_.step = PlacementBinders::kAngleStep;
    spread_.Bind(&emitter.MinSpreadAngle.value, &emitter.MaxSpreadAngle.value, nullptr);
    spread_.step = PlacementBinders::kAngleStep;
}

DragBinder* EmitterBinders::ForRow(const EmitterDragRows& rows, int32_t rowId) {
    source_.ScaleSteps(GridSpacing());
    if (rowId == rows.minimumAngle || rowId == rows.minimumAngle + 1) return &spread_;
    // With basisDirection 11, row 13 is passed on as component 2.
    if (rowId >= rows.basisDirection && rowId <= rows.basisDirection + 3)
        return WithComponentLocks(basis_, rowId - rows.basisDirection);
    if (rowId < rows.sourcePosition) return nullptr;
    return source_.ForRow(rowId - rows.sourcePosition);
}
