#pragma once

#include "engine/VectorParameter.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

class LayoutItem;

// Where a placed force (a wind, a force field) sits: an animatable position and orientation
// (heading, pitch, bank in radians) relative to an optional parent Layout item, and the world
// origin and rotation they gave at the last placement. The item's icons are drawn from
// worldOrigin and worldRotation.
//
// The placement holds one registry reference to its parent: it takes over the one its
// chooser acquired, takes its own when copied and releases it when the parent is replaced or
// the placement goes, so the parent's registry must outlive it.
class ForcePlacement {
public:
    ForcePlacement() = default;
    ForcePlacement(const ForcePlacement& other);
    ForcePlacement& operator=(const ForcePlacement&) = delete;
    ~ForcePlacement();

    LayoutItem* ParentItem() const { return parentItem_; }
    // Takes over one reference to item that the caller acquired (null: no parent) and releases
    // the reference held before. The parent is read as last sampled.
    void AdoptParentItem(LayoutItem* item);
    // The parent pointer itself, for a chooser that releases the reference it holds and puts
    // the chosen item's in its place.
    LayoutItem** ParentSlot() { return &parentItem_; }

    Vec3 worldOrigin;
    Quaternion worldRotation;
    VectorParameter Position;     // relative to the parent, or the world without one
    VectorParameter Orientation;  // heading, pitch, bank relative to the parent

protected:
    // From the current values of Position and Orientation (evaluated by the caller), at unit
    // scale and under the parent's world matrix when there is a parent: worldOrigin and
    // worldRotation (from the normalised rotation rows, so a parent's scale does not leak in).
    void Place();

private:
    LayoutItem* parentItem_ = nullptr;
};
