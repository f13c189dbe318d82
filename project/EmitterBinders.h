#pragma once

#include <cstdint>

#include "project/PlacementBinders.h"
#include "view3d/DragBinder.h"

class FountainAction;

// The identifiers an emitter's sheet gives the rows that its 3D view drags.
struct EmitterDragRows {
    int32_t minimumAngle;    // the maximum angle follows
    int32_t basisDirection;  // its heading, pitch and bank follow
    int32_t sourcePosition;  // the source's placement rows follow, through its Scale Z
};

// The binders that drag an emitter in the 3D view: the spread angles, the basis direction
// and the source's placement. The emitter is the owner's.
class EmitterBinders {
public:
    explicit EmitterBinders(FountainAction& emitter);

    // The binder for the row, its locks set and its steps following the view's grid; null
    // for a row that does not drag.
    DragBinder* ForRow(const EmitterDragRows& rows, int32_t rowId);

private:
    PlacementBinders source_;
    XYZDrag basis_;
    AxisDrag spread_;
};
