/*
 * Quaternion operations that need square roots or trigonometry, and the conversions to and from
 * Euler angles. Angles become a product of three single-axis turns; the way back goes through the
 * rotation matrix.
 */
#include "foundation/Quaternion.h"

#include "foundation/Matrix.h"

double Quaternion::Norm() const { return std::sqrt(w * w + x * x + y * y + z * z); }

Quaternion Quaternion::Inverse() const { return Quaternion{w, -x, -y, -z}.Divide(w * w + x * x + y * y + z * z); }

Quaternion Quaternion::Exp() const {
    const double a = std::sqrt(x * x + y * y + z * z);
    // sin(a) / a tends to 1 as a nears 0, so the limit replaces a division by zero.
    const double s = a > 1e-10 ? std::sin(a) / a : 1.0;
    const double e = w != 0.0 ? std::exp(w) : 1.0;
    return {e * std::cos(a), e * s * x, e * s * y, e * s * z};
}

Matrix3 Quaternion::ToMatrix3() const {
    // The formulas below hold for unit length only; the quaternion must not be zero.
    const Quaternion q = Divide(Norm());
    Matrix3 r;
    r.m[0][0] = 1.0 - 2.0 * q.y * q.y - 2.0 * q.z * q.z;
    r.m[0][1] = 2.0 * q.x * q.y + 2.0 * q.w * q.z;
    r.m[0][2] = 2.0 * q.x * q.z - 2.0 * q.w * q.y;
    r.m[1][0] = 2.0 * q.x * q.y - 2.0 * q.w * q.z;
    r.m[1][1] = 1.0 - 2.0 * q.x * q.x - 2.0 * q.z * q.z;
    r.m[1][2] = 2.0 * q.y * q.z + 2.0 * q.w * q.x;
    r.m[2][0] = 2.0 * q.x * q.z + 2.0 * q.w * q.y;
    r.m[2][1] = 2.0 * q.y * q.z - 2.0 * q.w * q.x;
    r.m[2][2] = 1.0 - 2.0 * q.x * q.x - 2.0 * q.y * q.y;
    return r;
}

Vec3 Quaternion::RotateVector(const Vec3& v) const { return RotateVector(v, Inverse()); }

namespace {

enum class Axis { X, Y, Z };

Quaternion AboutAxis(double angle, Axis axis) {
    // Half the angle, because RotateVector multiplies by the quaternion on one side and its
    // inverse on the other.
    Quaternion q{std::cos(angle / 2.0), 0.0, 0.0, 0.0};
    const double s = std::sin(angle / 2.0);
    if (axis == Axis::X) q.x = s;
    else if (axis == Axis::Y) q.y = s;
    else q.z = s;
    return q;
}

}  // namespace

Quaternion EulerToQuaternion(const Vec3& hpb) {
    // The rightmost factor acts first: bank, then pitch, then heading.
    return AboutAxis(hpb.x, Axis::Y).Multiply(AboutAxis(hpb.y, Axis::X)).Multiply(AboutAxis(hpb.z, Axis::Z));
}

Vec3 QuaternionToEuler(const Quaternion& q) { return q.ToMatrix3().ToEuler(); }
