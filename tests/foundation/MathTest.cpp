#include <gtest/gtest.h>

#include <numbers>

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

    best = 5.0;  // a nearer hit from an earlier sphere is kept
    EXPECT_FALSE(SegmentHitsSphere(centre, 1, {0, 0, 0}, {0, 0, 1}, best));
    EXPECT_EQ(best, 5.0);
}
