/*
 * Checks a Fountain item from the outside: the block it writes and reads back, the masks its
 * Update returns, what it draws, how it picks and drags, and which version 1 rows it imports. A
 * fountain made while the fixture's world exists is linked to that world's particle group. Tests
 * that edit the public values mostly follow with Update on the edited row, since Update carries
 * the edit on to the values the item works with. Drawing is checked by position in the drawn list:
 * cross icon first, emitter icon second, source shape third if there is one.
 */
#include "project/Fountain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ControllerFixtures.h"
#include "DrawnList.h"
#include "document/ViewContext.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "view3d/IconDrawables.h"
#include "view3d/ImageQuadDrawable.h"
#include "view3d/ShapeDrawables.h"

namespace {

// gtest builds a new fixture for each test, so no test sees another's world. The fountains are
// locals of the test bodies and are destroyed first, so the simulation, group and geometry cache
// they use outlive them.
class FountainItemTest : public ::testing::Test {
protected:
    ControllerWorld world;
};

// The whole block is compared as one string, so the order of the lines, the tabs, the CR LF
// endings and the six decimals are all part of the format under test.
TEST_F(FountainItemTest, ANewFountainWritesItsDefaultBlock) {
    Fountain fountain;
    const std::string zero = "{\r\n\tX C 0.000000\r\n\tY C 0.000000\r\n\tZ C 0.000000\r\n}\r\n";
    // Vectors inside Source sit one tab deeper than BasisDirection, hence constants apart from
    // zero. Size starts at 1 on each axis, where the other vectors start at 0.
    const std::string placementZero = "\t{\r\n\t\tX C 0.000000\r\n\t\tY C 0.000000\r\n\t\tZ C 0.000000\r\n\t}\r\n";
    const std::string placementOne = "\t{\r\n\t\tX C 1.000000\r\n\t\tY C 1.000000\r\n\t\tZ C 1.000000\r\n\t}\r\n";
    // The block names the linked group by its serial number, known only at run time.
    // MaxSpreadAngle 0.785398 is a quarter of pi, 45 degrees in radians.
    const std::string expected =
        "Name Fountain\r\nAffected \r\n{\r\n\tPGroup " + std::to_string(world.group.serialId) +
        " C 1.000000\r\n}\r\nActive 1\r\nInheritVelocity C 1.000000\r\nBirthRate C 100.000000\r\n"
        "MinSizeFactor C 1.000000\r\nMaxSizeFactor C 1.000000\r\nBirthColor (255 255 255 0)\r\n"
        "UseSourceColor C 0.000000\r\nBasisDirection \r\n" + zero +
        "MinBirthSpeed C 1.000000\r\nMaxBirthSpeed C 2.000000\r\nMinSpreadAngle C 0.000000\r\n"
        "MaxSpreadAngle C 0.785398\r\nUseStrands C 0.000000\r\nNumRoots 0\r\nSource \r\n{\r\n\tPosition \r\n" +
        placementZero + "\tOrientation \r\n" + placementZero + "\tSize \r\n" + placementOne +
        "\tOrdered C 0.000000\r\n\tUseNormals C 0.000000\r\n\tType EllipseVolume\r\n}\r\n";
    EXPECT_EQ(ItemBytes(fountain), expected);
    EXPECT_EQ(fountain.strandCount, 0u);
}

// Every value read back, and an object source shown at once after reading.
TEST_F(FountainItemTest, ABlockReadsBackEveryValueAndShowsItsObjectSource) {
    Fountain fountain;
    fountain.SetName("Spout");
    fountain.BirthRate.value = 42.0;
    fountain.MinSizeFactor.value = 0.5;
    fountain.BirthColor = 0x80102030u;
    fountain.BasisDirection.SetValues(0.25, 0.5, 0.75);
    fountain.MaxSpreadAngle.value = 1.5;
    fountain.UseStrands.value = 1.0;
    fountain.strandCount = 4;
    // Update carries the edited strandCount over to NumRoots, and the block has to say NumRoots 4
    // afterwards.
    fountain.Update(0.0, FountainRow::StrandCount);
    fountain.Source.type = SourceType::ObjectFaces;
    // Asserted, because the mesh checks at the end mean nothing without a loaded file.
    ASSERT_TRUE(fountain.Source.LoadFile(world.cubePath.c_str(), world.simulation.geometryCache));
    const std::string bytes = ItemBytes(fountain);
    EXPECT_NE(bytes.find("NumRoots 4\r\n"), std::string::npos);

    std::unique_ptr<Fountain> read = ReadItem<Fountain>(bytes);
    // Writing the read item again covers every line of the block at once, even those no other
    // check names.
    EXPECT_EQ(ItemBytes(*read), bytes);
    EXPECT_EQ(read->strandCount, 4u);
    EXPECT_EQ(read->StrandCount(), 4u);
    DrawnList drawn;
    // No Update comes between the read and this draw, so reading alone must have prepared the
    // mesh. It is at index 2, behind the two icons.
    ASSERT_EQ(drawn.Draw(*read), 3);
    auto* mesh = drawn.At<MeshShapeDrawable>(2);
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->mesh, nullptr);
    EXPECT_EQ(mesh->mode, MeshMode::Flat);
}

// Strand counts are kept to the largest the item makes, from the sheet and from the file.
TEST_F(FountainItemTest, StrandCountsStopAtTheLargest) {
    Fountain fountain;
    // The number fits in 32 unsigned bits but is far past the limit. Update has to store the
    // limited count in both fields, so that the edited number and NumRoots agree.
    fountain.strandCount = 4'000'000'000u;
    EXPECT_EQ(fountain.Update(0.0, FountainRow::StrandCount), 256u);
    EXPECT_EQ(fountain.NumRoots, Fountain::kMaxStrands);
    EXPECT_EQ(fountain.strandCount, Fountain::kMaxStrands);
    // The second count has 20 digits, more than 64 bits can hold, and must end at the largest
    // count instead of wrapping round. A negative count and a word both read as 0.
    const struct {
        const char* line;
        uint32_t count;
    } cases[] = {
        {"NumRoots 3", 3},
        {"NumRoots 99999999999999999999", Fountain::kMaxStrands},
        {"NumRoots -5", 0},
        {"NumRoots many", 0},
    };
    for (const auto& c : cases) {
        // The Name line behind the count shows that reading goes on with the next line even after
        // a count that is out of range or no number.
        std::unique_ptr<Fountain> read = ReadItem<Fountain>(std::string(c.line) + "\r\nName After\r\n");
        EXPECT_EQ(read->NumRoots, c.count) << c.line;
        EXPECT_EQ(read->strandCount, c.count) << c.line;
        EXPECT_EQ(read->StrandCount(), c.count) << c.line;
        EXPECT_STREQ(read->Name().Text(), "After") << c.line;
    }
}

TEST_F(FountainItemTest, UpdatesReportWhatTheEditChanged) {
    Fountain fountain;
    // The masks combine change flags: 272 is 256 + 16, which only row 32 reports here. Most rows
    // are given by number, so a row inserted in the sheet shifts the entries after it.
    const struct {
        int32_t row;
        uint32_t mask;
    } cases[] = {
        {0, 256},  {1, 0},    {2, 0},   {3, 0},   {4, 0},   {5, 0},   {6, 0},   {7, 0},   {8, 0},   {9, 256},
        {14, 256}, {15, 256}, {16, 256}, {17, 256}, {18, 256}, {29, 256}, {30, 0}, {31, 0}, {32, 272}, {33, 0},
        {34, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fountain.Update(0.0, c.row), c.mask) << "row " << c.row;
}

TEST_F(FountainItemTest, DrawsItsIconsAndTheSourceByType) {
    world.host.Images().Add({"Spots.png", 2, 2, {1, 2, 3, 4}});
    Fountain fountain;
    // The count is the two icons plus one shape for the source. Bitmap adds no shape, so it
    // expects 2 and has no check. The lambdas capture nothing, which is what lets them convert to
    // a plain function pointer.
    const struct {
        SourceType type;
        const char* file;
        int32_t count;
        bool (*shape)(Drawable*);
    } cases[] = {
        {SourceType::EllipseSurface, "", 3, [](Drawable* d) { return dynamic_cast<SphereShapeDrawable*>(d) != nullptr; }},
        {SourceType::BoxVolume, "", 3, [](Drawable* d) { return dynamic_cast<BoxShapeDrawable*>(d) != nullptr; }},
        {SourceType::ObjectVertices, "cube", 3,
         [](Drawable* d) {
             // The type alone is not enough here: a cloud without points would still be counted as
             // a drawable.
             auto* cloud = dynamic_cast<PointCloudDrawable*>(d);
             return cloud != nullptr && cloud->points != nullptr && cloud->pointSize == 2;
         }},
        {SourceType::ObjectFaces, "cube", 3, [](Drawable* d) { return dynamic_cast<MeshShapeDrawable*>(d) != nullptr; }},
        {SourceType::Bitmap, "", 2, nullptr},
    };
    for (const auto& c : cases) {
        fountain.Source.type = c.type;
        const std::string file = std::string(c.file) == "cube" ? world.cubePath : c.file;
        static_cast<void>(fountain.Source.LoadFile(file.c_str(), world.simulation.geometryCache));
        // One fountain goes through all the types, so Update on the Source row has to replace the
        // shape of the case before; a stale one would fail the cast at index 2.
        fountain.Update(0.0, FountainRow::Source);
        DrawnList drawn;
        ASSERT_EQ(drawn.Draw(fountain), c.count) << static_cast<int>(c.type);
        EXPECT_NE(drawn.At<CrossIconDrawable>(0), nullptr);
        EXPECT_NE(drawn.At<EmitterIconDrawable>(1), nullptr);
        if (c.shape) {
            EXPECT_TRUE(c.shape(drawn.list.At(2))) << static_cast<int>(c.type);
        }
    }
    // Switching the item off hides the icons too, so the count falls to 0 and not to the icons' 2.
    fountain.ToggleActive(&world.simulation);
    DrawnList disabled;
    EXPECT_EQ(disabled.Draw(fountain), 0);
}

TEST_F(FountainItemTest, SelectedIconsTakeTheDynamicColourAndTheConesTheTransparency) {
    Fountain fountain;
    const ItemColors colors;
    DrawnList plain;
    plain.Draw(fountain);
    EXPECT_EQ(plain.At<CrossIconDrawable>(0)->xColour, colors.normal);
    EXPECT_EQ(plain.At<EmitterIconDrawable>(1)->firstConeColour, 0x006E6E6Eu);  // 220 halved
    EXPECT_EQ(plain.At<SphereShapeDrawable>(2)->colour, colors.special);

    fountain.SetSelected(true);
    DrawnList selected;
    selected.Draw(fountain);
    EXPECT_EQ(selected.At<CrossIconDrawable>(0)->arrowColour, colors.dynamic);
    // Selection puts 0xBE, 190 of 255, in the top byte of the cones and the sphere. The first cone
    // has half of each colour channel, 0xFF / 2 = 0x7F in whole numbers, but its top byte is not
    // halved. The cross keeps the plain dynamic colour.
    EXPECT_EQ(selected.At<EmitterIconDrawable>(1)->secondConeColour, 0xBE00FFFFu);
    EXPECT_EQ(selected.At<EmitterIconDrawable>(1)->firstConeColour, 0xBE007F7Fu);
    EXPECT_EQ(selected.At<SphereShapeDrawable>(2)->colour, 0xBEFF0000u);
}

// The source's centre picks within the grid spacing, whether the emitter is on or not.
TEST_F(FountainItemTest, PicksTheSourceWithinTheGridSpacingEvenWhileDisabled) {
    Fountain fountain;
    // The pick segment runs along the X axis, so a centre at Z 1.5 lies 1.5 away from it: too far
    // for the spacing in force at first, near enough for 2.0.
    fountain.Source.Position.SetValues(0.0, 0.0, 1.5);
    fountain.Update(0.0, 0);
    fountain.ToggleActive(&world.simulation);
    const Vec3 start{-10, 0, 0}, end{10, 0, 0};
    // Goes in and out of HitTest: a hit counts only if it is nearer than this, and then replaces
    // it. Starting at 1e9 leaves room for the first hit.
    double distance = 1e9;
    EXPECT_FALSE(fountain.HitTest(start, end, distance));
    SetGridSpacing(2.0);
    EXPECT_TRUE(fountain.HitTest(start, end, distance));
    const double first = distance;
    EXPECT_FALSE(fountain.HitTest(start, end, distance)) << "no closer hit the second time";
    EXPECT_EQ(distance, first);
}

TEST_F(FountainItemTest, DragsTheSpreadTheBasisAndTheSourceWithStepsOfTheGrid) {
    Fountain fountain;
    SetGridSpacing(2.0);
    ParticleSource& source = fountain.Source;
    // A tenth of a degree in radians, pi / 1800.
    const double angle = 0.0017453292519944445;
    // x and y are compared as addresses, because the binder has to point at the item's own values
    // for a drag to change them. The locks name the axes held still: row 19 locks Y and Z and so
    // moves X alone, while row 18 locks nothing.
    const struct {
        int32_t row;
        double* x;
        double* y;
        uint32_t locks;
        double step;
    } cases[] = {
        {9, &fountain.MinSpreadAngle.value, &fountain.MaxSpreadAngle.value, 0, angle},
        {10, &fountain.MinSpreadAngle.value, &fountain.MaxSpreadAngle.value, 0, angle},
        {11, &fountain.BasisDirection.X.value, &fountain.BasisDirection.Y.value, 0, angle},
        {13, &fountain.BasisDirection.X.value, &fountain.BasisDirection.Y.value, kLockX | kLockZ, angle},
        {18, &source.Position.X.value, &source.Position.Y.value, 0, 0.02},
        {19, &source.Position.X.value, &source.Position.Y.value, kLockY | kLockZ, 0.02},
        {25, &source.Orientation.X.value, &source.Orientation.Y.value, kLockX | kLockY, angle},
        {26, &source.Size.X.value, &source.Size.Y.value, 0, 0.01},
        {29, &source.Size.X.value, &source.Size.Y.value, kLockX | kLockY, 0.01},
    };
    for (const auto& c : cases) {
        DragBinder* binder = fountain.BeginViewDrag(0, c.row);
        ASSERT_NE(binder, nullptr) << "row " << c.row;
        EXPECT_EQ(binder->X, c.x) << "row " << c.row;
        EXPECT_EQ(binder->Y, c.y) << "row " << c.row;
        EXPECT_EQ(binder->locks, c.locks) << "row " << c.row;
        EXPECT_DOUBLE_EQ(binder->step, c.step) << "row " << c.row;
    }
    // The table cannot tell one kind of binder from another, so the casts check that the first
    // size row scales uniformly and the next one uses the XZ drag.
    EXPECT_NE(dynamic_cast<UniformScaleDrag*>(fountain.BeginViewDrag(0, 26)), nullptr);
    EXPECT_NE(dynamic_cast<XZDrag*>(fountain.BeginViewDrag(0, 27)), nullptr);
    // Rows with nothing to drag give null, so a caller has to test the result before using it.
    for (int32_t row : {0, 3, 8, 15, 16, 17, 30, 32}) EXPECT_EQ(fountain.BeginViewDrag(0, row), nullptr) << "row " << row;

    // A secondary drag on an angle row widens the largest spread.
    fountain.BeginViewDrag(0, 9)->Apply(static_cast<uint32_t>(DragButtons::Secondary), 10, 0, nullptr);
    // Ten steps make one degree, so 45 degrees become 46. The horizontal movement went to Y, the
    // largest angle; X, the smallest, stays at 0.
    EXPECT_DOUBLE_EQ(fountain.MaxSpreadAngle.value, 0.7853981633975 + 10 * angle);
    EXPECT_EQ(fountain.MinSpreadAngle.value, 0.0);
}

TEST_F(FountainItemTest, ImportsTheVersion1Rows) {
    Fountain fountain;
    // Position, Rotation and Size land in the Source. A value with two numbers fills the minimum
    // first, then the maximum.
    const struct {
        const char* keyword;
        const char* value;
    } rows[] = {
        {"Position", "(1 2 3)"},  {"Rotation", "(0.5 0 -0.5)"}, {"Size", "(2 2 4)"},   {"InheritVelocity", "0.25"},
        {"BirthRate", "30"},      {"BirthSpeed", "1.5 2.5"},    {"SpreadAngle", "0.1 0.2"},
    };
    for (const auto& row : rows) EXPECT_TRUE(fountain.ImportVersion1Row(row.keyword, row.value)) << row.keyword;
    EXPECT_FALSE(fountain.ImportVersion1Row("Recycle", "1"));
    EXPECT_EQ(fountain.Source.Position.Values(), (Vec3{1, 2, 3}));
    EXPECT_EQ(fountain.Source.Orientation.Values(), (Vec3{0.5, 0, -0.5}));
    EXPECT_EQ(fountain.Source.Size.Values(), (Vec3{2, 2, 4}));
    EXPECT_EQ(fountain.InheritVelocity.value, 0.25);
    EXPECT_EQ(fountain.BirthRate.value, 30.0);
    EXPECT_EQ(fountain.MinBirthSpeed.value, 1.5);
    EXPECT_EQ(fountain.MaxBirthSpeed.value, 2.5);
    EXPECT_EQ(fountain.MinSpreadAngle.value, 0.1);
    EXPECT_EQ(fountain.MaxSpreadAngle.value, 0.2);
    // A pair with one number sets only the first.
    EXPECT_TRUE(fountain.ImportVersion1Row("BirthSpeed", "4"));
    // The minimum 4 now lies above the maximum 2.5: the import stores what it is given and does
    // not put the pair in order.
    EXPECT_EQ(fountain.MinBirthSpeed.value, 4.0);
    EXPECT_EQ(fountain.MaxBirthSpeed.value, 2.5);
}

}  // namespace
