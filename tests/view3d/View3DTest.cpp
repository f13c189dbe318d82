/*
 * Renders a small view through the fixture and checks what comes out: pixels read back, world
 * points projected to view coordinates, the fitted window, or the primitive calls a recorder
 * noted. A typical test sets up a camera or drawables, calls RenderView, and then reads the
 * result, since the projection and the pixels belong to the last frame drawn. Cameras, drawables
 * and recorders are locals that the view refers to by address, so the order of attaching,
 * rendering and detaching matters. The last test leaves the view aside and checks how OpenGL
 * errors are reported through a replaced service table.
 */
#include "view3d/View3D.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <string>

#include "ViewTestSupport.h"
#include "ui/ToolkitServices.h"
#include "view3d/GLCheckError.h"
#include "view3d/GLStateScope.h"

namespace {

constexpr uint32_t kWhite = Rgb(255, 255, 255);

// Draws unlit points of size 4 at the given world positions, in one colour.
class PointsDrawable : public Drawable {
public:
    PointsDrawable(std::vector<Vec3> points, uint32_t colour) : points_(std::move(points)), colour_(colour) {}
    void Draw(View3D&) override {
        // With lighting on, OpenGL would compute the colour from lights and material, and the
        // pixel tests could not expect the exact colour given.
        EnableScope unlit(GL_LIGHTING, Capability::Off);
        // The scope receives the state's name and its setter before the size changes; made after
        // glPointSize(4.0f), it would meet 4 as the size to keep.
        FloatStateScope size(GL_POINT_SIZE, glPointSize);
        glPointSize(4.0f);
        SetGLColour(colour_);
        glBegin(GL_POINTS);
        for (const Vec3& p : points_) glVertex3d(p.x, p.y, p.z);
        glEnd();
    }

private:
    std::vector<Vec3> points_;
    uint32_t colour_;
};

// The view is 64 by 48 pixels, so its centre is the corner shared by pixels (31, 23) and (32, 24).
// A 4-pixel point there covers columns 30 to 33 and rows 22 to 25, so testing one pixel on each
// side of the corner leaves a pixel to spare for rounding.
class View3DTest : public ViewTest {
protected:
    // The pixels a size-4 point at the view's centre covers.
    bool CentreIs(uint32_t colour) { return ViewPixel(31, 23) == colour && ViewPixel(32, 24) == colour; }
};

TEST_F(View3DTest, ClearsToTheBackgroundColourWithRedInTheLowByte) {
    view->backgroundColour = 0x00306090;  // blue 0x30, green 0x60, red 0x90
    RenderView();
    // Four corners and one inner pixel show that the clear covers the whole area. ViewPixel gives
    // red in the high byte, so 0x00306090 must come back as 0x00906030.
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}, {30, 20}})
        EXPECT_EQ(ViewPixel(x, y), Rgb(0x90, 0x60, 0x30)) << x << "," << y;
}

// The default camera stands at (0, 0.1, 3) and looks along +z.
TEST_F(View3DTest, DefaultCameraShowsAPointAheadOfItAtTheCentre) {
    PointsDrawable ahead({{0.0, 0.1, 8.0}}, 0x00FFFFFF);
    // Five units behind the camera, as the other point is five units ahead, and in another colour:
    // a camera looking along -z would show this one at the centre instead.
    PointsDrawable behind({{0.0, 0.1, -2.0}}, 0x000000FF);
    view->drawables.Append(&behind);
    view->drawables.Append(&ahead);
    RenderView();
    EXPECT_TRUE(CentreIs(kWhite));
}

struct PoseCase {
    const char* name;
    Vec3 position;
    Vec3 hpb;
    double zoom;
};

// Whatever the pose, the camera's own +z axis runs through the middle of the picture, its
// +x to the right and its +y upwards.
TEST_F(View3DTest, CameraPosesLookAlongTheirOwnZAxis) {
    const PoseCase cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}, 3.2},
        {"heading", {1, 2, 3}, {0.6, 0, 0}, 3.2},
        {"pitch", {-2, 1, 0}, {0, 0.4, 0}, 1.0},
        {"heading pitch bank", {3.5, 3.5, -10.5}, {-0.35, 0.35, 0.3}, 2.0},
    };
    for (const PoseCase& c : cases) {
        ViewCamera camera;
        camera.SetPose(c.position, EulerToQuaternion(c.hpb), c.zoom);
        view->SetCamera(&camera);
        // ProjectToView uses the projection of the last frame, so each camera has to be rendered
        // before anything is projected.
        RenderView();
        const Matrix3 axes = camera.rotation.ToMatrix3();
        // Rows 0, 1 and 2 of the matrix are used as the camera's x, y and z axes in world
        // coordinates.
        auto axis = [&](int row) { return Vec3{axes.m[row][0], axes.m[row][1], axes.m[row][2]}; };
        double x = 0, y = 0;
        ASSERT_TRUE(ProjectToView(c.position + axis(2) * 5.0, x, y)) << c.name;
        // OpenGL keeps the projection in single precision.
        EXPECT_NEAR(x, kWidth / 2.0, 1e-4) << c.name;
        EXPECT_NEAR(y, kHeight / 2.0, 1e-4) << c.name;
        // At zoom 1 the half-height five units away is 5, so one unit right is 24 / 5 = 4.8 pixels
        // and half a unit up is 2.4. Larger zooms move the point further, so the one-pixel margin
        // below holds for each case.
        ASSERT_TRUE(ProjectToView(c.position + axis(2) * 5.0 + axis(0) * 1.0 + axis(1) * 0.5, x, y)) << c.name;
        EXPECT_GT(x, kWidth / 2.0 + 1) << c.name << ": +x is to the right";
        // View coordinates count y from the top, so a point higher up has the smaller y.
        EXPECT_LT(y, kHeight / 2.0 - 1) << c.name << ": +y is up";
    }
    // The cameras were local to the loop body, so the view must not go on holding the address of
    // the last one.
    view->SetCamera(nullptr);
}

// The half-height of the picture at distance d is d / zoom: zoom 1 is a 90 degree view.
TEST_F(View3DTest, ZoomSetsTheFieldOfView) {
    for (double zoom : {1.0, 3.2}) {
        ViewCamera camera;
        camera.SetPose({0, 0, 0}, Quaternion{}, zoom);
        view->SetCamera(&camera);
        RenderView();
        double x = 0, y = 0;
        // A point at height 10 / zoom and distance 10 lies exactly on the upper edge, hence y = 0.
        // For zoom 3.2 the height is 3.125.
        ASSERT_TRUE(ProjectToView({0.0, 10.0 / zoom, 10.0}, x, y));
        EXPECT_NEAR(y, 0.0, 1e-4) << zoom;
        // The window is measured at distance 1, so its height is twice 1 / zoom: 2 for zoom 1 and
        // 0.625 for zoom 3.2.
        EXPECT_NEAR(view->WindowMax().y - view->WindowMin().y, 2.0 / zoom, 1e-12);
        EXPECT_NEAR((view->WindowMax().x - view->WindowMin().x) / (view->WindowMax().y - view->WindowMin().y),
                    static_cast<double>(kWidth) / kHeight, 1e-12)
            << "the window keeps the shape of the area";
    }
    view->SetCamera(nullptr);
}

TEST_F(View3DTest, NoZoomLeavesTheWindowUnfitted) {
    ViewCamera camera;
    camera.SetPose({0, 0, 0}, Quaternion{}, 1e-10);
    view->SetCamera(&camera);
    // Taken after the camera is set but before the frame, so the comparison covers what rendering
    // does with a zoom this close to zero.
    const Vec3 min = view->WindowMin(), max = view->WindowMax();
    RenderView();
    EXPECT_EQ(view->WindowMin(), min);
    EXPECT_EQ(view->WindowMax(), max);
    view->SetCamera(nullptr);
}

TEST_F(View3DTest, AspectMustBePositive) {
    view->SetAspect(2.0);
    const Vec3 min = view->WindowMin(), max = view->WindowMax();
    // The aspect divides the width: 64 / 48 is 4/3, and an aspect of 2 makes it 2/3. No frame is
    // rendered here, so SetAspect itself must refit the window.
    EXPECT_NEAR((max.x - min.x) / (max.y - min.y), static_cast<double>(kWidth) / kHeight / 2.0, 1e-12);
    view->SetAspect(0.0);
    view->SetAspect(-1.0);
    // NaN fails every ordered comparison, so a guard written as "aspect <= 0" would let it
    // through; this case needs the opposite form of test.
    view->SetAspect(std::nan(""));
    EXPECT_EQ(view->WindowMin(), min);
    EXPECT_EQ(view->WindowMax(), max);
}

// A view without height once fitted its window to infinities, and every later frame started
// from them: nothing was ever drawn again.
TEST_F(View3DTest, AZeroHeightAreaLeavesTheWindowUsable) {
    // The height is zero both for the refit in SetAspect and for a whole frame, and is restored
    // only afterwards, so either path could spoil the window.
    view->SetHotHeight(0);
    view->SetAspect(1.0);
    RenderView();
    view->SetHotHeight(kHeight);
    EXPECT_TRUE(std::isfinite(view->WindowMin().x) && std::isfinite(view->WindowMax().x));

    // Finite numbers alone do not prove recovery; the next frame must also put a point where the
    // default camera shows it.
    PointsDrawable ahead({{0.0, 0.1, 8.0}}, 0x00FFFFFF);
    view->drawables.Append(&ahead);
    RenderView();
    EXPECT_TRUE(CentreIs(kWhite));
}

struct OrthographicCase {
    ViewDirection direction;
    Vec3 right;  // the world direction that appears to the right
    Vec3 up;     // and upwards
};

// zoom 0.5: the window is 4 units high, shown times 10, so 40 world units fill the height.
TEST_F(View3DTest, OrthographicViewsShowTheirPlanes) {
    const OrthographicCase cases[] = {
        {ViewDirection::Front, {1, 0, 0}, {0, 1, 0}},  {ViewDirection::Top, {1, 0, 0}, {0, 0, 1}},
        {ViewDirection::Right, {0, 0, 1}, {0, 1, 0}},  {ViewDirection::Back, {-1, 0, 0}, {0, 1, 0}},
        {ViewDirection::Bottom, {1, 0, 0}, {0, 0, -1}}, {ViewDirection::Left, {0, 0, -1}, {0, 1, 0}},
    };
    for (const OrthographicCase& c : cases) {
        ViewCamera camera;
        camera.type = ProjectionType::Orthographic;
        camera.direction = c.direction;
        camera.SetPose({0, 0, 0}, Quaternion{}, 0.5);
        view->SetCamera(&camera);
        RenderView();
        // 48 pixels over 40 units is 1.2 pixels per unit, so the point below is expected at x = 32
        // + 4.8 = 36.8 and y = 24 - 2.4 = 21.6.
        const double pixelsPerUnit = kHeight / 40.0;
        double x = 0, y = 0;
        // The distances differ, 4 to the right and 2 up, so exchanged axes fail the test as surely
        // as a wrong sign does.
        ASSERT_TRUE(ProjectToView(c.right * 4.0 + c.up * 2.0, x, y));
        EXPECT_NEAR(x, kWidth / 2.0 + 4.0 * pixelsPerUnit, 1e-4) << static_cast<int>(c.direction);
        EXPECT_NEAR(y, kHeight / 2.0 - 2.0 * pixelsPerUnit, 1e-4) << static_cast<int>(c.direction);
    }
    view->SetCamera(nullptr);
}

TEST_F(View3DTest, DrawablesDrawInListOrderEachFromTheIdentity) {
    std::vector<int> order;
    std::vector<bool> identity;
    // Builds a drawable's function for number n. The number is copied because it is a parameter
    // that ends with this call, while the result vectors are shared by reference.
    auto record = [&](int n) {
        return [&, n](View3D&) {
            GLdouble m[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, m);
            // OpenGL stores matrices by column, so elements 12 to 14 are the translation. The one
            // left behind by the previous drawable would show up there.
            identity.push_back(m[0] == 1 && m[5] == 1 && m[10] == 1 && m[12] == 0 && m[13] == 0 && m[14] == 0);
            glTranslated(1, 2, 3);  // a drawable may leave its transform behind
            order.push_back(n);
        };
    };
    FunctionDrawable first(record(1)), second(record(2)), third(record(3));
    view->drawables.Append(&first);
    view->drawables.Append(&second);
    view->drawables.Append(&third);
    RenderView();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(identity, (std::vector<bool>{true, true, true}));
    view->RemoveAllDrawables();
    EXPECT_EQ(view->drawables.Count(), 0);
}

// The transparent triangles come after every drawable, in one block; an opaque view
// neither collects nor draws them.
TEST_F(View3DTest, TransparentTrianglesAreDrawnAfterTheDrawablesOnlyInATransparentView) {
    RecordingPrimitives recording;
    // The recorder also forwards to OpenGL, so the frame is really drawn. It is a local, which is
    // why the view is given null at the end.
    view->SetGL(&recording);
    FunctionDrawable adds([](View3D& v) {
        v.Primitives().AddFlatTriangle({0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {0, 0, -1});
    });
    FunctionDrawable points([](View3D& v) {
        v.GL().Begin(GL_POINTS);
        v.GL().End();
    });
    // The triangle's drawable goes first on purpose: if the triangle were drawn at once,
    // GL_TRIANGLES would come before GL_POINTS in the record.
    view->drawables.Append(&adds);
    view->drawables.Append(&points);
    RenderView();
    ASSERT_EQ(recording.Of(PrimitiveCall::Begin).size(), 2u);
    EXPECT_EQ(recording.Of(PrimitiveCall::Begin)[0].value, static_cast<uint32_t>(GL_POINTS));
    EXPECT_EQ(recording.Of(PrimitiveCall::Begin)[1].value, static_cast<uint32_t>(GL_TRIANGLES));
    EXPECT_EQ(view->Primitives().Count(), 1) << "one frame's triangles; the next frame starts afresh";
    RenderView();
    EXPECT_EQ(view->Primitives().Count(), 1);

    // The record grows across frames, so it is emptied before the opaque frame is counted.
    recording.calls.clear();
    view->transparency = Transparency::Off;
    RenderView();
    EXPECT_EQ(recording.Of(PrimitiveCall::Begin).size(), 1u) << "only the drawable's own block";
    view->SetGL(nullptr);
}

// The developer's log and the beeps of a System Calls service of the test's own.
struct TraceRecord {
    // The service table holds plain function pointers, which cannot carry an object, so the
    // results are kept in statics. They outlive a test and have to be cleared before use.
    static inline std::string log;
    static inline std::vector<uint32_t> beeps;
    static void Beep(uint32_t type) { beeps.push_back(type); }
    static void Output(const char* text) { log += text; }
    // Answers for the System Calls name only and gives null for any other service.
    static void* Lookup(const char* name, GlobalUse) {
        static SystemCalls system{};
        system.messageBeep = Beep;
        system.outputDebugString = Output;
        return std::strcmp(name, SystemCalls::kName) == 0 ? &system : nullptr;
    }
};

TEST_F(View3DTest, ErrorsAreTracedWithABeepAndTheirDescription) {
    ToolkitServices::SetLookup(TraceRecord::Lookup);
    TraceRecord::log.clear();
    TraceRecord::beeps.clear();
    EXPECT_EQ(GLCheckError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(TraceRecord::log.empty());
    // A value that names no capability, used to make OpenGL raise GL_INVALID_ENUM.
    glEnable(0x7FFF);
    EXPECT_EQ(GLCheckError(), static_cast<GLenum>(GL_INVALID_ENUM));
    EXPECT_EQ(TraceRecord::log,
              "An unacceptable value is specified for an enumerated argument. The offending function is ignored, "
              "having no side effect other than to set the error flag.\n");
    EXPECT_EQ(TraceRecord::beeps, (std::vector<uint32_t>{1}));
    // The host's own lookup goes back in before TearDown, which would otherwise run with a lookup
    // that knows a single service.
    ToolkitServices::SetLookup(host->Lookup());
}

}  // namespace
