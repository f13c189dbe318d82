#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/Matrix.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Quaternion& actual, const Quaternion& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Vec3, ArithmeticAndProducts) {
    const Vec3 a{1, 2, 3};
    const Vec3 b{4, 5, 6};
    EXPECT_EQ(a + b, (Vec3{5, 7, 9}));
    EXPECT_EQ(b - a, (Vec3{3, 3, 3}));
    EXPECT_EQ(a * 2.0, (Vec3{2, 4, 6}));
    EXPECT_EQ(b / 2.0, (Vec3{2, 2.5, 3}));
    EXPECT_EQ(a.Dot(b), 32.0);
    EXPECT_EQ(a.Cross(b), (Vec3{-3, 6, -3}));
    EXPECT_EQ(a.Negated(), (Vec3{-1, -2, -3}));
    Vec3 c = a;
    EXPECT_EQ(c.AddAssign(b), (Vec3{5, 7, 9}));
    EXPECT_EQ(c, (Vec3{5, 7, 9}));
}

TEST(Vec3, NormalizeLeavesZeroAlone) {
    Vec3 zero;
    zero.Normalize();
    EXPECT_EQ(zero, (Vec3{0, 0, 0}));
    Vec3 v{3, 0, 4};
    v.Normalize();
    EXPECT_EQ(v, (Vec3{0.6, 0, 0.8}));
}

TEST(Quaternion, HeadingOfNinetyDegrees) {
    const Quaternion q = EulerToQuaternion({kPi / 2, 0, 0});
    ExpectNear(q, {0.7071067811865476, 0, 0.7071067811865476, 0});
    ExpectNear(QuaternionToEuler(q), {kPi / 2, 0, 0}, 1e-11);
    // Heading turns +z towards +x.
    ExpectNear(q.RotateVector({0, 0, 1}), {1, 0, 0}, 1e-11);
    ExpectNear(q.ToMatrix3().TransformVector({0, 0, 1}), {1, 0, 0}, 1e-11);
}

TEST(Quaternion, EulerRoundTripsAwayFromGimbalLock) {
    const Vec3 angles[] = {{0.3, -0.2, 0.1}, {-2.5, 1.2, 3.0}, {1.0, -1.5, -0.7}, {0, 0, 0}};
    for (const Vec3& hpb : angles) {
        SCOPED_TRACE(testing::Message() << hpb.x << " " << hpb.y << " " << hpb.z);
        ExpectNear(QuaternionToEuler(EulerToQuaternion(hpb)), hpb, 1e-9);
    }
}

TEST(Quaternion, GimbalLockPutsTheTurnIntoHeading) {
    for (double pitch : {std::numbers::pi / 2, -std::numbers::pi / 2}) {
        SCOPED_TRACE(pitch);
        Matrix3 m = EulerToQuaternion({0.4, pitch, 0}).ToMatrix3();
        // Exactly at the lock: sin(pitch) = +-1, the terms that vanish are exactly 0.
        m.m[2][1] = pitch > 0 ? -1.0 : 1.0;
        m.m[2][0] = m.m[2][2] = m.m[0][1] = m.m[1][1] = 0.0;
        const Vec3 hpb = m.ToEuler();
        EXPECT_DOUBLE_EQ(hpb.y, pitch);
        EXPECT_EQ(hpb.z, 0.0);
        const Matrix3 back = EulerToQuaternion(hpb).ToMatrix3();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(back.m[i][j], m.m[i][j], 1e-12);
    }
}

TEST(Quaternion, ProductInverseAndExp) {
    const Quaternion i{0, 1, 0, 0}, j{0, 0, 1, 0};
    EXPECT_EQ(i.Multiply(j), (Quaternion{0, 0, 0, 1}));
    const Quaternion q{1, 2, 3, 4};
    ExpectNear(q.Multiply(q.Inverse()), {1, 0, 0, 0});
    EXPECT_DOUBLE_EQ((Quaternion{0, 3, 0, 4}.Norm()), 5.0);
    ExpectNear(Quaternion{0, 0, 0, 0}.Exp(), {1, 0, 0, 0});
    ExpectNear(Quaternion{0, kPi / 2, 0, 0}.Exp(), {std::cos(kPi / 2), 1, 0, 0});
    const double e = std::exp(0.5);
    ExpectNear(Quaternion{0.5, kPi / 2, 0, 0}.Exp(), {e * std::cos(kPi / 2), e, 0, 0});
}

TEST(Quaternion, ALongerQuaternionGivesTheSameRotation) {
    const Quaternion unit = EulerToQuaternion({0.7, -0.3, 1.1});
    const Quaternion longer{3 * unit.w, 3 * unit.x, 3 * unit.y, 3 * unit.z};
    const Matrix3 expected = unit.ToMatrix3();
    const Matrix3 actual = longer.ToMatrix3();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(actual.m[i][j], expected.m[i][j], 1e-12);
}

TEST(Matrix3, ToQuaternionBranches) {
    Matrix3 identity;
    EXPECT_EQ(identity.ToQuaternion(), (Quaternion{1, 0, 0, 0}));

    Matrix3 halfTurnX;
    halfTurnX.m[1][1] = halfTurnX.m[2][2] = -1;
    EXPECT_EQ(halfTurnX.ToQuaternion(), (Quaternion{0, 1, 0, 0}));

    Matrix3 halfTurnY;
    halfTurnY.m[0][0] = halfTurnY.m[2][2] = -1;
    EXPECT_EQ(halfTurnY.ToQuaternion(), (Quaternion{0, 0, 1, 0}));

    Matrix3 halfTurnZ;
    halfTurnZ.m[0][0] = halfTurnZ.m[1][1] = -1;
    EXPECT_EQ(halfTurnZ.ToQuaternion(), (Quaternion{0, 0, 0, 1}));

    // Half turns about tilted axes: the off-diagonal terms give the other components.
    for (const Quaternion& q : {Quaternion{0, 0.6, 0, 0.8}, Quaternion{0, 0, 0.6, 0.8}}) {
        SCOPED_TRACE(testing::Message() << q.x << " " << q.y << " " << q.z);
        ExpectNear(q.ToMatrix3().ToQuaternion(), q);
    }
}

TEST(Matrix3, MatrixAndQuaternionAgree) {
    const Quaternion q = EulerToQuaternion({0.7, -0.3, 1.1});
    const Matrix3 r = q.ToMatrix3();
    ExpectNear(r.ToQuaternion(), q, 1e-12);
    Matrix3 t = r;
    t.TransposeInPlace();
    const Matrix3 product = r * t;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(product.m[i][k], i == k ? 1.0 : 0.0, 1e-12);
}

TEST(Matrix3, ToEulerClampsRoundingPastOne) {
    Matrix3 m;
    m.m[2][1] = -1.0000000000000002;  // sin(pitch) a hair past 1
    m.m[1][1] = 0;
    m.m[2][2] = 0;
    m.m[1][2] = 1;
    const Vec3 hpb = m.ToEuler();
    EXPECT_FALSE(std::isnan(hpb.x) || std::isnan(hpb.y) || std::isnan(hpb.z));
    EXPECT_DOUBLE_EQ(hpb.y, std::atan2(1.0, 0.0));
}

TEST(Matrix4, ComposeTransformAppliesScaleRotationThenPosition) {
    Matrix4 world;
    ComposeTransform(world, {1, 0, 0}, Quaternion{}, {2, 2, 2});
    EXPECT_EQ(world.TransformPoint({1, 0, 0}), (Vec3{3, 0, 0}));

    ComposeTransform(world, {0, 5, 0}, EulerToQuaternion({kPi / 2, 0, 0}), {1, 1, 3});
    ExpectNear(world.TransformPoint({0, 0, 1}), {3, 5, 0}, 1e-11);
}

TEST(Matrix4, RotationOfRowsDropsTheScale) {
    const Quaternion q = EulerToQuaternion({0.7, -0.3, 1.1});
    Matrix4 world;
    ComposeTransform(world, {1, 2, 3}, q, {2, 3, 4});
    ExpectNear(RotationOfRows(world), q);
}

TEST(Matrix4, InverseUndoesComposeTransform) {
    Matrix4 world;
    ComposeTransform(world, {1.5, -2, 7}, EulerToQuaternion({0.3, 1.2, -0.4}), {2, 0.5, 3});
    const Matrix4 original = world;
    Matrix4 inverse;
    ASSERT_EQ(Matrix4::Inverse(world, inverse), 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(world.m[i][j], original.m[i][j]);
    const Matrix4 product = world * inverse;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1.0 : 0.0, 1e-12);
    const Vec3 p{0.25, 4, -3};
    ExpectNear(inverse.TransformPoint(world.TransformPoint(p)), p, 1e-12);
}

TEST(Matrix4, SingularInverseReportsAndLeavesBothMatrices) {
    Matrix4 singular;
    singular.m[2][0] = singular.m[2][1] = singular.m[2][2] = singular.m[2][3] = 0;
    const Matrix4 input = singular;
    Matrix4 out;
    out.SetTranslation(9, 8, 7);
    const Matrix4 before = out;
    EXPECT_EQ(Matrix4::Inverse(singular, out), -1);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(out.m[i][j], before.m[i][j]);
            EXPECT_EQ(singular.m[i][j], input.m[i][j]);
        }
}

TEST(Matrix4, InvertMatrixLUPivotsOnAZeroDiagonal) {
    double a[9] = {0, 1, 0, 1, 0, 0, 0, 0, 2};
    double out[9] = {};
    ASSERT_EQ(InvertMatrixLU(a, out, 3), 0);
    const double expected[9] = {0, 1, 0, 1, 0, 0, 0, 0, 0.5};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(out[i], expected[i]);
}

// Matrices whose inverse goes wrong without the pivoting, or without the pivot's scale
// moving along with its row.
TEST(Matrix4, InvertMatrixLUPivotsByScaledSize) {
    const std::vector<std::vector<double>> cases = {
        {1e-20, 1, 1, 1},
        {1e12, -1, 5, 1, 1e-12, 0, 1e-12, 1e12, 3},
    };
    for (const std::vector<double>& matrix : cases) {
        const int n = matrix.size() == 4 ? 2 : 3;
        SCOPED_TRACE(n);
        std::vector<double> work = matrix;
        std::vector<double> out(matrix.size());
        ASSERT_EQ(InvertMatrixLU(work.data(), out.data(), n), 0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double sum = 0;
                for (int k = 0; k < n; ++k) sum += matrix[i * n + k] * out[k * n + j];
                EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-9);
            }
    }
}

TEST(Matrix4, InvertMatrixLUGivesASingularMatrixFiniteValues) {
    double a[4] = {1, 2, 2, 4};  // no zero row, but a zero pivot
    double out[4] = {};
    ASSERT_EQ(InvertMatrixLU(a, out, 2), 0);
    for (double value : out) EXPECT_TRUE(std::isfinite(value)) << value;
}

TEST(SegmentHitsSphere, KeepsTheNearestRootInFront) {
    const Vec3 centre{0, 0, 10};
    double best = 1e30;
    EXPECT_TRUE(SegmentHitsSphere(centre, 1, {0, 0, 0}, {0, 0, 1}, best));
    EXPECT_DOUBLE_EQ(best, 9.0);  // beyond b still counts

    best = 1e30;  // starting inside: only the exit root
    EXPECT_TRUE(SegmentHitsSphere(centre, 1, {0, 0, 10}, {0, 0, 11}, best));
    EXPECT_DOUBLE_EQ(best, 1.0);

    best = 1e30;  // sphere behind a
    EXPECT_FALSE(SegmentHitsSphere(centre, 1, {0, 0, 20}, {0, 0, 21}, best));
    EXPECT_EQ(best, 1e30);

    best = 1e30;  // tangent
    EXPECT_FALSE(SegmentHitsSphere(centre, 1, {1, 0, 0}, {1, 0, 1}, best));

    best = 1e30;  // a chord a hair inside the rim still hits
    EXPECT_TRUE(SegmentHitsSphere({0, 0, 0}, 1, {-2, 0.99999, 0}, {2, 0.99999, 0}, best));
    EXPECT_NEAR(best, 0.4988819688063351, 1e-12);

    best = 1e30;  // leaving from the surface: the root at a itself is not in front
    EXPECT_FALSE(SegmentHitsSphere(centre, 1, {0, 0, 11}, {0, 0, 12}, best));

    best = 0.5;  // a root exactly as near as the best so far is not nearer
    EXPECT_FALSE(SegmentHitsSphere({0, 0, 0}, 1, {-3, 0, 0}, {1, 0, 0}, best));
    EXPECT_EQ(best, 0.5);

    best = 5.0;  // a nearer hit from an earlier sphere is kept
    EXPECT_FALSE(SegmentHitsSphere(centre, 1, {0, 0, 0}, {0, 0, 1}, best));
    EXPECT_EQ(best, 5.0);
}
