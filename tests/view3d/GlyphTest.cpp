/*
 * Builds the glyphs, which keep their shapes in OpenGL display lists, and checks that building,
 * drawing and deleting them disturbs nothing around them. Constructing a glyph compiles its lists,
 * so it needs a current context and depends on whether a list is already open. Drawing is checked
 * through StateChangeOf, which returns an empty text when nothing changed, or through the pixel in
 * the middle of a rendered view. The cone is different: its triangles go into the view's primitive
 * buffer and are examined there one by one.
 */
#include "view3d/GlyphList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "ViewTestSupport.h"
#include "view3d/ConeGlyph.h"
#include "view3d/GLStateScope.h"

namespace {

struct GlyphCase {
    const char* name;
    std::function<std::unique_ptr<GlyphList>()> make;
};

// The table holds functions and not glyphs because it is set up before any test runs, when the
// fixture has not yet provided a context to compile lists in.
const GlyphCase kGlyphs[] = {
    {"camera", [] { return std::make_unique<CameraGlyph>(); }},
    {"arrow", [] { return std::make_unique<ArrowGlyph>(); }},
    {"fan", [] { return std::make_unique<FanGlyph>(); }},
    {"box", [] { return std::make_unique<BoxGlyph>(); }},
    {"plane", [] { return std::make_unique<PlaneGlyph>(); }},
    {"double arrow", [] { return std::make_unique<DoubleArrowGlyph>(); }},
    {"ball", [] { return std::make_unique<BallGlyph>(); }},
    {"sphere", [] { return std::make_unique<SphereGlyph>(20, 16); }},
};

class GlyphTest : public ViewTest {
protected:
    // The camera at the origin looking along +z; the glyph drawn at (0, 0, distance).
    void ShowAt(double distance, std::function<void(View3D&)> draw) {
        camera.SetPose({0, 0, 0}, Quaternion{}, 3.2);
        view->SetCamera(&camera);
        // Distance and function are captured by value, since the scene is a member and outlives
        // this call.
        scene = std::make_unique<FunctionDrawable>([distance, draw](View3D& v) {
            glTranslated(0, 0, distance);
            draw(v);
        });
        view->RemoveAllDrawables();
        view->drawables.Append(scene.get());
        RenderView();
    }
    // The camera is a member of this fixture, so the view has to let go of it before the fixture
    // is destroyed.
    void TearDown() override {
        view->SetCamera(nullptr);
        ViewTest::TearDown();
    }

    ViewCamera camera;
    std::unique_ptr<FunctionDrawable> scene;
};

// Built, drawn and deleted inside a frame, in an opaque and in a transparent view, a glyph
// leaves every enable, the depth mask, the sizes, the stacks and the lists as it found
// them, and raises no error.
TEST_F(GlyphTest, EveryGlyphLeavesTheStateAsItFoundIt) {
    for (Transparency transparency : {Transparency::Off, Transparency::On}) {
        view->transparency = transparency;
        for (const GlyphCase& c : kGlyphs) {
            FunctionDrawable life([&](View3D& v) {
                std::unique_ptr<GlyphList> glyph = c.make();
                EXPECT_NE(glyph->First(), 0u) << c.name;
                glyph->Draw(v);
            });
            EXPECT_EQ(StateChangeOf(life), "") << c.name << (transparency == Transparency::On ? ", transparent" : "");
        }
    }
}

// Lists undo what they switch when they are called, not what was on when they were built.
TEST_F(GlyphTest, ListsRestoreTheStateOfTheCallNotOfTheBuild) {
    glDisable(GL_LIGHTING);
    // Built with lighting off and drawn with it on. A list that had recorded the state of its
    // build would switch lighting off at the end of the call.
    ArrowGlyph arrow;
    CameraGlyph camera;
    FunctionDrawable lit([&](View3D& v) {
        EnableScope lighting(GL_LIGHTING, Capability::On);
        arrow.Draw(v);
        camera.Draw(v);
        // Checked inside the scope, because its end restores lighting and would hide a glyph that
        // had turned it off.
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    });
    EXPECT_EQ(StateChangeOf(lit), "");
}

TEST_F(GlyphTest, AStaleErrorNeitherStopsTheBuildNorLeavesAListOpen) {
    glEnable(0x7FFF);  // GL_INVALID_ENUM, left for the next check to see
    auto box = std::make_unique<BoxGlyph>();
    // Starts at -1 so that a query which writes nothing cannot pass for 0, the value that means no
    // list is being compiled.
    GLint open = -1;
    glGetIntegerv(GL_LIST_INDEX, &open);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    view->backgroundColour = 0;
    ShowAt(5.0, [&](View3D& v) {
        glColor3ub(255, 255, 255);
        box->Draw(v);
    });
    EXPECT_NE(ViewPixel(kWidth / 2, kHeight / 2), 0u) << "the box was compiled and is drawn";
}

TEST_F(GlyphTest, ListThatCannotOpenIsLeftEmptyAndSomeoneElsesListStaysOpen) {
    const GLuint outer = glGenLists(1);
    glNewList(outer, GL_COMPILE);
    // OpenGL cannot open a list inside another, so this constructor fails to start its own. It
    // must then leave out the closing call as well, which would end the outer list.
    CameraGlyph camera;
    GLint open = 0;
    glGetIntegerv(GL_LIST_INDEX, &open);
    EXPECT_EQ(static_cast<GLuint>(open), outer);
    glEndList();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteLists(outer, 1);
}

TEST_F(GlyphTest, SharedGlyphsAreBuiltOnceAndAgainAfterTheyAreDeleted) {
    BoxGlyph& box = SharedBoxGlyph();
    SphereGlyph& sphere = SharedSphereGlyph();
    EXPECT_EQ(&SharedBoxGlyph(), &box);
    EXPECT_EQ(&SharedSphereGlyph(), &sphere);
    // The number is copied because the glyph behind the reference is gone after
    // DeleteSharedGlyphs. The new glyph may get the same number again, so the test asks whether
    // the list exists and does not compare numbers.
    const GLuint boxList = box.First();
    ASSERT_NE(boxList, 0u);
    EXPECT_TRUE(glIsList(boxList));

    DeleteSharedGlyphs();
    EXPECT_FALSE(glIsList(boxList)) << "its lists go with it";
    EXPECT_NE(SharedBoxGlyph().First(), 0u) << "and the next use builds it anew";
    EXPECT_TRUE(glIsList(SharedBoxGlyph().First()));
}

// The fan's blades are lit by their own normal, not by whatever normal was current.
TEST_F(GlyphTest, FanIsLitTheSameWhateverNormalWasCurrent) {
    FanGlyph fan;
    uint32_t shades[2] = {};
    const Vec3 normals[2] = {{0, 1, 0}, {1, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        ShowAt(1.0, [&](View3D& v) {
            glColor3ub(200, 100, 50);
            // Applies to each vertex that brings no normal of its own, so a blade without one
            // would change its shade between the two passes.
            glNormal3d(normals[i].x, normals[i].y, normals[i].z);
            fan.Draw(v);
        });
        shades[i] = ViewPixel(kWidth / 2, kHeight / 2);
    }
    EXPECT_NE(shades[0], 0u);
    EXPECT_EQ(shades[0], shades[1]);
}

TEST_F(GlyphTest, ConeAddsBothFacesOfEverySegment) {
    const double halfAngle = 0.3;
    ConeGlyph cone(32, halfAngle);
    // 32 segments need 33 points, because the first is repeated at the end to close the ring.
    ASSERT_EQ(cone.Ring().size(), 33u);
    EXPECT_EQ(cone.Ring().back(), cone.Ring().front());
    for (const Vec3& p : cone.Ring()) EXPECT_NEAR(std::acos(p.z / p.Length()), halfAngle, 1e-12);

    PrimitiveBuffer& buffer = view->Primitives();
    buffer.Reset();
    cone.Draw(*view);
    ASSERT_EQ(buffer.Count(), 64);
    // Records come in pairs, outside then inside. The inside face has the corners in the opposite
    // order, so corner 1 of one is corner 2 of the other, and its normal points the other way. The
    // tip is at the origin, so corner 1 is also an edge of the face, and its product with the
    // normal must be 0.
    for (int32_t i = 0; i < 64; i += 2) {
        const TriangleRecord& outside = buffer.Record(i);
        const TriangleRecord& inside = buffer.Record(i + 1);
        EXPECT_EQ(outside.vertices[0], (Vec3{0, 0, 0}));
        EXPECT_EQ(outside.vertices[1], inside.vertices[2]);
        EXPECT_EQ(outside.normals[0], inside.normals[0].Negated());
        EXPECT_NEAR(outside.normals[0].Dot(outside.vertices[1]), 0.0, 1e-12) << "the normal is across the face";
    }
    buffer.Reset();
}

}  // namespace
