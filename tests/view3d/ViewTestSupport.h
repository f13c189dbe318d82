#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "view3d/Drawable.h"
#include "view3d/GLPrimitives.h"
#include "view3d/PickView3D.h"

// A drawable that runs the test's code.
class FunctionDrawable : public Drawable {
public:
    explicit FunctionDrawable(std::function<void(View3D&)> draw) : draw_(std::move(draw)) {}
    void Draw(View3D& view) override { draw_(view); }

private:
    std::function<void(View3D&)> draw_;
};

// One call that reached the view's primitives.
struct PrimitiveCall {
    enum Kind { Begin, End, Colour4, Colour3, Normal, Vertex, RasterPos, CallList, CallLists };
    explicit PrimitiveCall(Kind kind, uint32_t value = 0, Vec3 point = {}, std::string text = {})
        : kind(kind), value(value), point(point), text(std::move(text)) {}

    Kind kind;
    uint32_t value = 0;  // the mode, a packed colour 0xAABBGGRR, a list, or the list text's length
    Vec3 point;
    std::string text;
};

// Records every call and passes it on to OpenGL.
class RecordingPrimitives : public GLPrimitives {
public:
    void Begin(GLenum mode) override;
    void End() override;
    void Colour4(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) override;
    void Colour3(uint8_t red, uint8_t green, uint8_t blue) override;
    void Normal(const Vec3& n) override;
    void Vertex(const Vec3& p) override;
    void RasterPos(const Vec3& p) override;
    void CallList(GLuint list) override;
    void CallLists(GLsizei count, const char* text) override;

    std::vector<PrimitiveCall> Of(PrimitiveCall::Kind kind) const;
    std::vector<Vec3> Vertices() const;
    std::vector<uint32_t> Colours() const;

    std::vector<PrimitiveCall> calls;
};

// The OpenGL state that drawables and glyphs must leave as they found it.
struct GLStateSnapshot {
    static GLStateSnapshot Take();
    // The fields that differ, by name; empty when none.
    std::string Difference(const GLStateSnapshot& other) const;

    std::vector<GLboolean> enables;
    GLboolean depthMask = GL_TRUE;
    GLfloat pointSize = 0, lineWidth = 0;
    GLint modelViewDepth = 0, projectionDepth = 0, attribDepth = 0;
    GLint listBase = 0, listIndex = 0;
    GLint shadeModel = 0, cullFaceMode = 0, unpackAlignment = 0, matrixMode = 0, texture = 0;
    GLenum error = GL_NO_ERROR;
};

// What OpenGL's feedback mode reports of one primitive: its token (GL_POINT_TOKEN,
// GL_LINE_TOKEN, GL_LINE_RESET_TOKEN, GL_POLYGON_TOKEN, GL_BITMAP_TOKEN, ...) and its
// vertices. Feedback runs with identity matrices and a 2 x 2 viewport, so a vertex's window
// x and y are its model x and y plus 1.
struct FeedbackItem {
    GLenum token;
    std::vector<Vec3> vertices;
};
std::vector<FeedbackItem> Feedback(const std::function<void()>& draw);
size_t CountTokens(const std::vector<FeedbackItem>& items, GLenum token);

// A panel with a PickView3D of kWidth x kHeight at (kLeft, kTop), rendered on demand.
class ViewTest : public UiTest {
protected:
    static constexpr int32_t kLeft = 20;
    static constexpr int32_t kTop = 16;
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 48;

    void SetUp() override;
    void TearDown() override;

    // Paints the view through the host, as a repaint would.
    void RenderView();
    // 0x00RRGGBB of the view's pixel (x, y), from its top left.
    uint32_t ViewPixel(int32_t x, int32_t y) { return Pixel(*panel, kLeft + x, kTop + y); }
    // Where a world point lands in the view after the last render, from its top left.
    bool ProjectToView(const Vec3& world, double& x, double& y) const;
    // The drawable's own state effect: a snapshot taken around its Draw inside a render.
    std::string StateChangeOf(Drawable& drawable);

    std::unique_ptr<Panel> panel;
    PickView3D* view = nullptr;  // the panel's child
    std::vector<std::unique_ptr<Drawable>> owned;
};

// 0x00RRGGBB from bytes.
constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) { return red << 16 | green << 8 | blue; }
