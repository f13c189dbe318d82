#pragma once

#include <cstdint>

#include "engine/NamedObject.h"
#include "foundation/Matrix.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"
#include "platform/ItemInfo.h"

class LayoutItemRegistry;

// One item of the host scene (object, light, camera or bone) that the project refers to,
// shared by reference count through the registry that made it, with its motion as last
// sampled. Only its registry creates and deletes it; holders keep the pointer from an
// acquire until their matching release.
class LayoutItem : public NamedObject {
public:
    LayoutItem(LayoutItemRegistry& registry, HostItemId id, const String& name);

    // Reads the item's motion at t (seconds) from the registry's host service: placement and
    // world frame at t, and velocity and angular velocity by central differences over half a
    // frame either side. Does nothing without a host identifier or host service, or when t
    // is the time of the last sample and not 0 (time 0 is always sampled afresh).
    void Sample(double t);

    int32_t RefCount() const { return refCount_; }
    LayoutItemRegistry& Registry() const { return *registry_; }

    double sampleTime = 0.0;
    Vec3 position;                  // relative to the parent
    Vec3 pivot;                     // in the item's own space
    Vec3 rotation;                  // heading, pitch, bank relative to the parent, radians
    Vec3 scale{1.0, 1.0, 1.0};      // relative to the parent
    Vec3 worldPosition;             // the item's origin in the world
    Vec3 worldRotation;             // heading, pitch, bank in the world, radians
    Quaternion worldOrientation;
    Vec3 worldScale{1.0, 1.0, 1.0};  // lengths of the item's world axes
    Vec3 worldVelocity;             // units per second
    Vec3 worldAngularVelocity;      // radians per second
    Matrix4 worldMatrix;            // item space to world space, for row vectors

private:
    friend class LayoutItemRegistry;

    void SamplePlacement(double t);
    void SampleVelocities(double t, double h);
    Vec3 HostParameter(ItemParam code, double t) const;
    Quaternion WorldOrientationAt(double t) const;

    LayoutItemRegistry* registry_;
    int32_t refCount_ = 0;
};
