/*
 * Checks a Gravity item from its text block to its effect: writing and reading, the masks Update
 * returns, when an edit reaches the acting vector, drawing, picking, dragging and the import of
 * version 1 rows. The item is both a document item with rows and an action in the world's
 * simulation, and several tests look at both sides after one edit. The bounding shape has its own
 * switch, which decides whether it is drawn and picked, while the item's enabled state decides
 * whether anything is drawn at all.
 */
#include "project/Gravity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ControllerFixtures.h"
#include "DrawnList.h"
#include "document/ChangeFlags.h"
#include "document/ViewContext.h"
#include "engine/ObjectShape.h"
#include "foundation/String.h"
#include "project/DocumentIdle.h"
#include "project/ItemColors.h"
#include "view3d/IconDrawables.h"
#include "view3d/ShapeDrawables.h"

namespace {

// Builds the text of one vector as the writer puts it out. The indent goes before the braces and,
// with one more tab, before each axis, so the same helper serves Direction with no indent and the
// shape's vectors with one tab.
std::string VectorBlock(const char* indent, const char* x, const char* y, const char* z) {
    const std::string in = indent;
    return in + "{\r\n" + in + "\tX C " + x + "\r\n" + in + "\tY C " + y + "\r\n" + in + "\tZ C " + z + "\r\n" + in +
           "}\r\n";
}

// The world is made anew for each test and outlives the items, which are locals of the test
// bodies.
class GravityItemTest : public ::testing::Test {
protected:
    ControllerWorld world;
};

TEST_F(GravityItemTest, ANewGravityWritesItsDefaultBlock) {
    Gravity gravity;
    // Direction holds angles: Y 1.570796 is half of pi, which together with the strength of 9.81
    // makes the downward pull. The group's serial number is known only at run time.
    const std::string expected = "Name Gravity\r\nAffected \r\n{\r\n\tPGroup " + std::to_string(world.group.serialId) +
                                 " C 1.000000\r\n}\r\nActive 1\r\nStrength C 9.810000\r\nDirection \r\n" +
                                 VectorBlock("", "0.000000", "1.570796", "0.000000") +
                                 "BoundingShapeUsage C 0.000000\r\nBoundingShape \r\n{\r\n\tPosition \r\n" +
                                 VectorBlock("\t", "0.000000", "0.000000", "0.000000") + "\tOrientation \r\n" +
                                 VectorBlock("\t", "0.000000", "0.000000", "0.000000") + "\tSize \r\n" +
                                 VectorBlock("\t", "1.000000", "1.000000", "1.000000") +
                                 "\tNegate C 0.000000\r\n\tShape Ellipsoid\r\n}\r\n";
    EXPECT_EQ(ItemBytes(gravity), expected);
}

// Every value read back, the object shape's mesh taken again so that the item shows it at
// once, and an inactive item read as a registered, disabled action.
TEST_F(GravityItemTest, ABlockReadsBackEveryValueTheObjectShapeAndTheInactiveState) {
    Gravity gravity;
    gravity.SetName("Pull");
    // The first link is the one to the world's group. It is written as 1 by default, so 0.5 shows
    // that the factor itself is read back.
    gravity.links[0]->value = 0.5;
    gravity.Strength.value = 3.25;
    gravity.Direction.SetValues(0.5, -0.25, 0.125);
    gravity.BoundingShapeUsage.value = 1.0;
    gravity.BoundingShape.Position.SetValues(1.0, 2.0, 3.0);
    gravity.BoundingShape.shape.SetType(ShapeType::Object);
    ASSERT_TRUE(gravity.BoundingShape.LoadShapeObject(world.cubePath.c_str(), world.simulation.geometryCache));
    // Switched off before writing, so the block carries the inactive state to the item read from
    // it.
    gravity.ToggleActive(&world.simulation);
    const std::string bytes = ItemBytes(gravity);

    std::unique_ptr<Gravity> read = ReadItem<Gravity>(bytes);
    EXPECT_EQ(ItemBytes(*read), bytes);
    EXPECT_STREQ(read->Name().Text(), "Pull");
    EXPECT_FALSE(read->IsActive());
    EXPECT_FALSE(read->enabled);
    EXPECT_NE(world.simulation.FindAction(*read), nullptr);

    // Switched on again because a disabled item draws nothing, and the mesh could not be looked
    // at.
    read->ToggleActive(&world.simulation);
    DrawnList drawn;
    ASSERT_EQ(drawn.Draw(*read), 2);
    auto* mesh = drawn.At<MeshShapeDrawable>(1);
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->mesh, nullptr);
    EXPECT_NE(mesh->faceNormals, nullptr);
    EXPECT_EQ(mesh->mode, MeshMode::Flat);
}

TEST_F(GravityItemTest, UpdatesReportWhatTheEditChanged) {
    Gravity gravity;
    gravity.BoundingShape.shape.SetType(ShapeType::Object);
    ASSERT_TRUE(gravity.BoundingShape.LoadShapeObject(world.cubePath.c_str(), world.simulation.geometryCache));
    // 272 is 256 + 16 and comes from the two rows that concern which shape is used, BoundingShape
    // and ShapeType. Rows that only change a number the view does not show, such as Strength,
    // return 0.
    const struct {
        int32_t row;
        uint32_t mask;
    } cases[] = {
        {0, 256},  {GravityRow::Name, 0},    {GravityRow::Affected, 0}, {GravityRow::Strength, 0},
        {4, 256},  {7, 256},                 {GravityRow::BoundingShape, 272}, {GravityRow::Parent, 256},
        {10, 256}, {21, 256},                {GravityRow::ShapeType, 272},      {GravityRow::Negate, 0},
        {24, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(gravity.Update(0.0, c.row), c.mask) << "row " << c.row;

    // The switch and the shape type take the mesh again.
    gravity.BoundingShapeUsage.value = 1.0;
    // No Update comes after the switch is set, so the mesh drawn is the one the loop's updates
    // left in place.
    DrawnList drawn;
    ASSERT_EQ(drawn.Draw(gravity), 2);
    EXPECT_NE(drawn.At<MeshShapeDrawable>(1)->mesh, nullptr);
}

TEST_F(GravityItemTest, AnEditMovesTheActionAtOnceOnlyWhileTheDocumentIsIdle) {
    Gravity gravity;
    gravity.Strength.value = 2.0;
    {
        // While this object lives the document does not count as idle, so Update leaves the vector
        // as it was made, 9.81 down, although Strength already says 2. The braces end that state
        // before the next call.
        TimeChangeScope busy;
        gravity.Update(0.5, GravityRow::Strength);
        EXPECT_NEAR(gravity.gravityVector.y, -9.81, 1e-9);
    }
    // The same call while idle recomputes the vector: strength 2 straight down gives y = -2. The
    // action also takes over the time passed in.
    gravity.Update(0.5, GravityRow::Strength);
    EXPECT_NEAR(gravity.gravityVector.y, -2.0, 1e-9);
    EXPECT_EQ(gravity.time, 0.5);
}

TEST_F(GravityItemTest, DrawsTheArrowAndTheShapeOnlyWhileEnabledAndSwitchedOn) {
    Gravity gravity;
    DrawnList drawn;
    ASSERT_EQ(drawn.Draw(gravity), 1);
    const ItemColors colors;
    EXPECT_EQ(drawn.At<GravityIconDrawable>(0)->colour, colors.normal);

    gravity.SetSelected(true);
    // The switch is a number, and 0.5 already counts as on.
    gravity.BoundingShapeUsage.value = 0.5;
    gravity.BoundingShape.shape.SetType(ShapeType::Box);
    DrawnList selected;
    ASSERT_EQ(selected.Draw(gravity), 2);
    EXPECT_EQ(selected.At<GravityIconDrawable>(0)->colour, colors.dynamic);
    EXPECT_EQ(selected.At<BoxShapeDrawable>(1)->colour, 0xBEFF0000u);

    // The view's own options, where it has them.
    ViewOptions options;
    // The view's values replace the built-in ones: the box keeps its red and changes only its top
    // byte, from 0xBEFF0000 to 0x40FF0000, while the arrow takes the new dynamic colour with no
    // transparency added.
    options.ColorDynamic = 0x00123456u;
    options.AlternateAlpha = 0x40;
    DrawnList ownColours;
    ASSERT_EQ(ownColours.Draw(gravity, &options), 2);
    EXPECT_EQ(ownColours.At<GravityIconDrawable>(0)->colour, 0x00123456u);
    EXPECT_EQ(ownColours.At<BoxShapeDrawable>(1)->colour, 0x40FF0000u);

    // The shape is still switched on here, so the empty list comes from the disabled state alone.
    gravity.ToggleActive(&world.simulation);
    DrawnList disabled;
    EXPECT_EQ(disabled.Draw(gravity), 0);
    EXPECT_EQ(disabled.list.Count(), 0);
}

// Only the shape's centre picks, within the grid spacing, while the shape is switched on.
TEST_F(GravityItemTest, PicksTheShapesCentreWhileTheShapeIsOn) {
    Gravity gravity;
    // The centre lies 1.5 beside the segment along the X axis, beyond the spacing at first and
    // within it once that is 2.
    gravity.BoundingShape.Position.SetValues(0.0, 1.5, 0.0);
    gravity.BoundingShapeUsage.value = 1.0;
    gravity.Update(0.0, 0);
    const Vec3 start{-10, 0, 0}, end{10, 0, 0};
    double distance = 1e9;
    EXPECT_FALSE(gravity.HitTest(start, end, distance));
    SetGridSpacing(2.0);
    EXPECT_TRUE(gravity.HitTest(start, end, distance));
    EXPECT_LT(distance, 1e9);

    gravity.BoundingShapeUsage.value = 0.0;
    // Put back because only a hit nearer than the distance passed in counts. With the old value
    // the call would return false even if the shape could still be picked.
    distance = 1e9;
    EXPECT_FALSE(gravity.HitTest(start, end, distance));
}

TEST_F(GravityItemTest, DragsTheDirectionAndTheShapeWithStepsOfTheGrid) {
    Gravity gravity;
    SetGridSpacing(2.0);
    ItemFrame& frame = gravity.BoundingShape;
    // x is compared as an address, since the binder must point at the item's own value. With a
    // spacing of 2 the position rows step by 0.02 and the size rows by 0.01; the angle rows step
    // by a tenth of a degree. Locks name the axes that stay still, so row 6 moves only Y.
    const struct {
        int32_t row;
        double* x;
        uint32_t locks;
        double step;
    } cases[] = {
        {4, &gravity.Direction.X.value, 0, 0.0017453292519944445},
        {6, &gravity.Direction.X.value, kLockX | kLockZ, 0.0017453292519944445},
        {10, &frame.Position.X.value, 0, 0.02},
        {13, &frame.Position.X.value, kLockX | kLockY, 0.02},
        {15, &frame.Orientation.X.value, kLockY | kLockZ, 0.0017453292519944445},
        {18, &frame.Size.X.value, 0, 0.01},
        {20, &frame.Size.X.value, kLockX | kLockZ, 0.01},
    };
    for (const auto& c : cases) {
        DragBinder* binder = gravity.BeginViewDrag(0, c.row);
        ASSERT_NE(binder, nullptr) << "row " << c.row;
        EXPECT_EQ(binder->X, c.x) << "row " << c.row;
        EXPECT_EQ(binder->locks, c.locks) << "row " << c.row;
        EXPECT_DOUBLE_EQ(binder->step, c.step) << "row " << c.row;
    }
    EXPECT_NE(dynamic_cast<UniformScaleDrag*>(gravity.BeginViewDrag(0, 18)), nullptr);
    EXPECT_NE(dynamic_cast<XZDrag*>(gravity.BeginViewDrag(0, 19)), nullptr);
    // Rows with no binder give null, among them 8 and 9, which lie between the direction and the
    // position rows.
    for (int32_t row : {0, 3, 8, 9, 22, 23}) EXPECT_EQ(gravity.BeginViewDrag(0, row), nullptr) << "row " << row;

    // A primary drag of 10 pixels right and down on the heading row moves only the heading.
    DragBinder* heading = gravity.BeginViewDrag(0, 15);
    // Row 15 locks Y and Z, so of the two movements only the horizontal one is applied: 10 steps
    // of a tenth of a degree turn X by one degree.
    heading->Apply(static_cast<uint32_t>(DragButtons::Primary), 10, -10, nullptr);
    EXPECT_DOUBLE_EQ(frame.Orientation.X.value, 10 * 0.0017453292519944445);
    EXPECT_EQ(frame.Orientation.Y.value, 0.0);
}

TEST_F(GravityItemTest, ImportsTheVersion1RotationAndStrength) {
    Gravity gravity;
    EXPECT_TRUE(gravity.ImportVersion1Row("Rotation", "(0.5 -1.25 2)"));
    EXPECT_TRUE(gravity.ImportVersion1Row("Strength", "4.5"));
    // False means that the keyword is not one this item imports.
    EXPECT_FALSE(gravity.ImportVersion1Row("ShapeType", "1"));
    EXPECT_EQ(gravity.Direction.Values(), (Vec3{0.5, -1.25, 2.0}));
    EXPECT_EQ(gravity.Strength.value, 4.5);
    // A value that does not parse leaves what was there.
    EXPECT_TRUE(gravity.ImportVersion1Row("Rotation", "(1 2)"));
    // The call above returned true all the same: the result tells that the keyword is known, not
    // that its value was taken. Two numbers do not make a vector, so all three axes keep their
    // values.
    EXPECT_EQ(gravity.Direction.Values(), (Vec3{0.5, -1.25, 2.0}));
}

}  // namespace
