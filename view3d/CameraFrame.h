#pragma once

#include <cstdint>

#include "engine/Parameter.h"
#include "engine/VectorParameter.h"
#include "view3d/ViewCamera.h"

class LayoutItem;

// The animatable source of a camera pose: position, orientation (heading, pitch, bank in
// radians) and zoom, optionally relative to a Layout item and turned towards a target.
// Evaluate writes the pose at a time into its own ViewCamera.
class CameraFrame {
public:
    CameraFrame();
    // The animated values with their sources, the view camera, the parent and the
    // projection are copied.
    CameraFrame(const CameraFrame& other) = default;
    CameraFrame& operator=(const CameraFrame&) = delete;
    virtual ~CameraFrame() = default;

    // Places the view camera at t: the evaluated values, carried by the parent's world
    // frame when there is one, turned to the target when it is used, with the projection.
    virtual void Evaluate(double t);

    // Not owned: whoever sets it holds the item's registry reference.
    LayoutItem* parent = nullptr;
    VectorParameter position;
    VectorParameter orientation;
    Parameter zoom;
    // The target is used when this value exceeds 1e-10.
    Parameter useTarget;
    // A world point: the parent does not carry it.
    VectorParameter target;
    ViewCamera viewCamera;
    // 0 perspective; 1 to 6 the orthographic view directions; anything else is perspective.
    int32_t projection = 0;

private:
    Vec3 TurnToTarget(const Vec3& position, const Vec3& hpb, double t);
    void ApplyProjection();
};
