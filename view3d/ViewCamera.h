#pragma once

#include <cstdint>

#include "foundation/Matrix.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"
#include "view3d/NamedEntry.h"

// How a view projects the world.
enum class ProjectionType : int32_t { None = 0, Perspective = 1, Orthographic = 2 };

// Which way an orthographic view looks; the numbers are those of the camera's projection
// menu (0 is its perspective entry).
enum class ViewDirection : int32_t {
    None = 0,
    Front = 1,   // XY
    Top = 2,     // XZ
    Right = 3,   // ZY
    Back = 4,    // -XY
    Bottom = 5,  // X-Z
    Left = 6,    // -ZY
};

// The pose a 3D view looks through. The view's half-height is 1 / zoom; a perspective
// camera looks along its own +z axis.
class ViewCamera : public NamedEntry {
public:
    ViewCamera() = default;
    // The copy starts with an empty name; the pose, type and direction are copied.
    ViewCamera(const ViewCamera& other);
    ViewCamera& operator=(const ViewCamera&) = delete;

    // matrix := scale (zoom) x rotation x translation (position), for row vectors; then
    // stores the three values.
    void SetPose(const Vec3& position, const Quaternion& rotation, double zoom);

    Vec3 position;
    Quaternion rotation;
    double zoom = 1.0;
    ProjectionType type = ProjectionType::Perspective;
    Matrix4 matrix;
    ViewDirection direction = ViewDirection::None;
};

// The camera of every view that has none of its own; it lives as long as the module.
ViewCamera& DefaultCamera();
