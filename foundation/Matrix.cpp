/*
 * Matrix arithmetic for row vectors: the vector stands on the left, so in a product the left
 * factor acts first. ComposeTransform builds a transform on that rule from the setters and the 4x4
 * product, and RotationOfRows takes the rotation back out of such a matrix. Inversion runs through
 * a general n x n routine, which factors its input once with DecomposeLU and then solves for one
 * column of the inverse at a time with SubstituteLU.
 */
#include "foundation/Matrix.h"

#include <algorithm>
#include <vector>

void Matrix3::Multiply(const Matrix3& a, const Matrix3& b, Matrix3& out) {
    // Built in a local so that out may be the same object as a or b; written directly, it would
    // overwrite elements still to be read.
    Matrix3 product;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            product.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    out = product;
}

Vec3 Matrix3::TransformVector(const Vec3& v) const {
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

void Matrix3::TransposeInPlace() {
    std::swap(m[0][1], m[1][0]);
    std::swap(m[0][2], m[2][0]);
    std::swap(m[1][2], m[2][1]);
}

void Matrix3::ToMatrix4(Matrix4& out) const {
    out = Matrix4{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.m[i][j] = m[i][j];
}

// For a rotation, the trace plus 1 is 4w², and each difference of mirrored elements is 4w times a
// component. Near w = 0 that division breaks down, so x, y and z are tried in turn. A half turn
// about y has the diagonal (-1, 1, -1): s is 0, again 0, then 1, which gives (0, 0, 1, 0).
Quaternion Matrix3::ToQuaternion() const {
    double s = (m[0][0] + m[1][1] + m[2][2] + 1.0) / 4.0;
    if (s > 1e-10) {
        const double w = std::sqrt(s);
        const double d = 4.0 * w;
        return {w, (m[1][2] - m[2][1]) / d, (m[2][0] - m[0][2]) / d, (m[0][1] - m[1][0]) / d};
    }
    s = -(m[1][1] + m[2][2]) / 2.0;
    if (s > 1e-10) {
        const double x = std::sqrt(s);
        return {0.0, x, m[0][1] / (2.0 * x), m[0][2] / (2.0 * x)};
    }
    s = (1.0 - m[2][2]) / 2.0;
    if (s > 1e-10) {
        const double y = std::sqrt(s);
        return {0.0, 0.0, y, m[1][2] / (2.0 * y)};
    }
    return {0.0, 0.0, 0.0, 1.0};
}

Vec3 Matrix3::ToEuler() const {
    // Rounding can push |sp| a hair past 1; clamped so that c is never NaN.
    const double sp = std::clamp(-m[2][1], -1.0, 1.0);
    const double c = std::sqrt(1.0 - sp * sp);
    if (c > 0.0)
        return {std::atan2(m[2][0] / c, m[2][2] / c), std::atan2(sp, c), std::atan2(m[0][1] / c, m[1][1] / c)};
    // At pitch ±90° heading and bank turn about the same axis, so the whole turn is given to the
    // heading.
    return {std::atan2(-m[0][2], m[1][2] / sp), std::atan2(sp, 0.0), 0.0};
}

void Matrix4::Multiply(const Matrix4& a, const Matrix4& b, Matrix4& out) {
    Matrix4 product;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            product.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    out = product;
}

Vec3 Matrix4::TransformPoint(const Vec3& p) const {
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

void Matrix4::SetScale(double sx, double sy, double sz) {
    *this = Matrix4{};
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
}

void Matrix4::SetTranslation(double tx, double ty, double tz) {
    *this = Matrix4{};
    m[3][0] = tx;
    m[3][1] = ty;
    m[3][2] = tz;
}

int Matrix4::Inverse(const Matrix4& m, Matrix4& out) {
    // InvertMatrixLU overwrites its input with the factors; the copy keeps m intact and lets out
    // be m itself.
    Matrix4 work = m;
    return InvertMatrixLU(&work.m[0][0], &out.m[0][0], 4);
}

void ComposeTransform(Matrix4& out, const Vec3& position, const Quaternion& rotation, const Vec3& scale) {
    Matrix4 scaling;
    scaling.SetScale(scale.x, scale.y, scale.z);
    Matrix4 turning;
    rotation.ToMatrix3().ToMatrix4(turning);
    Matrix4 moving;
    moving.SetTranslation(position.x, position.y, position.z);
    // With scale 2, a quarter turn about z and position (5, 0, 0), the point (1, 0, 0) becomes (2,
    // 0, 0), then (0, 2, 0), then (5, 2, 0).
    out = scaling * turning * moving;
}

Quaternion RotationOfRows(const Matrix4& m) {
    Matrix3 rotation;
    for (int r = 0; r < 3; ++r) {
        Vec3 row{m.m[r][0], m.m[r][1], m.m[r][2]};
        // A scale applied before the rotation multiplies whole rows, so bringing each row to unit
        // length removes it.
        row.Normalize();
        rotation.m[r][0] = row.x;
        rotation.m[r][1] = row.y;
        rotation.m[r][2] = row.z;
    }
    return rotation.ToQuaternion();
}

namespace {

// Crout's method with implicit partial pivoting: each row is scaled by the reciprocal of
// its largest element when the pivot is chosen. A zero pivot is replaced by a tiny value so
// that a nearly singular matrix still inverts.
bool DecomposeLU(double* a, int n, std::vector<int>& index) {
    constexpr double kTiny = 1e-20;
    auto at = [&](int i, int j) -> double& { return a[i * n + j]; };
    std::vector<double> rowScale(n);
    for (int i = 0; i < n; ++i) {
        double largest = 0.0;
        for (int j = 0; j < n; ++j) largest = std::max(largest, std::fabs(at(i, j)));
        if (largest == 0.0) return false;
        rowScale[i] = 1.0 / largest;
    }
    // Column by column, a comes to hold U on and above the diagonal and L below it; L's diagonal
    // of ones is not stored.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = at(i, j);
            for (int k = 0; k < i; ++k) sum -= at(i, k) * at(k, j);
            at(i, j) = sum;
        }
        double largest = 0.0;
        int pivot = j;
        for (int i = j; i < n; ++i) {
            double sum = at(i, j);
            for (int k = 0; k < j; ++k) sum -= at(i, k) * at(k, j);
            at(i, j) = sum;
            // Rows (2, 100) and (1, 1) have the merits 0.02 and 1, so the second becomes the pivot
            // although its element is smaller.
            const double merit = rowScale[i] * std::fabs(sum);
            if (merit >= largest) {
                largest = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 0; k < n; ++k) std::swap(at(pivot, k), at(j, k));
            rowScale[pivot] = rowScale[j];
        }
        index[j] = pivot;
        if (at(j, j) == 0.0) at(j, j) = kTiny;
        if (j != n - 1) {
            const double reciprocal = 1.0 / at(j, j);
            for (int i = j + 1; i < n; ++i) at(i, j) *= reciprocal;
        }
    }
    return true;
}

// Forward and back substitution for one right-hand side b, in place; the forward pass
// skips the leading zero elements of b.
void SubstituteLU(const double* a, int n, const std::vector<int>& index, std::vector<double>& b) {
    auto at = [&](int i, int j) { return a[i * n + j]; };
    int firstNonZero = -1;
    for (int i = 0; i < n; ++i) {
        // Replays the row swaps on b in the order DecomposeLU made them.
        const int p = index[i];
        double sum = b[p];
        b[p] = b[i];
        if (firstNonZero >= 0)
            for (int j = firstNonZero; j < i; ++j) sum -= at(i, j) * b[j];
        else if (sum != 0.0)
            firstNonZero = i;
        b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j) sum -= at(i, j) * b[j];
        b[i] = sum / at(i, i);
    }
}

}  // namespace

// The memory of a and out must not overlap: the factors in a are still read after the first
// columns of out are written.
int InvertMatrixLU(double* a, double* out, int n) {
    std::vector<int> index(n);
    if (!DecomposeLU(a, n, index)) return -1;
    std::vector<double> column(n);
    for (int j = 0; j < n; ++j) {
        std::fill(column.begin(), column.end(), 0.0);
        column[j] = 1.0;
        SubstituteLU(a, n, index, column);
        for (int i = 0; i < n; ++i) out[i * n + j] = column[i];
    }
    return 0;
}
