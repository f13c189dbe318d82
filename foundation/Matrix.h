#pragma once

#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

struct Matrix4;

// 3x3 rotation, row-major, for row vectors (v x M). Defaults to the identity.
struct Matrix3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    void SetIdentity() { *this = Matrix3{}; }
    static void Multiply(const Matrix3& a, const Matrix3& b, Matrix3& out);  // out = a x b
    Vec3 TransformVector(const Vec3& v) const;
    void TransposeInPlace();
    // The nine values into the upper left of out; row 3 and column 3 zero, out[3][3] = 1.
    void ToMatrix4(Matrix4& out) const;
    Quaternion ToQuaternion() const;
    // Heading, pitch and bank; at gimbal lock the bank is 0.
    Vec3 ToEuler() const;
};

// 4x4 transform, row-major, for row vectors; the translation is row 3 and the last column
// is (0, 0, 0, 1) for every matrix the system builds. Defaults to the identity.
struct Matrix4 {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    void SetIdentity() { *this = Matrix4{}; }
    static void Multiply(const Matrix4& a, const Matrix4& b, Matrix4& out);  // out = a x b
    static void Copy(const Matrix4& source, Matrix4& destination) { destination = source; }
    // (x, y, z, 1) x M, the first three components; no division by the fourth.
    Vec3 TransformPoint(const Vec3& p) const;
    void SetScale(double sx, double sy, double sz);
    void SetTranslation(double tx, double ty, double tz);
    // out = inverse of m. Returns 0, or -1 when m is singular; out is then left as it was.
    // m itself is never changed.
    static int Inverse(const Matrix4& m, Matrix4& out);
};

inline Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
    Matrix3 out;
    Matrix3::Multiply(a, b, out);
    return out;
}

inline Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    Matrix4::Multiply(a, b, out);
    return out;
}

// out = scale x rotation x translation: scale applied first, then rotation, then position.
void ComposeTransform(Matrix4& out, const Vec3& position, const Quaternion& rotation, const Vec3& scale);

// The rotation part of a world matrix that may carry a scale: its first three rows, each
// normalised (a zero row stays zero), as a quaternion.
Quaternion RotationOfRows(const Matrix4& m);

// Inverse of the n x n row-major matrix a into out, by LU decomposition with implicit
// partial pivoting. a is decomposed in place. Returns -1 (out untouched) when a row of a is
// all zero, 0 otherwise.
int InvertMatrixLU(double* a, double* out, int n);
