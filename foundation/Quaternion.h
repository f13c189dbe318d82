#pragma once

#include "foundation/Vec3.h"

struct Matrix3;

// A rotation as (w, x, y, z); (1, 0, 0, 0), the default, is no rotation.
struct Quaternion {
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    void Assign(const Quaternion& q) { *this = q; }
    constexpr Quaternion Scale(double s) const { return {w * s, x * s, y * s, z * s}; }
    constexpr Quaternion Divide(double s) const { return {w / s, x / s, y / s, z / s}; }
    // Hamilton product this x q.
    constexpr Quaternion Multiply(const Quaternion& q) const {
        return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y + y * q.w + z * q.x - x * q.z, w * q.z + z * q.w + x * q.y - y * q.x};
    }
    double Norm() const;
    // (w, -x, -y, -z) over the squared norm; no test for zero.
    Quaternion Inverse() const;
    Quaternion Exp() const;
    // The rotation for row vectors, from a normalised copy.
    Matrix3 ToMatrix3() const;
    // The vector part of this x (0, v) x Inverse.
    Vec3 RotateVector(const Vec3& v) const;
    // The same with the inverse given (it must be this one's Inverse()), for a loop that turns
    // many vectors by one rotation.
    constexpr Vec3 RotateVector(const Vec3& v, const Quaternion& inverse) const {
        const Quaternion rotated = Multiply(FromVector(v)).Multiply(inverse);
        return {rotated.x, rotated.y, rotated.z};
    }
    static constexpr Quaternion FromVector(const Vec3& v) { return {0.0, v.x, v.y, v.z}; }

    constexpr bool operator==(const Quaternion&) const = default;
};

// q(H about y) x q(P about x) x q(B about z) for hpb = (H, P, B).
Quaternion EulerToQuaternion(const Vec3& hpb);
// Heading, pitch and bank of the rotation q.
Vec3 QuaternionToEuler(const Quaternion& q);
