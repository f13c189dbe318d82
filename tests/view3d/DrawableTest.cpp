/*
 * Draws the scene's drawables and checks what reaches OpenGL, the view's primitive buffer or the
 * screen. Feedback captures the points, lines and polygons issued directly, while triangles drawn
 * in a transparent view are collected in view->Primitives() and read back from there. Since that
 * buffer belongs to the view and outlasts a single draw, the tests reset it before they count. The
 * fixture owns the placements, mesh, frame and grid, and the drawables get their addresses, so a
 * change made to the data between two draws shows in the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ViewTestSupport.h"
#include "engine/GeometryEntries.h"
#include "view3d/CameraDrawables.h"
#include "view3d/CameraFrame.h"
#include "view3d/GLStateScope.h"
#include "view3d/GridDrawable.h"
#include "view3d/IconDrawables.h"
#include "view3d/ImageQuadDrawable.h"
#include "view3d/MarkerDrawable.h"
#include "view3d/ShapeDrawables.h"
#include "view3d/ViewGlobals.h"

namespace {

class FixedEmitter : public EmitterIconSource {
public:
    Vec3 IconPosition() const override { return {1, 0, 2}; }
    Quaternion IconOrientation() const override { return EulerToQuaternion({0.2, 0.1, 0}); }
    double MinSpreadAngle() const override { return minSpread; }
    double MaxSpreadAngle() const override { return maxSpread; }
    double minSpread = 0.2;
    double maxSpread = 0.8;
};

// n triangles side by side along x, triangle i from x = i * 0.05 - 0.9, each its own polygon.
struct Mesh {
    // Triangles share no points: triangle i owns points 3i to 3i + 2. A mesh of 8 therefore has 24
    // points and 24 vertex normals, but 8 face normals, and the two kinds of normal cannot stand
    // in for each other.
    explicit Mesh(int32_t n) : points("mesh"), triangles("mesh"), faceNormals("mesh"), vertexNormals("mesh") {
        for (int32_t i = 0; i < n; ++i) {
            const double x = i * 0.05 - 0.9;
            points.points.insert(points.points.end(), {{x, 0, 0.5}, {x + 0.02, 0, 0.5}, {x, 0.02, 0.5}});
            triangles.triangles.push_back({{3 * i, 3 * i + 1, 3 * i + 2}, i, 1.0f});
            faceNormals.vectors.push_back({0, 0, -1});
            for (int k = 0; k < 3; ++k) vertexNormals.vectors.push_back({0, 0, -1});
        }
        // The triangles point at the member beside them. A copied or moved Mesh would still refer
        // to the points of the object it came from, so a Mesh has to stay where it was built.
        triangles.pointSet = &points;
    }
    // The triangle that a vertex at x belongs to.
    static int32_t IndexAt(double x) { return static_cast<int32_t>(std::lround((x + 0.9) / 0.05)); }

    PointSet points;
    TriangleSet triangles;
    VectorSet faceNormals;
    VectorSet vertexNormals;
};

// Pixels are stored row by row, so pixel (x, y) is at y * width + x. Column and row are both
// written into the colour, which tells the pixels of these small images apart; from a side of 8
// on, 7 * 40 = 280 would wrap around in its byte.
ImagePixels MakeImage(int32_t width, int32_t height) {
    ImagePixels image("image");
    image.width = width;
    image.height = height;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.pixels.push_back(PackPixel(static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 40), 7));
    return image;
}

class DrawableTest : public ViewTest {
protected:
    // The grid spacing is set through a free function and not on the fixture, so a test that
    // changes it would otherwise alter the icon sizes in the tests that follow.
    void TearDown() override {
        SetGridSpacing(1.0);
        ViewTest::TearDown();
    }

    Vec3 position{0.5, 0.2, 3.0};
    Quaternion rotation = EulerToQuaternion({0.3, -0.2, 0.1});
    Matrix4 matrix = PlacementTransform({0, 0, 4}, EulerToQuaternion({0.5, 0, 0}), 0.5);
    Mesh mesh{8};
    CameraFrame frame;
    FixedEmitter emitter;
    GridRecord grid{1.0, 3};
};

struct DrawableCase {
    const char* name;
    std::function<std::unique_ptr<Drawable>(DrawableTest&)> make;
};

// Every drawable, attached to something, in each of its modes, leaves the state as it
// found it in an opaque and in a transparent view.
TEST_F(DrawableTest, EveryDrawableLeavesTheStateAsItFoundIt) {
    ImagePixels image = MakeImage(3, 2);
    // The camera target draws nothing while this is 0, and a drawable that draws nothing would
    // pass the state check without showing anything.
    frame.useTarget.value = 1.0;
    frame.Evaluate(0.0);
    std::vector<std::pair<std::string, std::unique_ptr<Drawable>>> drawables;
    auto add = [&](const char* name, std::unique_ptr<Drawable> drawable) {
        drawables.emplace_back(name, std::move(drawable));
    };
    {
        auto quad = std::make_unique<ImageQuadDrawable>();
        quad->matrix = &matrix;
        quad->SetImage(&image);
        add("image quad", std::move(quad));
        auto icon = std::make_unique<CameraIconDrawable>();
        icon->frame = &frame;
        add("camera icon", std::move(icon));
        auto target = std::make_unique<CameraTargetDrawable>();
        target->frame = &frame;
        add("camera target", std::move(target));
        auto cross = std::make_unique<CrossIconDrawable>();
        cross->SetPlacement({&position, &rotation});
        add("cross", std::move(cross));
        auto gravity = std::make_unique<GravityIconDrawable>();
        gravity->SetDirection(&rotation);
        add("gravity", std::move(gravity));
        auto wind = std::make_unique<WindIconDrawable>();
        wind->SetPlacement({&position, &rotation});
        add("wind", std::move(wind));
        auto emitterIcon = std::make_unique<EmitterIconDrawable>();
        emitterIcon->SetEmitter(&emitter);
        add("emitter", std::move(emitterIcon));
        auto plane = std::make_unique<PlaneMarkerDrawable>();
        plane->SetPlacement({&position, &rotation});
        add("plane marker", std::move(plane));
        auto line = std::make_unique<LineMarkerDrawable>();
        line->SetPlacement({&position, &rotation});
        add("line marker", std::move(line));
        auto point = std::make_unique<PointMarkerDrawable>();
        point->SetPlacement({&position, &rotation});
        add("point marker", std::move(point));
        auto box = std::make_unique<BoxShapeDrawable>();
        box->matrix = &matrix;
        add("box", std::move(box));
        auto sphere = std::make_unique<SphereShapeDrawable>();
        add("sphere", std::move(sphere));
        // Both kinds of normals are attached for each mode, so that Flat and Smooth really draw
        // their own faces here.
        for (MeshMode mode : {MeshMode::Box, MeshMode::Outlines, MeshMode::Points, MeshMode::Flat, MeshMode::Smooth}) {
            auto shape = std::make_unique<MeshShapeDrawable>();
            shape->matrix = &matrix;
            shape->mesh = &mesh.triangles;
            shape->faceNormals = &mesh.faceNormals;
            shape->vertexNormals = &mesh.vertexNormals;
            shape->mode = mode;
            add("mesh", std::move(shape));
        }
        auto cloud = std::make_unique<PointCloudDrawable>();
        cloud->points = &mesh.points;
        cloud->pointSize = 3;
        add("point cloud", std::move(cloud));
        auto ground = std::make_unique<GridDrawable>();
        ground->grid = &grid;
        add("grid", std::move(ground));
    }
    for (Transparency transparency : {Transparency::Off, Transparency::On}) {
        view->transparency = transparency;
        for (auto& [name, drawable] : drawables)
            EXPECT_EQ(StateChangeOf(*drawable), "")
                << name << (transparency == Transparency::On ? ", transparent" : "");
    }
}

TEST_F(DrawableTest, ColourWordsAreDrawnWithTheirTransparencyTurnedIntoAlpha) {
    GridDrawable ground;
    ground.grid = &grid;
    // The top byte is transparency, not alpha: 0x80 is 128, and 255 - 128 = 127 is the alpha
    // expected below. The low byte is red, so 0xFF0000 is pure blue. Draw leaves its colour
    // current, which is how the test can read it back.
    ground.colour = 0x80FF0000;
    ground.Draw(*view);
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(current[0], 0.0f);
    EXPECT_EQ(current[1], 0.0f);
    EXPECT_EQ(current[2], 1.0f);
    EXPECT_EQ(std::lround(current[3] * 255), 127);
    EXPECT_EQ(OpaqueAlphaColour(0x80FF0000), 0x7FFF0000u);
}

// Mesh density ------------------------------------------------------------------------------

struct DensityCase {
    uint16_t density;
    std::vector<int32_t> drawn;
};

// Of the eight triangles, density 25 draws number 4 and density 50 draws 2, 4 and 6; triangle 0
// first appears at 100. Beyond 100 there is nothing more to add, so 300 gives the same list.
const DensityCase kDensities[] = {
    {25, {4}},
    {50, {2, 4, 6}},
    {100, {0, 1, 2, 3, 4, 5, 6, 7}},
    {300, {0, 1, 2, 3, 4, 5, 6, 7}},
};

// The triangles that primitives of the token belong to, in drawing order; the three lines of
// an outline count once.
std::vector<int32_t> TrianglesIn(const std::vector<FeedbackItem>& items, GLenum token) {
    std::vector<int32_t> indices;
    for (const FeedbackItem& item : items) {
        if (item.token != token) continue;
        // The first corner of a primitive may be any corner of its triangle. Corners lie at the
        // triangle's own x or 0.02 to the right, which is 0.4 of the spacing and rounds back: for
        // triangle 4, x = -0.70 gives 4 and x = -0.68 gives 4.4, also 4.
        const int32_t index = Mesh::IndexAt(item.vertices[0].x);
        // Merges direct repeats and nothing else. A triangle whose lines came apart, with another
        // in between, would be listed twice and fail the comparison.
        if (indices.empty() || indices.back() != index) indices.push_back(index);
    }
    return indices;
}

// The triangles leave the shape by three routes: as outline lines, as polygons issued at once in
// an opaque view, and as records in the primitive buffer in a transparent one. The choice by
// density must come out the same on each. No matrix is set on the shape, so the x values that come
// back are still those of the mesh, as IndexAt needs.
TEST_F(DrawableTest, MeshDensityChoosesTheSameTrianglesInEveryMode) {
    for (const DensityCase& c : kDensities) {
        MeshShapeDrawable shape;
        shape.mesh = &mesh.triangles;
        shape.faceNormals = &mesh.faceNormals;
        shape.density = c.density;

        shape.mode = MeshMode::Outlines;
        EXPECT_EQ(TrianglesIn(Feedback([&] { shape.Draw(*view); }), GL_LINE_TOKEN), c.drawn) << c.density;

        view->transparency = Transparency::Off;
        shape.mode = MeshMode::Flat;
        EXPECT_EQ(TrianglesIn(Feedback([&] { shape.Draw(*view); }), GL_POLYGON_TOKEN), c.drawn) << c.density;

        view->transparency = Transparency::On;
        view->Primitives().Reset();
        shape.Draw(*view);
        std::vector<int32_t> buffered;
        for (int32_t i = 0; i < view->Primitives().Count(); ++i)
            buffered.push_back(Mesh::IndexAt(view->Primitives().Record(i).vertices[0].x));
        EXPECT_EQ(buffered, c.drawn) << c.density << ", transparent";
        view->Primitives().Reset();
    }
}

TEST_F(DrawableTest, MeshModesWithoutTheirDataDrawNothing) {
    MeshShapeDrawable shape;
    shape.mesh = &mesh.triangles;
    // The cast gives the mode the bare value 4, which must draw nothing although a mesh is
    // attached.
    shape.mode = static_cast<MeshMode>(4);
    EXPECT_TRUE(Feedback([&] { shape.Draw(*view); }).empty()) << "mode 4";
    shape.mode = MeshMode::Flat;
    EXPECT_TRUE(Feedback([&] { shape.Draw(*view); }).empty()) << "solid without normals";
    shape.mesh = nullptr;
    shape.mode = MeshMode::Outlines;
    EXPECT_TRUE(Feedback([&] { shape.Draw(*view); }).empty()) << "no mesh";
}

// Vertex normals are indexed by point: face normals in their place would be read far past
// their end. Without vertex normals the smooth mode draws flat faces.
TEST_F(DrawableTest, SmoothMeshUsesVertexNormalsOnly) {
    MeshShapeDrawable shape;
    shape.mesh = &mesh.triangles;
    shape.faceNormals = &mesh.faceNormals;
    shape.mode = MeshMode::Smooth;
    // No transparency is set in this test, so it counts on the fixture's view collecting triangles
    // in the buffer from the start. If that changed, the counts below would be 0.
    view->Primitives().Reset();
    shape.Draw(*view);
    ASSERT_EQ(view->Primitives().Count(), 8);
    EXPECT_TRUE(view->Primitives().Record(0).flat);

    shape.vertexNormals = &mesh.vertexNormals;
    view->Primitives().Reset();
    shape.Draw(*view);
    ASSERT_EQ(view->Primitives().Count(), 8);
    EXPECT_FALSE(view->Primitives().Record(0).flat);
    view->Primitives().Reset();
}

TEST_F(DrawableTest, MeshPointsAndPointCloudsDrawEveryPoint) {
    MeshShapeDrawable shape;
    shape.mesh = &mesh.triangles;
    shape.mode = MeshMode::Points;
    // 8 triangles with 3 points of their own make 24.
    EXPECT_EQ(CountTokens(Feedback([&] { shape.Draw(*view); }), GL_POINT_TOKEN), 24u);
    PointCloudDrawable cloud;
    EXPECT_TRUE(Feedback([&] { cloud.Draw(*view); }).empty());
    cloud.points = &mesh.points;
    EXPECT_EQ(CountTokens(Feedback([&] { cloud.Draw(*view); }), GL_POINT_TOKEN), 24u);
}

// Images --------------------------------------------------------------------------------------

TEST_F(DrawableTest, TextureSideIsThePowerOfTwoAboveTheSideAtMost256) {
    // The power of two lies strictly above the side, so 64 goes to 128 and not to itself. The
    // limit comes last: 1000 would call for 1024 and gets 256.
    const std::pair<int32_t, int32_t> cases[] = {{1, 2}, {3, 4}, {64, 128}, {100, 128}, {200, 256}, {1000, 256}};
    for (auto [side, texture] : cases) EXPECT_EQ(ImageQuadDrawable::TextureSide(side), texture) << side;
}

// Each texel takes the pixel at its centre; a 2 x 3 image becomes a 4 x 4 texture.
TEST_F(DrawableTest, TextureSamplesThePixelsAtTexelCentres) {
    ImagePixels image = MakeImage(2, 3);
    ImageQuadDrawable quad;
    quad.SetImage(&image);
    ASSERT_NE(quad.Texture(), 0u);
    // Four bytes per texel in RGBA order fill one 32-bit word, so a texel can be compared directly
    // with a packed pixel.
    std::vector<uint32_t> texels(16);
    glBindTexture(GL_TEXTURE_2D, quad.Texture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Worked through for the rows: 0.75 x 0.5, 1.5, 2.5 and 3.5 gives 0.375, 1.125, 1.875 and
    // 2.625, cut to 0, 1, 1, 2. The middle row of the image is therefore the one that appears
    // twice.
    const int32_t rows[4] = {0, 1, 1, 2};     // trunc (3 / 4 x (i + 0.5))
    const int32_t columns[4] = {0, 0, 1, 1};  // trunc (2 / 4 x (j + 0.5))
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            EXPECT_EQ(texels[i * 4 + j], image.pixels[rows[i] * 2 + columns[j]]) << i << "," << j;
}

TEST_F(DrawableTest, ImageWithoutPixelsGetsNoTextureAndDrawsNothing) {
    ImagePixels empty("empty");
    // Three ways to be unusable: no pixels, 5 pixels where 4 x 4 asks for 16, and a width of -2
    // beside pixels that are really there. SetImage has to compare the size with the pixel count
    // before it reads.
    ImagePixels short_ = MakeImage(4, 4);
    short_.pixels.resize(5);
    ImagePixels negative = MakeImage(2, 2);
    negative.width = -2;
    for (const ImagePixels* image : {&empty, &short_, &negative}) {
        ImageQuadDrawable quad;
        quad.SetImage(image);
        EXPECT_EQ(quad.Texture(), 0u) << image->fileName.Text();
        EXPECT_TRUE(Feedback([&] { quad.Draw(*view); }).empty());
    }
}

TEST_F(DrawableTest, ReleasingTheTextureDeletesIt) {
    ImagePixels image = MakeImage(2, 2);
    ImageQuadDrawable quad;
    quad.SetImage(&image);
    // Kept in a variable because Texture() returns 0 after the release, while the old name is
    // still needed to ask OpenGL about it.
    const GLuint texture = quad.Texture();
    EXPECT_TRUE(glIsTexture(texture));
    quad.ReleaseTexture();
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(quad.Texture(), 0u);
    EXPECT_TRUE(Feedback([&] { quad.Draw(*view); }).empty());
}

// Icons -----------------------------------------------------------------------------------------

TEST_F(DrawableTest, CameraTargetIsDrawnOnlyWhileTheFrameUsesIt) {
    CameraTargetDrawable target;
    target.frame = &frame;
    frame.target.SetValues(0.5, 0, 0);
    EXPECT_TRUE(Feedback([&] { target.Draw(*view); }).empty());
    // Nothing else changes between the two draws, so this switch alone makes the four polygons
    // appear.
    frame.useTarget.value = 1.0;
    const std::vector<FeedbackItem> drawn = Feedback([&] { target.Draw(*view); });
    ASSERT_EQ(CountTokens(drawn, GL_POLYGON_TOKEN), 4u);
    EXPECT_NEAR(drawn[0].vertices[0].x, 0.5, 1e-6) << "around the target";
}

TEST_F(DrawableTest, EmitterShowsTheConesOfItsSpreadsOnlyInATransparentView) {
    EmitterIconDrawable icon;
    icon.SetEmitter(&emitter);
    icon.firstConeColour = 0x40102030;
    icon.secondConeColour = 0x00405060;
    PrimitiveBuffer& buffer = view->Primitives();
    struct Case {
        double minSpread, maxSpread;
        Transparency transparency;
        int32_t triangles;
    };
    // Each cone adds 64 triangles. Two spreads give 128, a smaller spread of 0 leaves one cone,
    // and an opaque view gets none. The spreads change after SetEmitter, so the icon must ask the
    // emitter again at each draw.
    const Case cases[] = {
        {0.2, 0.8, Transparency::On, 128},
        {0.0, 0.8, Transparency::On, 64},
        {0.2, 0.8, Transparency::Off, 0},
    };
    for (const Case& c : cases) {
        emitter.minSpread = c.minSpread;
        emitter.maxSpread = c.maxSpread;
        view->transparency = c.transparency;
        buffer.Reset();
        icon.Draw(*view);
        EXPECT_EQ(buffer.Count(), c.triangles) << c.minSpread;
        if (c.triangles != 128) continue;
        // The second cone starts at record 64. The top byte is turned from transparency into alpha
        // on the way: 0xFF - 0x40 = 0xBF for the first colour, 0xFF - 0x00 = 0xFF for the second.
        // With one cone there is no record 64, hence the check for 128 above.
        EXPECT_EQ(buffer.Record(0).colour, 0xBF102030u) << "the smaller spread in the first colour";
        EXPECT_EQ(buffer.Record(64).colour, 0xFF405060u) << "the larger in the second";
    }
    buffer.Reset();
}

TEST_F(DrawableTest, WindFanTurnsAtEveryDraw) {
    WindIconDrawable wind;
    wind.SetPlacement({&position, &rotation});
    wind.angleStep = 5.0;
    wind.Draw(*view);
    wind.Draw(*view);
    // Draw changes the drawable itself: it takes angleStep off the angle, so two draws go from 0
    // to -5 to -10.
    EXPECT_EQ(wind.angle, -10.0);
}

TEST_F(DrawableTest, IconsFollowTheGridSpacing) {
    CrossIconDrawable cross;
    const Vec3 origin{};
    const Quaternion none{};
    cross.SetPlacement({&origin, &none});
    // Set after the placement, so the size has to be taken from the spacing at drawing time. The
    // stroke reaches 0.05 spacings to each side, 0.05 x 2 = 0.1.
    SetGridSpacing(2.0);
    const std::vector<FeedbackItem> drawn = Feedback([&] { cross.Draw(*view); });
    ASSERT_GE(CountTokens(drawn, GL_LINE_TOKEN), 1u);
    const FeedbackItem& last = drawn.back();  // the second stroke of the X
    EXPECT_NEAR(last.vertices[0].x, -0.1, 1e-6);
    EXPECT_NEAR(last.vertices[1].x, 0.1, 1e-6);
}

// The ground grid -------------------------------------------------------------------------------

// In a top view the grid is exact: zoom 10/3 makes 8 pixels a unit, and the camera stands
// half a pixel off the origin so that every line runs through pixel centres.
TEST_F(DrawableTest, GroundGridInATopView) {
    ViewCamera top;
    top.type = ProjectionType::Orthographic;
    top.direction = ViewDirection::Top;
    // At 8 pixels a unit, 1/16 of a unit is the half pixel. Without it the lines would fall on
    // pixel borders, and rounding would decide which column or row lights up.
    top.SetPose({1.0 / 16, 0, 1.0 / 16}, Quaternion{}, 10.0 / 3.0);
    view->SetCamera(&top);
    GridRecord small{1.0, 2};
    GridDrawable ground;
    ground.grid = &small;
    ground.colour = 0x00FFFFFF;
    // Black ground and opaque white lines leave two possible colours, so the mask can compare
    // pixels exactly.
    view->backgroundColour = 0;
    view->drawables.Append(&ground);
    RenderView();
    // The camera is local to the test and must not stay attached to the view. The picture is
    // already rendered, so the pixels read below still show the top view.
    view->SetCamera(nullptr);

    // World x = i lies on column 31 + 8i, world z = k on row 24 - 8k. A line leaves out its
    // last pixel: the edge lines run from +x to -x and from +z to -z.
    const Rect area{13, 49, 6, 42};
    const std::vector<std::string> expected = {
        ".....................................",  //
        ".....................................",  //
        "...################################..",  // z = 2
        "..#.......#.......#.......#.......#..",  //
        "..#.......#.......#.......#.......#..",  //
        "..#.......#.......#.......#.......#..",  //
        "..#.......#.......#.......#.......#..",  //
        "..#.......#.......#.......#.......#..",  //
        "..#.......#.......#.......#.......#..",  //
        "..#.......#.......#.......#.......#..",  //
        "..#################################..",  // z = 1
    };
    const std::vector<std::string> mask =
        Mask(*panel, {kLeft + area.left, kLeft + area.right, kTop + area.top, kTop + area.top + 10}, Rgb(255, 255, 255));
    EXPECT_EQ(mask, expected);
    EXPECT_EQ(ViewPixel(31, 24), Rgb(255, 255, 255)) << "the origin";
    // Four pixels right of and below the origin, half of the 8 pixels between two lines.
    EXPECT_EQ(ViewPixel(35, 28), 0u) << "inside a square";
}

TEST_F(DrawableTest, EmptyGridStillShowsItsLettersOneSpacingOut) {
    GridRecord none{0.5, 0};
    GridDrawable ground;
    ground.grid = &none;
    const std::vector<FeedbackItem> drawn = Feedback([&] { ground.Draw(*view); });
    ASSERT_FALSE(drawn.empty());
    double farthestX = 0, farthestZ = 0;
    for (const FeedbackItem& item : drawn)
        for (const Vec3& v : item.vertices) farthestX = std::max(farthestX, v.x);
    // The letter is centred at x = 0.5, the spacing of the record, and its strokes reach another
    // 0.05. The count of 0 must not pull it back to the origin.
    EXPECT_NEAR(farthestX, 0.5 + 0.05, 1e-6) << "the X stands one spacing out";
    ground.letters = AxisLetters::Hidden;
    const std::vector<FeedbackItem> bare = Feedback([&] { ground.Draw(*view); });
    for (const FeedbackItem& item : bare)
        for (const Vec3& v : item.vertices) farthestZ = std::max({farthestZ, std::abs(v.x), std::abs(v.y)});
    EXPECT_EQ(farthestZ, 0.0) << "only zero-length lines at the origin";
}

}  // namespace
