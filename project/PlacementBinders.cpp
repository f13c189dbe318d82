/*
 * Ties four drag binders to one placement's values and picks the binder for a property row. The
 * binders hold pointers into the placement, which must therefore outlive them.
 */
#include "project/PlacementBinders.h"

#include <array>

#include "engine/ItemPlacement.h"

namespace {

void BindVector(DragBinder& binder, VectorParameter& vector) {
    binder.Bind(&vector.X.value, &vector.Y.value, &vector.Z.value);
}

}  // namespace

PlacementBinders::PlacementBinders(ItemPlacement& placement) {
    BindVector(position, placement.Position);
    BindVector(orientation, placement.Orientation);
    BindVector(size, placement.Size);
    // Shares the three values with the size binder, so both drags edit the same Size.
    BindVector(scale, placement.Size);
    orientation.step = kAngleStep;
    ScaleSteps(1.0);
}

void PlacementBinders::ScaleSteps(double gridSpacing) {
    position.step = gridSpacing * 0.01;
    size.step = gridSpacing * 0.005;
    scale.step = gridSpacing * 0.005;
}

DragBinder* PlacementBinders::ForRow(int32_t offset) {
    if (offset < 0) return nullptr;
    if (offset < 4) return WithComponentLocks(position, offset);
    if (offset < 8) return WithComponentLocks(orientation, offset - 4);
    if (offset == 8) return WithComponentLocks(scale, 0);
    // Offset 8 is the whole Scale, so 9 to 11 become components 1 to 3: offset 10 gives 2, which
    // locks X and Z.
    if (offset < 12) return WithComponentLocks(size, offset - 8);
    return nullptr;
}

DragBinder* WithComponentLocks(DragBinder& binder, int32_t component) {
    // Each component row keeps the other two values.
    constexpr std::array<uint32_t, 4> kLocks = {0, kLockY | kLockZ, kLockX | kLockZ, kLockX | kLockY};
    // Indexes unchecked: component must be 0 to 3.
    binder.locks = kLocks[static_cast<size_t>(component)];
    return &binder;
}
