/*
 * Supports the rendering tests with three ways of observing drawing code and a fixture that hosts
 * a view. The recorder notes primitive calls while passing them on, the snapshot compares OpenGL
 * state before and after a drawable, and Feedback returns the geometry OpenGL would rasterise. The
 * fixture builds a panel with a view inside it, repaints it on request and projects world points
 * with the matrices of the last frame. The OpenGL calls here need a current context, which is why
 * StateChangeOf takes its snapshots from within a render.
 */
#include "ViewTestSupport.h"

#include <GL/glu.h>

#include <sstream>

#include "view3d/GlyphList.h"
#include "view3d/ViewCamera.h"

namespace {

// Take stores one flag per entry in this order and Difference names a flag by its index here, so
// both must walk the same table.
constexpr GLenum kWatchedCapabilities[] = {GL_LIGHTING,      GL_CULL_FACE,   GL_DEPTH_TEST, GL_COLOR_MATERIAL,
                                           GL_NORMALIZE,     GL_BLEND,       GL_TEXTURE_2D, GL_ALPHA_TEST,
                                           GL_AUTO_NORMAL,   GL_LIGHT0,      GL_POINT_SMOOTH, GL_LINE_SMOOTH};

// Red lands in the low byte: 0x90, 0x60, 0x30 with alpha 0xFF gives 0xFF306090. The casts come
// before the shifts because a byte promotes to int, where an alpha of 128 or more shifted by 24
// would not fit.
uint32_t Pack(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(blue) << 16 | static_cast<uint32_t>(green) << 8 |
           red;
}

}  // namespace

// Recording ------------------------------------------------------------------------------

void RecordingPrimitives::Begin(GLenum mode) {
    // The call is noted and then handed to the base class, so recording leaves the picture
    // unchanged. The other overrides follow the same pattern.
    calls.emplace_back(PrimitiveCall::Begin, mode);
    GLPrimitives::Begin(mode);
}

void RecordingPrimitives::End() {
    calls.emplace_back(PrimitiveCall::End);
    GLPrimitives::End();
}

void RecordingPrimitives::Colour4(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    calls.emplace_back(PrimitiveCall::Colour4, Pack(red, green, blue, alpha));
    GLPrimitives::Colour4(red, green, blue, alpha);
}

void RecordingPrimitives::Colour3(uint8_t red, uint8_t green, uint8_t blue) {
    // Stored with alpha 255, so that an opaque colour compares equal whether it was set with three
    // components or four.
    calls.emplace_back(PrimitiveCall::Colour3, Pack(red, green, blue, 255));
    GLPrimitives::Colour3(red, green, blue);
}

void RecordingPrimitives::Normal(const Vec3& n) {
    calls.emplace_back(PrimitiveCall::Normal, 0, n);
    GLPrimitives::Normal(n);
}

void RecordingPrimitives::Vertex(const Vec3& p) {
    calls.emplace_back(PrimitiveCall::Vertex, 0, p);
    GLPrimitives::Vertex(p);
}

void RecordingPrimitives::RasterPos(const Vec3& p) {
    calls.emplace_back(PrimitiveCall::RasterPos, 0, p);
    GLPrimitives::RasterPos(p);
}

void RecordingPrimitives::CallList(GLuint list) {
    calls.emplace_back(PrimitiveCall::CallList, list);
    GLPrimitives::CallList(list);
}

void RecordingPrimitives::CallLists(GLsizei count, const char* text) {
    // The count, not a terminator, sets the length, and the text is copied so that the record does
    // not depend on the caller's buffer.
    calls.emplace_back(PrimitiveCall::CallLists, static_cast<uint32_t>(count), Vec3{}, std::string(text, count));
    GLPrimitives::CallLists(count, text);
}

std::vector<PrimitiveCall> RecordingPrimitives::Of(PrimitiveCall::Kind kind) const {
    std::vector<PrimitiveCall> matching;
    for (const PrimitiveCall& call : calls)
        if (call.kind == kind) matching.push_back(call);
    return matching;
}

std::vector<Vec3> RecordingPrimitives::Vertices() const {
    std::vector<Vec3> points;
    for (const PrimitiveCall& call : Of(PrimitiveCall::Vertex)) points.push_back(call.point);
    return points;
}

// One pass over the calls keeps three- and four-component colours in the order they were set;
// joining two Of results would lose that order.
std::vector<uint32_t> RecordingPrimitives::Colours() const {
    std::vector<uint32_t> colours;
    for (const PrimitiveCall& call : calls)
        if (call.kind == PrimitiveCall::Colour4 || call.kind == PrimitiveCall::Colour3) colours.push_back(call.value);
    return colours;
}

// Snapshot -------------------------------------------------------------------------------

GLStateSnapshot GLStateSnapshot::Take() {
    GLStateSnapshot s;
    for (GLenum capability : kWatchedCapabilities) s.enables.push_back(glIsEnabled(capability));
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    glGetFloatv(GL_POINT_SIZE, &s.pointSize);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelViewDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attribDepth);
    glGetIntegerv(GL_LIST_BASE, &s.listBase);
    glGetIntegerv(GL_LIST_INDEX, &s.listIndex);
    glGetIntegerv(GL_SHADE_MODEL, &s.shadeModel);
    glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFaceMode);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &s.unpackAlignment);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
    // glGetError also resets the flag it returns. Reading it last catches an error raised by the
    // queries above, and clears it so that the next snapshot starts afresh.
    s.error = glGetError();
    return s;
}

std::string GLStateSnapshot::Difference(const GLStateSnapshot& o) const {
    std::ostringstream out;
    // Both snapshots must come from Take, which gives them equally long lists; a default-made one
    // has no flags to index. A change of GL_LIGHTING reads "enable 0xb50; ".
    for (size_t i = 0; i < enables.size(); ++i)
        if (enables[i] != o.enables[i]) out << "enable 0x" << std::hex << kWatchedCapabilities[i] << std::dec << "; ";
    auto note = [&](const char* name, bool differs) {
        if (differs) out << name << "; ";
    };
    note("depth mask", depthMask != o.depthMask);
    note("point size", pointSize != o.pointSize);
    note("line width", lineWidth != o.lineWidth);
    note("model-view stack depth", modelViewDepth != o.modelViewDepth);
    note("projection stack depth", projectionDepth != o.projectionDepth);
    note("attribute stack depth", attribDepth != o.attribDepth);
    note("list base", listBase != o.listBase);
    note("list index", listIndex != o.listIndex);
    note("shade model", shadeModel != o.shadeModel);
    note("cull face mode", cullFaceMode != o.cullFaceMode);
    note("unpack alignment", unpackAlignment != o.unpackAlignment);
    note("matrix mode", matrixMode != o.matrixMode);
    note("texture binding", texture != o.texture);
    // An error on either side is reported even when both sides hold the same one, since equal
    // errors must not cancel out.
    note("error", error != GL_NO_ERROR || o.error != GL_NO_ERROR);
    return out.str();
}

// Feedback -------------------------------------------------------------------------------

namespace {

// Vertices that follow a feedback token. A polygon carries its own count in the buffer, so
// Feedback replaces the 1 returned for it here.
size_t VertexCount(GLenum token) {
    switch (token) {
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN: return 2;
    case GL_PASS_THROUGH_TOKEN: return 0;
    default: return 1;
    }
}

}  // namespace

std::vector<FeedbackItem> Feedback(const std::function<void()>& draw) {
    // Room for 4,194,304 values. If drawing overflows it, glRenderMode returns -1, the parsing
    // loop does not run and the result is empty.
    std::vector<GLfloat> buffer(1 << 22);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Identity matrices make model coordinates the clip coordinates, so geometry outside -1 to 1
    // is clipped away. The old matrices are pushed, and the drawing code must leave both stacks
    // balanced for the pops to restore them.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, 2, 2);
    // OpenGL requires the buffer to be set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode is what returns the number of values written; the buffer is not read
    // before this.
    const GLint used = glRenderMode(GL_RENDER);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // The matrix mode is model-view on return, whatever it was on entry.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    std::vector<FeedbackItem> items;
    // The buffer is a run of records of differing length, so each step below must advance i by
    // exactly what its token occupies.
    for (GLint i = 0; i < used;) {
        FeedbackItem item{static_cast<GLenum>(buffer[i++]), {}};
        size_t vertices = VertexCount(item.token);
        if (item.token == GL_POLYGON_TOKEN) vertices = static_cast<size_t>(buffer[i++]);
        // A pass-through token is followed by one value of the caller's, which is skipped.
        if (item.token == GL_PASS_THROUGH_TOKEN) ++i;
        // GL_3D gives three values per vertex. The 2 x 2 viewport maps x to x + 1, so taking 1 off
        // restores it: 0.5 is reported as 1.5 and stored as 0.5. The depth is kept as the window
        // depth.
        for (size_t v = 0; v < vertices; ++v, i += 3)
            item.vertices.push_back({buffer[i] - 1.0, buffer[i + 1] - 1.0, buffer[i + 2]});
        items.push_back(std::move(item));
    }
    return items;
}

size_t CountTokens(const std::vector<FeedbackItem>& items, GLenum token) {
    size_t count = 0;
    for (const FeedbackItem& item : items) count += item.token == token;
    return count;
}

// Fixture --------------------------------------------------------------------------------

void ViewTest::SetUp() {
    UiTest::SetUp();
    panel = OpenPanel(160, 120);
    view = new PickView3D(panel.get(), kWidth, kHeight);
    // Rect takes left, right, top, bottom with both edges included: columns 20 to 83 and rows 16
    // to 63.
    view->SetRect({kLeft, kLeft + kWidth - 1, kTop, kTop + kHeight - 1});
    view->SetAspect(1.0);
}

void ViewTest::TearDown() {
    // The shared glyphs' lists belong to this test's context, which goes with the host.
    DeleteSharedGlyphs();
    // The list is emptied while the view still exists; the pointer is null if set-up ended before
    // making it.
    if (view) view->RemoveAllDrawables();
    // The view is the panel's child and goes with it. The drawables in owned are freed only after
    // that, so the view never outlives them.
    panel.reset();
    owned.clear();
    UiTest::TearDown();
}

void ViewTest::RenderView() {
    view->Invalidate();
    view->RequestRedraw();
}

bool ViewTest::ProjectToView(const Vec3& world, double& x, double& y) const {
    std::array<GLdouble, 16> projection{};
    std::array<GLint, 4> viewport{};
    if (!view->LastProjection(projection, viewport)) return false;
    // The projection already contains the camera, and drawables start from an identity model-view
    // matrix, so world points are projected with the identity as well.
    static constexpr GLdouble kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLdouble wx = 0, wy = 0, wz = 0;
    if (gluProject(world.x, world.y, world.z, kIdentity, projection.data(), viewport.data(), &wx, &wy, &wz) != GL_TRUE)
        return false;
    x = wx;
    // OpenGL counts window y from the bottom, so it is taken from the viewport's height: 26.4 in a
    // view 48 high becomes 21.6. This holds for a viewport whose bottom is at 0.
    y = viewport[3] - wy;
    return true;
}

std::string ViewTest::StateChangeOf(Drawable& drawable) {
    std::string change;
    // Wraps the drawable so that nothing but its own Draw runs between the two snapshots, with the
    // context current.
    FunctionDrawable around([&](View3D& v) {
        const GLStateSnapshot before = GLStateSnapshot::Take();
        drawable.Draw(v);
        change = before.Difference(GLStateSnapshot::Take());
    });
    view->RemoveAllDrawables();
    view->drawables.Append(&around);
    RenderView();
    // The wrapper is a local and must leave the list before this returns. Drawables the test had
    // appended are gone too.
    view->RemoveAllDrawables();
    return change;
}
