/*
 * Supplies one number of a Layout item's sampled motion as a value over time. Evaluate has the
 * shared item sample itself at the requested time, then LayoutItemChannelValue maps the channel
 * code to a vector and a component. The menu pairs labels with those codes. The source holds one
 * counted reference to its item.
 */
#include "engine/LayoutItemChannelSource.h"

#include "engine/LayoutItemRegistry.h"

// Menu order differs from code order, so a row's index is not its channel: row 9 carries code 28.
// Codes 15 to 18, the world quaternion, have no row.
const std::array<LayoutItemChannelEntry, 27> kLayoutItemChannelMenu = {{
    {"X Position", 0},
    {"Y Position", 1},
    {"Z Position", 2},
    {"Heading Rotation", 3},
    {"Pitch Rotation", 4},
    {"Bank Rotation", 5},
    {"X Scale", 6},
    {"Y Scale", 7},
    {"Z Scale", 8},
    {"X Pivot Point", 28},
    {"Y Pivot Point", 29},
    {"Z Pivot Point", 30},
    {"X World Position", 19},
    {"Y World Position", 20},
    {"Z World Position", 21},
    {"Heading World Rotation", 22},
    {"Pitch World Rotation", 23},
    {"Bank World Rotation", 24},
    {"X World Scale", 25},
    {"Y World Scale", 26},
    {"Z World Scale", 27},
    {"X World Velocity", 9},
    {"Y World Velocity", 10},
    {"Z World Velocity", 11},
    {"X World Angular Velocity", 12},
    {"Y World Angular Velocity", 13},
    {"Z World Angular Velocity", 14},
}};

namespace {

// Any index other than 0 or 1 gives z; callers pass 0 to 2.
double Component(const Vec3& v, int32_t index) { return index == 0 ? v.x : index == 1 ? v.y : v.z; }

}  // namespace

LayoutItemChannelSource::LayoutItemChannelSource(const LayoutItemChannelSource& other)
    : ValueSource(other), channel(other.channel), item_(other.item_) {
    if (item_ != nullptr) item_->Registry().Acquire(*item_);
}

LayoutItemChannelSource::~LayoutItemChannelSource() { AdoptItem(nullptr); }

void LayoutItemChannelSource::AdoptItem(LayoutItem* item) {
    LayoutItem* previous = item_;
    item_ = item;
    if (previous != nullptr) previous->Registry().Release(previous);
}

double LayoutItemChannelSource::Evaluate(double t) {
    if (item_ == nullptr) return 0.0;
    // Sources sharing an item at the same nonzero time cost one sampling, since Sample skips a
    // repeated time.
    item_->Sample(t);
    return LayoutItemChannelValue(*item_, channel);
}

// The tests run in ascending order, each relying on those before it for its lower bound. Channel
// 23 passes down to the world rotation, where 23 - 22 = 1 picks y, the pitch in radians.
double LayoutItemChannelValue(const LayoutItem& item, int32_t channel) {
    if (channel < 0 || channel > 30) return 0.0;
    if (channel < 3) return Component(item.position - item.pivot, channel);
    if (channel < 6) return Component(item.rotation, channel - 3);
    if (channel < 9) return Component(item.scale, channel - 6);
    if (channel < 12) return Component(item.worldVelocity, channel - 9);
    if (channel < 15) return Component(item.worldAngularVelocity, channel - 12);
    if (channel < 19) {
        const Quaternion& q = item.worldOrientation;
        const double wxyz[4] = {q.w, q.x, q.y, q.z};
        return wxyz[channel - 15];
    }
    if (channel < 22) return Component(item.worldPosition, channel - 19);
    if (channel < 25) return Component(item.worldRotation, channel - 22);
    if (channel < 28) return Component(item.worldScale, channel - 25);
    return Component(item.pivot, channel - 28);
}
