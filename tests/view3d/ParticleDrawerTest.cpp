/*
 * Checks what a ParticleDrawer sends to OpenGL for a buffer of ten records, and what ends up on
 * the screen. The first fixture gives the view a recorder, so its tests change records and
 * options, draw once, and compare the recorded blocks, vertices, colours and normals. The second
 * derives from it, takes the recorder away and reads back pixels drawn through an orthographic
 * camera.
 */
#include "view3d/ParticleDrawer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ViewTestSupport.h"
#include "engine/GeometryEntries.h"
#include "engine/ParticleBuffer.h"
#include "view3d/Placement.h"
#include "view3d/ShapeDrawables.h"
#include "view3d/ViewGlobals.h"

namespace {

// A polygon set of squares side by side: square k from x = k at z = 0, each its own face,
// with the first corner at (k, 0, 0).
struct Squares {
    // The point count before each insertion gives the square its first index, so square 2 has
    // corners 8 to 11. The polygon set and the result of Shape() point into this object: it has to
    // stay in place while it is drawn.
    explicit Squares(int32_t n, double y = 0.0) : points("squares"), polygons("squares"), normals("squares") {
        for (int32_t k = 0; k < n; ++k) {
            const int32_t first = points.Count();
            points.points.insert(points.points.end(), {{k + 0.0, y, 0}, {k + 0.5, y, 0}, {k + 0.5, y + 0.5, 0}, {k + 0.0, y + 0.5, 0}});
            polygons.polygons.push_back({{first, first + 1, first + 2, first + 3}});
            normals.vectors.push_back({0, 0, -1});
        }
        polygons.pointSet = &points;
    }
    ParticleShape Shape() const { return {&polygons, &normals}; }

    PointSet points;
    PolygonSet polygons;
    VectorSet normals;
};

class ParticleDrawerTest : public ViewTest {
protected:
    // Ten live records along x at z 5: record i stands at x = i, was one unit lower before, and
    // has i as its colour. Recorded values therefore tell which record they came from: record 3
    // shows up as 0xFF000003.
    void SetUp() override {
        ViewTest::SetUp();
        view->SetGL(&recording);
        ASSERT_TRUE(buffer.Resize(10));
        for (size_t i = 0; i < 10; ++i) {
            ParticleRecord& p = Record(i);
            p.birthTime = 0.0f;
            p.position = {i * 1.0, 0, 5};
            p.previousPosition = {i * 1.0, -1, 5};
            p.finalColor = 0x00000000u | static_cast<uint32_t>(i);
        }
        drawer.particles = &buffer;
        drawer.options = 0;
    }
    // The digit list base and the grid spacing are globals that would carry over into the next
    // test, so they are put back here. The recorder is a member of this fixture, so the view lets
    // go of it first.
    void TearDown() override {
        view->SetGL(nullptr);
        if (DigitListBase() != 0) glDeleteLists(DigitListBase(), 58);
        SetDigitListBase(0);
        SetGridSpacing(1.0);
        ViewTest::TearDown();
    }
    ParticleRecord& Record(size_t i) { return buffer.Records()[i]; }
    ParticleDetails& Details(size_t i) { return buffer.Details()[i]; }
    void Kill(size_t i) { Record(i).birthTime = kNoTime; }
    // Draws as the view would, between two fresh recordings.
    void DrawRecorded() {
        recording.calls.clear();
        drawer.Draw(*view);
    }
    std::vector<GLenum> Blocks() const {
        std::vector<GLenum> modes;
        for (const PrimitiveCall& call : recording.Of(PrimitiveCall::Begin)) modes.push_back(call.value);
        return modes;
    }
    // Ten digit lists, each a bitmap that only moves the raster position.
    static void MakeDigitLists() {
        // A character's list is the base plus its character code. '0' is 48 and '9' is 57, so 58
        // lists from the base reach exactly to the last digit; TearDown deletes the same 58.
        const GLuint base = glGenLists(58);
        static const uint8_t blank[7] = {};
        for (int digit = 0; digit < 10; ++digit) {
            glNewList(base + '0' + digit, GL_COMPILE);
            glBitmap(8, 7, 2, 3, 6, 0, blank);
            glEndList();
        }
        SetDigitListBase(base);
    }

    ParticleBuffer buffer;
    ParticleDrawer drawer;
    RecordingPrimitives recording;
};

// The dead record 0 leaves nine points. Records 4, 5 and 6 follow each other with one colour,
// which is sent once: seven colours for nine vertices.
TEST_F(ParticleDrawerTest, PointsSkipTheDeadAndSendEachColourOnce) {
    Kill(0);
    for (size_t i : {4, 5, 6}) Record(i).finalColor = 0x00112233;
    drawer.drawType = ParticleDrawType::Points;
    DrawRecorded();
    EXPECT_EQ(Blocks(), (std::vector<GLenum>{GL_POINTS}));
    EXPECT_EQ(recording.Vertices().size(), 9u);
    EXPECT_EQ(recording.Vertices()[0], Record(1).position);
    EXPECT_EQ(recording.Colours(),
              (std::vector<uint32_t>{0xFF000001, 0xFF000002, 0xFF000003, 0xFF112233, 0xFF000007, 0xFF000008,
                                     0xFF000009}));
}

// If the first colour were compared with a remembered black, it would not be sent and the points
// would take whatever colour was current. Nine colours in all: one for records 0 and 1, eight for
// the rest.
TEST_F(ParticleDrawerTest, FirstParticleInOpaqueBlackIsStillGivenItsColour) {
    Record(0).finalColor = 0;
    Record(1).finalColor = 0;
    drawer.drawType = ParticleDrawType::Points;
    DrawRecorded();
    ASSERT_FALSE(recording.Colours().empty());
    EXPECT_EQ(recording.Colours()[0], 0xFF000000u);
    EXPECT_EQ(recording.Of(PrimitiveCall::Colour4).size(), 9u) << "0 and 1 share one";
}

TEST_F(ParticleDrawerTest, DrawTypesAndOptionsChooseTheOperations) {
    struct Case {
        const char* name;
        ParticleDrawType type;
        int32_t particleType;
        uint32_t options;
        std::vector<GLenum> blocks;
    };
    // No chain link is set here, yet strand blocks are expected: one is opened even when no line
    // goes into it. Particle type 1 adds a strand pass of its own, on top of the one
    // ActualGeometry makes for it. Tails and strands are both GL_LINES, so only their number is
    // checked, not which comes first.
    const Case cases[] = {
        {"points", ParticleDrawType::Points, 0, 0, {GL_POINTS}},
        {"none with tails draws only the tails", ParticleDrawType::None, 0, kShowTails, {GL_LINES}},
        {"triangles", ParticleDrawType::Triangles, 0, 0, {GL_TRIANGLES}},
        {"pyramids", ParticleDrawType::Pyramids, 0, 0, {GL_TRIANGLES}},
        {"tails then strands", ParticleDrawType::Points, 0, kShowTails | kShowStrands, {GL_POINTS, GL_LINES, GL_LINES}},
        {"geometry of points", ParticleDrawType::ActualGeometry, 0, 0, {GL_POINTS}},
        {"geometry of segments draws its strands twice", ParticleDrawType::ActualGeometry, 1, 0, {GL_LINES, GL_LINES}},
        {"segments add strands to any type", ParticleDrawType::Points, 1, 0, {GL_POINTS, GL_LINES}},
    };
    for (const Case& c : cases) {
        drawer.drawType = c.type;
        buffer.effectObjectType = c.particleType;
        drawer.options = c.options;
        DrawRecorded();
        EXPECT_EQ(Blocks(), c.blocks) << c.name;
    }
}

TEST_F(ParticleDrawerTest, TailsFadeToAlphaZeroAtThePreviousPosition) {
    drawer.drawType = ParticleDrawType::None;
    drawer.options = kShowTails;
    Record(3).finalColor = 0x40010203;
    DrawRecorded();
    const std::vector<Vec3> vertices = recording.Vertices();
    ASSERT_EQ(vertices.size(), 20u);
    EXPECT_EQ(vertices[6], Record(3).position);
    EXPECT_EQ(vertices[7], Record(3).previousPosition);
    const std::vector<uint32_t> colours = recording.Colours();
    // Colours line up with vertices because each one differs from the one before, so record 3 has
    // entries 6 and 7 in both lists. The top byte of a record's colour is transparency and alpha
    // is 255 minus it: 0x40 becomes 0xBF.
    EXPECT_EQ(colours[6], 0xBF010203u);
    EXPECT_EQ(colours[7], 0x00010203u);
}

// A chain link is a record index, valid here from 0 to 9. The line runs from the particle to the
// linked record, and each end has the colour of its own record.
TEST_F(ParticleDrawerTest, StrandsFollowLinksInsideTheBufferOnly) {
    drawer.drawType = ParticleDrawType::None;
    drawer.options = kShowStrands;
    Record(1).chainLink = 0;
    Record(2).chainLink = 7;     // a dead record is still drawn to
    Record(3).chainLink = 10;    // past the end: from a played-back file
    Record(4).chainLink = -7;
    // Multiplied by the size of a record this would overflow 32 bits, so the range check has to be
    // made on the index itself.
    Record(5).chainLink = 1 << 30;
    Kill(7);
    Kill(8);
    Record(8).chainLink = 0;     // a dead record has no strand
    DrawRecorded();
    EXPECT_EQ(recording.Vertices(),
              (std::vector<Vec3>{Record(1).position, Record(0).position, Record(2).position, Record(7).position}));
    EXPECT_EQ(recording.Colours(), (std::vector<uint32_t>{0xFF000001, 0xFF000000, 0xFF000002, 0xFF000007}));
}

struct OrientationCase {
    const char* name;
    ParticleOrientation orientation;
    Vec3 velocity;
    Vec3 bankAngles;      // the particle's orientation as heading, pitch, bank
    Vec3 backDirection;   // where the shape's base lies from its apex
};

TEST_F(ParticleDrawerTest, TrianglesTurnAsTheOrientationSays) {
    // Unturned, a shape points along +z with its base towards -z. "forward" has a velocity and a
    // heading that must both be ignored. The path cases include straight back and straight up,
    // where no single turn suggests itself, and no velocity, which keeps the unturned direction.
    const OrientationCase cases[] = {
        {"forward", ParticleOrientation::Forward, {1, 0, 0}, {0.5, 0, 0}, {0, 0, -1}},
        {"actual", ParticleOrientation::Actual, {1, 0, 0}, {kPi / 2, 0, 0}, {-1, 0, 0}},
        {"along the path", ParticleOrientation::AlignToPath, {0, 0, -3}, {0, 0, 0}, {0, 0, 1}},
        {"along the path upwards", ParticleOrientation::AlignToPath, {0, 2, 0}, {0, 0, 0}, {0, -1, 0}},
        {"standing still", ParticleOrientation::AlignToPath, {0, 0, 0}, {0, 0, 1.0}, {0, 0, -1}},
    };
    SetGridSpacing(2.0);
    drawer.drawType = ParticleDrawType::Triangles;
    for (const OrientationCase& c : cases) {
        drawer.options = static_cast<uint32_t>(c.orientation) << kOrientationShift;
        for (size_t i = 0; i < 10; ++i) {
            Record(i).velocity = c.velocity;
            Details(i).orientation = EulerToQuaternion(c.bankAngles);
            Details(i).size = 0.5f;
        }
        DrawRecorded();
        const std::vector<Vec3> v = recording.Vertices();
        ASSERT_EQ(v.size(), 30u) << c.name;
        EXPECT_EQ(v[0], Record(0).position) << c.name << ": the apex sits on the particle";
        // From the apex to the middle of the base. Size 0.5 times spacing 2.0 is a scale of 1, at
        // which this is 0.1 long. Speed does not enter: velocity -3 gives the same length.
        const Vec3 back = (v[1] + v[2]) * 0.5 - v[0];
        EXPECT_NEAR(back.Length(), 0.1, 1e-12) << c.name << ": size x grid spacing";
        const Vec3 expected = c.backDirection * 0.1;
        EXPECT_NEAR(back.x, expected.x, 1e-9) << c.name;
        EXPECT_NEAR(back.y, expected.y, 1e-9) << c.name;
        EXPECT_NEAR(back.z, expected.z, 1e-9) << c.name;
    }
}

// Moving along +x the shape's x axis turns onto -z; a bank then turns it about the path.
TEST_F(ParticleDrawerTest, AlignedShapesBankAboutThePath) {
    drawer.drawType = ParticleDrawType::Triangles;
    drawer.options = static_cast<uint32_t>(ParticleOrientation::AlignToPath) << kOrientationShift;
    for (double bank : {0.0, kPi / 2}) {
        Record(0).velocity = {5, 0, 0};
        Details(0).orientation = EulerToQuaternion({0, 0, bank});
        DrawRecorded();
        const std::vector<Vec3> v = recording.Vertices();
        // Only record 0 is set up, so only the first triangle is looked at. After the quarter turn
        // the edge lies along y; its absolute value is compared, so either sense of turning
        // passes.
        const Vec3 across = v[1] - v[2];  // the base edge, along the shape's x
        if (bank == 0.0) {
            EXPECT_NEAR(across.z, -0.05, 1e-6);
        } else {
            EXPECT_NEAR(std::abs(across.y), 0.05, 1e-6) << "banked a quarter turn";
            EXPECT_NEAR(across.z, 0.0, 1e-6);
        }
    }
}

// Four triangles a particle with one normal per vertex: entries 0 to 2 are the first side, 3 to 5
// the second, 6 to 8 the third, 9 to 11 the base. The base normal points to -z, away from the
// apex.
TEST_F(ParticleDrawerTest, PyramidsAreThreeSidesAndABaseWithTheirNormals) {
    drawer.drawType = ParticleDrawType::Pyramids;
    DrawRecorded();
    EXPECT_EQ(recording.Vertices().size(), 10u * 12u);
    const std::vector<PrimitiveCall> normals = recording.Of(PrimitiveCall::Normal);
    ASSERT_EQ(normals.size(), 120u);
    EXPECT_EQ(normals[0].point, (Vec3{0, -0.9701425, 0.2425356}));
    EXPECT_EQ(normals[5].point, (Vec3{0.840175, 0.4850612, 0.2425306}));
    EXPECT_EQ(normals[8].point, (Vec3{-0.840175, 0.4850612, 0.2425306}));
    EXPECT_EQ(normals[9].point, (Vec3{0, 0, -1}));
}

// Record i takes polygon i, so records 5 to 9 have none, and the dead record 2 does not pass its
// polygon on. Record 3 is the third block, from vertex 8. Its second corner is 0.5 from the first
// in the set and 2.0 x 0.5 = 1.0 away when drawn: the size scales about the first corner.
TEST_F(ParticleDrawerTest, PolygonParticlesShowTheirOwnPolygonWithItsFirstCornerOnThem) {
    Squares squares(5);
    drawer.shapes = {squares.Shape()};
    drawer.drawType = ParticleDrawType::ActualGeometry;
    buffer.effectObjectType = static_cast<int32_t>(ParticleType::Polygons);
    Kill(2);
    Details(3).size = 2.0f;
    DrawRecorded();
    EXPECT_EQ(recording.Of(PrimitiveCall::Begin).size(), 4u) << "the live among the first five";
    const std::vector<Vec3> v = recording.Vertices();
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(v[0], Record(0).position);
    EXPECT_EQ(v[8], Record(3).position) << "polygon 3 on particle 3";
    EXPECT_EQ(v[9], (Record(3).position + Vec3{1.0, 0, 0})) << "scaled by its size alone";
}

// The shape is the record index modulo the number of shapes, dead records included, so record 3
// has the second shape although record 1 is dead. A whole shape is placed by its own origin, not
// its first corner, which is why the y of 10 remains as an offset.
TEST_F(ParticleDrawerTest, ObjectParticlesTakeTheShapesInTurnByRecordIndex) {
    Squares one(1), two(2, 10.0);
    drawer.shapes = {one.Shape(), two.Shape()};
    drawer.drawType = ParticleDrawType::ActualGeometry;
    buffer.effectObjectType = static_cast<int32_t>(ParticleType::SubObjects);
    Kill(1);
    DrawRecorded();
    // Records 0, 2, 4, 6, 8 take the one-square shape, 3, 5, 7, 9 the two-square one.
    EXPECT_EQ(recording.Of(PrimitiveCall::Begin).size(), 5u + 4u * 2u);
    const std::vector<Vec3> v = recording.Vertices();
    EXPECT_EQ(v[0], Record(0).position);
    EXPECT_EQ(v[4], Record(2).position);
    EXPECT_EQ(v[8], (Record(3).position + Vec3{0, 10.0, 0})) << "record 3 has the second shape";

    drawer.shapes.clear();
    DrawRecorded();
    EXPECT_TRUE(recording.calls.empty());
}

TEST_F(ParticleDrawerTest, GeometryWithoutPolygonsOrNormalsDrawsNothing) {
    Squares squares(3);
    drawer.drawType = ParticleDrawType::ActualGeometry;
    buffer.effectObjectType = static_cast<int32_t>(ParticleType::Polygons);
    for (ParticleShape shape : {ParticleShape{}, ParticleShape{&squares.polygons, nullptr}, ParticleShape{nullptr, &squares.normals}}) {
        drawer.shapes = {shape};
        DrawRecorded();
        EXPECT_TRUE(recording.calls.empty());
    }
}

// The number shown is the record index, not a count of the living, so with record 0 dead the texts
// start at 1. The first draw has to come before MakeDigitLists: it relies on a base of 0, which
// stands for no lists.
TEST_F(ParticleDrawerTest, IndexNumbersCountDeadRecordsAndNeedTheDigitLists) {
    drawer.drawType = ParticleDrawType::None;
    drawer.options = kShowIndex;
    Kill(0);
    DrawRecorded();
    EXPECT_TRUE(recording.calls.empty()) << "no digit lists: skipped";

    MakeDigitLists();
    Record(10 - 1).finalColor = 0x80405060;
    DrawRecorded();
    std::vector<std::string> texts;
    for (const PrimitiveCall& call : recording.Of(PrimitiveCall::CallLists)) texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(recording.Of(PrimitiveCall::Colour3).back().value, 0xFF405060u) << "colour without its transparency";
}

// The strand pass opens its block even when it has no line to draw, so with strands on, an empty
// recording shows that the drawer stopped before any pass began.
TEST_F(ParticleDrawerTest, NoBufferOrNoRecordsDrawsNothing) {
    drawer.options = kShowTails | kShowStrands;
    drawer.particles = nullptr;
    DrawRecorded();
    EXPECT_TRUE(recording.calls.empty());
    ParticleBuffer empty;
    drawer.particles = &empty;
    DrawRecorded();
    EXPECT_TRUE(recording.calls.empty());
}

// Every operation, in both kinds of view, leaves the state as it found it.
TEST_F(ParticleDrawerTest, EveryOperationLeavesTheStateAsItFoundIt) {
    MakeDigitLists();
    Squares squares(10);
    drawer.shapes = {squares.Shape()};
    for (size_t i = 0; i < 10; ++i) Record(i).chainLink = static_cast<int32_t>(i) - 1;
    for (Transparency transparency : {Transparency::Off, Transparency::On}) {
        view->transparency = transparency;
        for (int32_t type = 0; type <= 5; ++type) {
            for (int32_t particleType = 0; particleType <= 3; ++particleType) {
                drawer.drawType = static_cast<ParticleDrawType>(type);
                buffer.effectObjectType = particleType;
                // Tails, strands and index numbers are on in every round, so they run together
                // with whatever the draw type does. The remainder keeps the orientation within 0
                // to 2: particle type 3 uses 0 again.
                drawer.options = kShowTails | kShowStrands | kShowIndex | (5u << kSizeShift) |
                                 static_cast<uint32_t>(particleType % 3) << kOrientationShift;
                EXPECT_EQ(StateChangeOf(drawer), "") << type << "/" << particleType;
            }
        }
    }
}

// Pixels -----------------------------------------------------------------------------------------

class ParticlePixelTest : public ParticleDrawerTest {
protected:
    // An orthographic front view, 8 pixels a unit, with the camera half a pixel off so that
    // world (x, y, 5) lands on the centre of pixel (31 + 8x, 24 - 8y).
    void ShowFront() {
        camera.type = ProjectionType::Orthographic;
        camera.direction = ViewDirection::Front;
        camera.SetPose({1.0 / 16, 1.0 / 16, 0}, Quaternion{}, 10.0 / 3.0);
        view->SetCamera(&camera);
        view->SetGL(nullptr);
        view->backgroundColour = 0;
        // The drawer is appended on every call, so a test that shows several frames has to remove
        // all drawables in between. What a test appended itself comes before the particles.
        view->drawables.Append(&drawer);
        RenderView();
        view->SetCamera(nullptr);
    }
    // The low byte of the colour is red: 0x000000FF is red, 0x0000FF00 green. A particle at (2, 1)
    // lands on pixel (31 + 16, 24 - 8) = (47, 16).
    void Place(size_t i, double x, double y, uint32_t colour) {
        Record(i).position = {x, y, 5};
        Record(i).finalColor = colour;
    }
    ViewCamera camera;
};

// The size bits set the point size while the points are drawn and put the old one back; 0
// draws at whatever size is current.
TEST_F(ParticlePixelTest, UnlitPointsAreExactAtTheSizeOfTheOptions) {
    for (size_t i = 2; i < 10; ++i) Kill(i);
    Place(0, 0, 0, 0x000000FF);
    Place(1, 2, 1, 0x0000FF00);
    drawer.drawType = ParticleDrawType::Points;
    struct Case {
        uint32_t sizeBits;
        GLfloat current;
        int32_t pixels;
    };
    for (const Case& c : {Case{1, 3.0f, 1}, Case{3, 1.0f, 3}, Case{0, 3.0f, 3}}) {
        drawer.options = c.sizeBits << kSizeShift;
        glPointSize(c.current);
        ShowFront();
        GLfloat after = 0;
        glGetFloatv(GL_POINT_SIZE, &after);
        EXPECT_EQ(after, c.current) << c.sizeBits;
        // The five by five window is centred on pixel (31, 24), its entry (2, 2). Size 3 gives a
        // half of 1 and fills rows and columns 1 to 3; size 1 gives 0 and fills the middle alone.
        const int32_t half = c.pixels / 2;
        std::vector<std::string> expected(5, ".....");
        for (int32_t row = 2 - half; row <= 2 + half; ++row)
            for (int32_t column = 2 - half; column <= 2 + half; ++column) expected[row][column] = '#';
        EXPECT_EQ(Mask(*panel, {kLeft + 29, kLeft + 33, kTop + 22, kTop + 26}, Rgb(255, 0, 0)), expected) << c.sizeBits;
        EXPECT_EQ(ViewPixel(47, 16), Rgb(0, 255, 0)) << c.sizeBits;
        view->RemoveAllDrawables();
    }
    glPointSize(1.0f);
}

// Wherever inside its pixel the particle falls, the plus sign is centred on that pixel.
TEST_F(ParticlePixelTest, TicksArePlusSignsCentredOnTheParticles) {
    for (size_t i = 1; i < 10; ++i) Kill(i);
    drawer.drawType = ParticleDrawType::Ticks;
    const std::vector<std::string> expected = {
        ".........", "....#....", "....#....", "....#....", ".#######.",
        "....#....", "....#....", "....#....", ".........",
    };
    // A pixel is 1/8 of a unit, so no offset reaches half a pixel and the particle stays in pixel
    // (31, 24), the middle of the nine by nine window. A larger offset would move the whole sign
    // to a neighbour.
    const double quarter = 0.25 / 8, almostHalf = 0.45 / 8;  // of a pixel, in world units
    for (const Vec3 offset : {Vec3{0, 0, 0}, Vec3{quarter, -quarter, 0}, Vec3{-almostHalf, almostHalf, 0},
                              Vec3{almostHalf, quarter, 0}}) {
        Place(0, offset.x, offset.y, 0x00FFFFFF);
        ShowFront();
        EXPECT_EQ(Mask(*panel, {kLeft + 27, kLeft + 35, kTop + 20, kTop + 28}, Rgb(255, 255, 255)), expected)
            << offset.x * 8 << ", " << offset.y * 8 << " pixels off the centre";
        view->RemoveAllDrawables();
    }
}

struct OcclusionCase {
    const char* name;
    uint32_t sphereColour;  // 0xTTBBGGRR
    bool particleShows;     // through the sphere, tinted by it
};

// A red sphere at z 3 between the camera and a green particle at z 5, listed before the
// particles as the shapes are: an opaque one hides the particle behind it, a translucent one
// tints it. A particle beside the sphere keeps its own colour either way.
TEST_F(ParticlePixelTest, OpaqueShapesHideParticlesBehindThemAndTranslucentOnesTintThem) {
    for (size_t i = 2; i < 10; ++i) Kill(i);
    Place(0, 0, 0, 0x0000FF00);
    Place(1, 2.5, 1, 0x0000FF00);
    drawer.drawType = ParticleDrawType::Points;
    drawer.options = 3u << kSizeShift;
    const Matrix4 placement = PlacementTransform({0, 0, 3}, Quaternion{}, 1.0);
    const OcclusionCase cases[] = {{"opaque", 0x000000FF, false}, {"translucent", 0x800000FF, true}};
    for (const OcclusionCase& c : cases) {
        SphereShapeDrawable sphere;
        sphere.colour = c.sphereColour;
        sphere.matrix = &placement;
        view->drawables.Append(&sphere);
        ShowFront();
        // A pixel read back has red in bits 16 to 23, while drawing colours have it in the low
        // byte. Some green means the particle came through; less than 255 means the sphere took
        // part of it.
        const uint32_t behind = ViewPixel(31, 24);
        const uint32_t red = behind >> 16 & 0xFF, green = behind >> 8 & 0xFF;
        EXPECT_GT(red, 0u) << c.name << ": the sphere is drawn over the particle";
        EXPECT_EQ(green > 0, c.particleShows) << c.name << std::hex << ": pixel " << behind;
        EXPECT_LT(green, 255u) << c.name << ": the particle is never pasted on top";
        EXPECT_EQ(ViewPixel(51, 16), Rgb(0, 255, 0)) << c.name;
        // The sphere lives for one round of the loop, so the view has to drop its pointer before
        // the round ends.
        view->RemoveAllDrawables();
    }
}

TEST_F(ParticlePixelTest, StrandsAndTailsAreUnlitLines) {
    for (size_t i = 2; i < 10; ++i) Kill(i);
    Place(0, 0, 0, 0x00FFFFFF);
    Place(1, 2, 0, 0x00FFFFFF);
    Record(1).chainLink = 0;
    drawer.drawType = ParticleDrawType::None;
    drawer.options = kShowStrands;
    ShowFront();
    // The ends fall on pixels 31 and 47. Only the pixels between are checked, since OpenGL need
    // not light both end pixels of a line. Full white shows that no lighting dimmed it.
    for (int32_t x = 32; x <= 46; ++x) EXPECT_EQ(ViewPixel(x, 24), Rgb(255, 255, 255)) << x;
    EXPECT_EQ(ViewPixel(39, 23), 0u);
}

}  // namespace
