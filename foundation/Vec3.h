#pragma once

#include <cmath>

// Three doubles: a point, a direction, or heading/pitch/bank angles (x = H, y = P, z = B).
// Vectors are row vectors throughout: a point p is transformed as p x M.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vec3 Add(const Vec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 Subtract(const Vec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 Scale(double s) const { return {x * s, y * s, z * s}; }
    // No test for zero: callers guard their divisors.
    constexpr Vec3 Divide(double s) const { return {x / s, y / s, z / s}; }
    constexpr double Dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr Vec3 Cross(const Vec3& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Divides by the length unless it is exactly 0; a zero vector stays zero.
    void Normalize() {
        const double length = Length();
        if (length != 0.0) *this = Divide(length);
    }
    constexpr Vec3 Negated() const { return {-x, -y, -z}; }

    constexpr Vec3 AddAssign(const Vec3& v) { return *this = Add(v); }
    constexpr Vec3 SubtractAssign(const Vec3& v) { return *this = Subtract(v); }
    constexpr Vec3 ScaleAssign(double s) { return *this = Scale(s); }
    constexpr Vec3 DivideAssign(double s) { return *this = Divide(s); }

    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) { return a.Add(b); }
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) { return a.Subtract(b); }
constexpr Vec3 operator-(const Vec3& a) { return a.Negated(); }
constexpr Vec3 operator*(const Vec3& a, double s) { return a.Scale(s); }
constexpr Vec3 operator*(double s, const Vec3& a) { return a.Scale(s); }
constexpr Vec3 operator/(const Vec3& a, double s) { return a.Divide(s); }
constexpr Vec3& operator+=(Vec3& a, const Vec3& b) { return a = a.Add(b); }
constexpr Vec3& operator-=(Vec3& a, const Vec3& b) { return a = a.Subtract(b); }
constexpr Vec3& operator*=(Vec3& a, double s) { return a = a.Scale(s); }
constexpr Vec3& operator/=(Vec3& a, double s) { return a = a.Divide(s); }

// The value of pi that the whole system uses.
inline constexpr double kPi = 3.14159265359;

// True when the line through a and b meets the sphere at a parameter t with 0 < t < best;
// best then holds the smallest such t. Tangent lines miss. t may exceed 1, so the whole ray
// beyond b counts; calling it for several spheres keeps the nearest hit in best.
bool SegmentHitsSphere(const Vec3& centre, double radius, const Vec3& a, const Vec3& b, double& best);
