#include "engine/Shape.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/BoxShape.h"
#include "engine/EllipsoidShape.h"
#include "engine/SphereShape.h"

namespace {

void ExpectContact(const ContactRecord& contact, const Vec3& point, const Vec3& normal, double fraction) {
    EXPECT_DOUBLE_EQ(contact.point.x, point.x);
    EXPECT_DOUBLE_EQ(contact.point.y, point.y);
    EXPECT_DOUBLE_EQ(contact.point.z, point.z);
    EXPECT_DOUBLE_EQ(contact.normal.x, normal.x);
    EXPECT_DOUBLE_EQ(contact.normal.y, normal.y);
    EXPECT_DOUBLE_EQ(contact.normal.z, normal.z);
    EXPECT_DOUBLE_EQ(contact.fraction, fraction);
}

// A record no test fills by accident: a test that answers false must leave it as it was.
const ContactRecord kUntouched{{7, 7, 7}, {7, 7, 7}, 7.0};

struct ContainmentCase {
    const char* name;
    Vec3 point;
    bool inside;
};

void ExpectContainment(const ShapeImplementation& shape, std::initializer_list<ContainmentCase> cases) {
    for (const ContainmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape.Inside(c.point, c.point, nullptr), c.inside);
    }
}

}  // namespace

TEST(SphereShapeTest, ContainsItsSurfaceAndPutsTheContactStraightOutFromTheCentre) {
    SphereShape sphere;
    sphere.Resize({2.0, 5.0, 5.0});  // the radius comes from x alone
    ExpectContainment(sphere, {
                                  {"surface", {2, 0, 0}, true},
                                  {"centre", {0, 0, 0}, true},
                                  {"just beyond", {0, 2.0000001, 0}, false},
                                  {"within y and z of the size", {0, 3, 0}, false},
                              });

    ContactRecord contact;
    ASSERT_TRUE(sphere.Inside({0, 0.5, 0}, {0, 9, 0}, &contact));
    ExpectContact(contact, {0, 2, 0}, {0, 1, 0}, 0.0);
    ASSERT_TRUE(sphere.Inside({0, 0, 0}, {0, 9, 0}, &contact));
    ExpectContact(contact, {0, 0, 0}, {0, 0, 0}, 0.0);

    contact = kUntouched;
    EXPECT_FALSE(sphere.Inside({3, 0, 0}, {0, 0, 0}, &contact));
    ExpectContact(contact, kUntouched.point, kUntouched.normal, kUntouched.fraction);
}

TEST(EllipsoidShapeTest, ContainsPointsWithinItsRadii) {
    EllipsoidShape ellipsoid;
    ellipsoid.Resize({2, 1, 1});
    ExpectContainment(ellipsoid, {
                                     {"along the long axis", {1.9, 0, 0}, true},
                                     {"beyond the short axis", {0, 1.1, 0}, false},
                                     {"within the tolerance of the surface", {2.00000000001, 0, 0}, true},
                                     {"beyond the tolerance", {2.000001, 0, 0}, false},
                                 });
}

// A flat ellipsoid has no inside, and its test must not divide by its zero radius.
TEST(EllipsoidShapeTest, AZeroRadiusHoldsNothing) {
    EllipsoidShape ellipsoid;
    ellipsoid.Resize({1, 0, 1});
    ContactRecord contact = kUntouched;
    EXPECT_FALSE(ellipsoid.Inside({0, 0, 0}, {0, 0, 0}, nullptr));
    EXPECT_FALSE(ellipsoid.Inside({0, 0, 0}, {0, 5, 0}, &contact));
    ExpectContact(contact, kUntouched.point, kUntouched.normal, kUntouched.fraction);
}

TEST(EllipsoidShapeTest, ContactIsWhereTheMoveEnteredWithItsFractionOfTheMove) {
    EllipsoidShape ellipsoid;
    ellipsoid.Resize({2, 1, 1});
    ContactRecord contact;

    // From (0, 0, 3) to (0, 0, 0.5): the surface at z = 1 lies 2 of the move's 2.5 from q.
    ASSERT_TRUE(ellipsoid.Inside({0, 0, 0.5}, {0, 0, 3}, &contact));
    ExpectContact(contact, {0, 0, 1}, {0, 0, 1}, 0.8);

    // Along the long axis the normal is the gradient (2x/a², 2y/b², 2z/c²), normalised.
    ASSERT_TRUE(ellipsoid.Inside({1, 0, 0}, {5, 0, 0}, &contact));
    ExpectContact(contact, {2, 0, 0}, {1, 0, 0}, 0.75);

    // Off the axes each radius scales its own component: at (sqrt 2, sqrt 0.5, 0) the
    // gradient is (sqrt 0.5, 2 sqrt 0.5, 0).
    const double x = std::sqrt(2.0), y = std::sqrt(0.5);
    ASSERT_TRUE(ellipsoid.Inside({x, y - 0.5, 0}, {x, y + 1, 0}, &contact));
    ExpectContact(contact, {x, y, 0}, {1 / std::sqrt(5.0), 2 / std::sqrt(5.0), 0}, 2.0 / 3.0);

    // Both ends inside: neither crossing lies within the move, the nearer one (ahead) is taken.
    ASSERT_TRUE(ellipsoid.Inside({0, 0, 0.6}, {0, 0, 0.5}, &contact));
    EXPECT_DOUBLE_EQ(contact.point.z, 1.0);
    EXPECT_DOUBLE_EQ(contact.fraction, 5.0);

    contact = kUntouched;
    EXPECT_FALSE(ellipsoid.Inside({1.9, 0, 0}, {1.9, 0, 0}, &contact));  // a move of zero length
    ExpectContact(contact, kUntouched.point, kUntouched.normal, kUntouched.fraction);
}

// A point outside by less than the tolerance, reached along a line that misses the surface,
// gives a slightly negative discriminant: the contact falls on the nearest approach, not NaN.
TEST(EllipsoidShapeTest, ALineThatJustMissesTouchesAtItsNearestApproach) {
    EllipsoidShape ellipsoid;
    const Vec3 p{1.0 + 4e-11, 0, 0};
    ContactRecord contact;
    ASSERT_TRUE(ellipsoid.Inside(p, {p.x, 0, 5}, &contact));
    ExpectContact(contact, p, {1, 0, 0}, 1.0);
}

TEST(BoxShapeTest, ContainsOnlyPointsStrictlyWithinItsFaces) {
    BoxShape box;
    EXPECT_DOUBLE_EQ(box.boundingRadius, std::sqrt(3.0));
    ExpectContainment(box, {
                               {"on a face", {1, 0, 0}, false},
                               {"on the -x face", {-1, 0, 0}, false},
                               {"on the +y face", {0, 1, 0}, false},
                               {"on the -y face", {0, -1, 0}, false},
                               {"on the +z face", {0, 0, 1}, false},
                               {"on the -z face", {0, 0, -1}, false},
                               {"just within", {0.999, 0, 0}, true},
                               {"near a corner", {0.99, -0.99, 0.99}, true},
                               {"beyond a face", {0, 0, -1.5}, false},
                           });
    box.Resize({2, 1, 0.5});
    EXPECT_DOUBLE_EQ(box.boundingRadius, std::sqrt(5.25));
    EXPECT_TRUE(box.Inside({1.9, 0, 0}, {1.9, 0, 0}, nullptr));
    EXPECT_FALSE(box.Inside({0, 0, 0.6}, {0, 0, 0.6}, nullptr));
}

TEST(BoxShapeTest, AnEnteringMoveMeetsTheFaceItCrossed) {
    BoxShape box;
    ContactRecord contact;
    ASSERT_TRUE(box.Inside({0, 0, 0.5}, {0, 0, 5}, &contact));
    ExpectContact(contact, {0, 0, 1}, {0, 0, 1}, 1.0 - 0.5 / 4.5);

    ASSERT_TRUE(box.Inside({-0.5, 0.25, 0}, {-3, 0.25, 0}, &contact));
    ExpectContact(contact, {-1, 0.25, 0}, {-1, 0, 0}, 1.0 - 0.5 / 2.5);

    // Through an edge the y face comes first and keeps a tie.
    ASSERT_TRUE(box.Inside({0.5, 0.5, 0}, {1.5, 1.5, 0}, &contact));
    ExpectContact(contact, {1, 1, 0}, {0, 1, 0}, 0.5);

    // From just outside a face to just within it: too short a move to place a contact.
    contact = kUntouched;
    EXPECT_FALSE(box.Inside({1 - 1e-11, 0, 0}, {1 + 1e-11, 0, 0}, &contact));
    ExpectContact(contact, kUntouched.point, kUntouched.normal, kUntouched.fraction);
}

// Each face, met by a move that also runs along the other two axes, towards their faces
// ahead and behind: only the plane of the face crossed, and on the side the move goes to, is
// met.
TEST(BoxShapeTest, AnEnteringMoveMeetsTheFaceAheadOnItsSide) {
    struct FaceCase {
        const char* name;
        Vec3 p;
        Vec3 q;
        Vec3 point;
        Vec3 normal;
    };
    const FaceCase cases[] = {
        {"+x", {0.5, 0.2, -0.1}, {2.5, 0.4, -0.3}, {1, 0.25, -0.15}, {1, 0, 0}},
        {"-x", {-0.5, 0.2, -0.1}, {-2.5, 0.4, -0.3}, {-1, 0.25, -0.15}, {-1, 0, 0}},
        {"+y", {0.2, 0.5, -0.1}, {0.4, 2.5, -0.3}, {0.25, 1, -0.15}, {0, 1, 0}},
        {"-y", {0.2, -0.5, -0.1}, {0.4, -2.5, -0.3}, {0.25, -1, -0.15}, {0, -1, 0}},
        {"+z", {0.2, -0.1, 0.5}, {0.4, -0.3, 2.5}, {0.25, -0.15, 1}, {0, 0, 1}},
        {"-z", {0.2, -0.1, -0.5}, {0.4, -0.3, -2.5}, {0.25, -0.15, -1}, {0, 0, -1}},
    };
    BoxShape box;
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContactRecord contact;
        ASSERT_TRUE(box.Inside(c.p, c.q, &contact));
        ExpectContact(contact, c.point, c.normal, 0.75);
    }
}

TEST(BoxShapeTest, AMoveFromWithinPushesOutThroughTheNearestFace) {
    BoxShape box;
    ContactRecord contact;
    ASSERT_TRUE(box.Inside({0.9, 0, 0.1}, {0, 0, 0.2}, &contact));
    ExpectContact(contact, {1, 0, 0.1}, {1, 0, 0}, 1.0);
    ASSERT_TRUE(box.Inside({0, -0.7, 0.8}, {0, -0.7, 0.8}, &contact));
    ExpectContact(contact, {0, -0.7, 1}, {0, 0, 1}, 1.0);
    // All faces equally near: the first, +x, is kept.
    ASSERT_TRUE(box.Inside({0, 0, 0}, {0, 0, 0}, &contact));
    ExpectContact(contact, {1, 0, 0}, {1, 0, 0}, 1.0);
    // q on a face counts as within.
    ASSERT_TRUE(box.Inside({0, 0, -0.9}, {0, 0, 1}, &contact));
    ExpectContact(contact, {0, 0, -1}, {0, 0, -1}, 1.0);
}

TEST(ShapeTest, StartsAsAUnitEllipsoidAndSetTypeMakesDefaultSolids) {
    Shape shape;
    EXPECT_EQ(shape.Type(), ShapeType::Ellipsoid);
    EXPECT_EQ(dynamic_cast<const EllipsoidShape&>(shape.Implementation()).radii, (Vec3{1, 1, 1}));

    shape.Resize({3, 3, 3});
    shape.SetType(ShapeType::Box);
    EXPECT_EQ(shape.Type(), ShapeType::Box);
    EXPECT_EQ(dynamic_cast<const BoxShape&>(shape.Implementation()).halfSize, (Vec3{1, 1, 1}));
    EXPECT_FALSE(shape.Inside({1, 0, 0}, {1, 0, 0}, nullptr));

    shape.SetType(ShapeType::Sphere);
    EXPECT_EQ(dynamic_cast<const SphereShape&>(shape.Implementation()).radius, 1.0);
    EXPECT_TRUE(shape.Inside({1, 0, 0}, {1, 0, 0}, nullptr));
}

// A type value no solid has (from a newer file or a bad menu index) is a sphere in every way,
// and says so, so that callers switching on the type treat it as one.
TEST(ShapeTest, AnUnknownTypeIsASphere) {
    Shape shape;
    shape.SetType(static_cast<ShapeType>(7));
    EXPECT_EQ(shape.Type(), ShapeType::Sphere);
    EXPECT_NE(dynamic_cast<const SphereShape*>(&shape.Implementation()), nullptr);
}

TEST(ShapeTest, CopiesKeepTypeAndDimensions) {
    Shape shape;
    shape.SetType(ShapeType::Box);
    shape.Resize({2, 3, 4});
    const Shape copy(shape);
    EXPECT_EQ(copy.Type(), ShapeType::Box);
    EXPECT_EQ(dynamic_cast<const BoxShape&>(copy.Implementation()).halfSize, (Vec3{2, 3, 4}));
    EXPECT_NE(&copy.Implementation(), &shape.Implementation());
}
