#pragma once

#include <GL/gl.h>

#include "foundation/Matrix.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

// Where an item sits, read at every draw: its owner's evaluated world position and rotation
// (an item frame's or a source's). Both point into the owner, which outlives the drawable.
struct Placement {
    const Vec3* position = nullptr;
    const Quaternion* rotation = nullptr;

    bool IsSet() const { return position != nullptr && rotation != nullptr; }
};

// The scale s on every axis, then the rotation, then the position: p maps to
// p x S x R + position.
inline Matrix4 PlacementTransform(const Vec3& position, const Quaternion& rotation, double scale) {
    Matrix4 transform;
    ComposeTransform(transform, position, rotation, {scale, scale, scale});
    return transform;
}

// Multiplies the current OpenGL matrix by a row-vector matrix. OpenGL's column-major
// storage of the column-vector form is the same sixteen numbers in the same order.
inline void MultiplyGLMatrix(const Matrix4& m) { glMultMatrixd(&m.m[0][0]); }
