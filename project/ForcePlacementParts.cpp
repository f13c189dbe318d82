#include "project/ForcePlacementParts.h"

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/ForcePlacement.h"
#include "engine/LayoutItem.h"
#include "engine/LayoutItemRegistry.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/PlacementBinders.h"

ForcePlacementBinders::ForcePlacementBinders(ForcePlacement& placement) {
    VectorParameter& p = placement.Position;
    VectorParameter& o = placement.Orientation;
    position.Bind(&p.X.value, &p.Y.value, &p.Z.value);
    orientation.Bind(&o.X.value, &o.Y.value, &o.Z.value);
    orientation.step = PlacementBinders::kAngleStep;
    ScaleSteps(1.0);
}

void ForcePlacementBinders::ScaleSteps(double gridSpacing) { position.step = gridSpacing * 0.01; }

DragBinder* ForcePlacementBinders::ForRow(int32_t offset) {
    if (offset < 0) return nullptr;
    if (offset < 4) return WithComponentLocks(position, offset);
    if (offset < 8) return WithComponentLocks(orientation, offset - 4);
    return nullptr;
}

int WriteForceParent(ProjectFileStream& stream, const ForcePlacement& placement) {
    if (placement.ParentItem() == nullptr) return kStreamOk;
    return stream.WriteKeyValue("ParentItem", placement.ParentItem()->name.Text());
}

void ReadForceParent(ProjectFileStream& stream, ForcePlacement& placement) {
    String name;
    if (stream.ReadLine(name) != kStreamOk) return;
    LayoutItemRegistry* registry = CurrentLayoutItemRegistry();
    if (registry != nullptr) placement.AdoptParentItem(registry->AcquireByName(name));
}
