/*
 * Turns an item's keyed channels into its position, axes and matrices at a given time. Setters and
 * readers handle channels in threes, through SetKeys and Sample, and so depend on MotionChannel
 * listing each triple in sequence. LocalMatrix combines the sampled triples, WorldMatrix chains it
 * through the parents, and WorldPosition and WorldAxes build on that. Results are computed afresh
 * on each call, so changed keys show at once.
 */
#include "host/scene/HostItem.h"

#include <cassert>
#include <utility>

#include "foundation/Quaternion.h"

HostItem::HostItem(HostItemType type, uint32_t id, std::string name, std::string baseName, ObjectSource source,
                   std::string sourceText)
    : type_(type),
      id_(id),
      name_(std::move(name)),
      baseName_(std::move(baseName)),
      source_(source),
      sourceText_(std::move(sourceText)) {
    assert(id != 0);
    // The other channels default to 0; a scale of 0 would collapse an item that has no scale keys.
    for (MotionChannel scale : {MotionChannel::ScaleX, MotionChannel::ScaleY, MotionChannel::ScaleZ})
        Channel(scale) = HostEnvelope(1.0);
}

// Starting from Heading, number 3, this writes channels 3, 4 and 5. The first channel must
// therefore begin a triple.
void HostItem::SetKeys(MotionChannel first, double time, const Vec3& values, SpanShape shape) {
    const int base = static_cast<int>(first);
    const double components[3] = {values.x, values.y, values.z};
    for (int i = 0; i < 3; ++i) {
        HostKey key;
        key.time = time;
        key.value = components[i];
        key.shape = shape;
        Channel(static_cast<MotionChannel>(base + i)).SetKey(key);
    }
}

void HostItem::SetPositionKey(double time, const Vec3& position, SpanShape shape) {
    SetKeys(MotionChannel::PositionX, time, position, shape);
}

void HostItem::SetRotationKey(double time, const Vec3& headingPitchBank, SpanShape shape) {
    SetKeys(MotionChannel::Heading, time, headingPitchBank, shape);
}

void HostItem::SetScaleKey(double time, const Vec3& scale, SpanShape shape) {
    SetKeys(MotionChannel::ScaleX, time, scale, shape);
}

// Old keys go first, leaving a single key, which an envelope returns for every time.
void HostItem::SetPivot(const Vec3& pivot) {
    for (MotionChannel c : {MotionChannel::PivotX, MotionChannel::PivotY, MotionChannel::PivotZ}) Channel(c).Clear();
    SetKeys(MotionChannel::PivotX, 0.0, pivot, SpanShape::Tcb);
}

Vec3 HostItem::Sample(MotionChannel first, double t) const {
    const int base = static_cast<int>(first);
    return {Channel(first).Evaluate(t), Channel(static_cast<MotionChannel>(base + 1)).Evaluate(t),
            Channel(static_cast<MotionChannel>(base + 2)).Evaluate(t)};
}

Vec3 HostItem::Position(double t) const { return Sample(MotionChannel::PositionX, t); }
Vec3 HostItem::Rotation(double t) const { return Sample(MotionChannel::Heading, t); }
Vec3 HostItem::Scale(double t) const { return Sample(MotionChannel::ScaleX, t); }
Vec3 HostItem::Pivot(double t) const { return Sample(MotionChannel::PivotX, t); }

// The pivot goes to the origin first, so that scale and rotation act about it; then the
// position places it.
Matrix4 HostItem::LocalMatrix(double t) const {
    const Vec3 pivot = Pivot(t);
    Matrix4 toPivot;
    toPivot.SetTranslation(-pivot.x, -pivot.y, -pivot.z);
    Matrix4 placed;
    ComposeTransform(placed, Position(t), EulerToQuaternion(Rotation(t)), Scale(t));
    // The left factor acts first. With pivot x 1, position x 5, scale 2 and no rotation, a point
    // at x 2 goes to 1, then 2, then 7.
    return toPivot * placed;
}

// Walks up the parents instead of recursing, so a long chain costs no stack.
Matrix4 HostItem::WorldMatrix(double t) const {
    Matrix4 world = LocalMatrix(t);
    // Ends only at an item without a parent, so the parent links must not form a loop.
    for (const HostItem* parent = parent_; parent != nullptr; parent = parent->parent_)
        world = world * parent->LocalMatrix(t);
    return world;
}

// LocalMatrix moves the pivot exactly to Position, so the item's own rotation and scale play no
// part.
Vec3 HostItem::WorldPosition(double t) const {
    if (parent_ == nullptr) return Position(t);
    return parent_->WorldMatrix(t).TransformPoint(Position(t));
}

// The first three rows are the images of the item's unit axes, left unnormalised to keep the
// scale.
HostAxes HostItem::WorldAxes(double t) const {
    const Matrix4 world = WorldMatrix(t);
    return {{world.m[0][0], world.m[0][1], world.m[0][2]},
            {world.m[1][0], world.m[1][1], world.m[1][2]},
            {world.m[2][0], world.m[2][1], world.m[2][2]}};
}
