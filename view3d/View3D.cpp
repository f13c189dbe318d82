#include "view3d/View3D.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "view3d/GLPrimitives.h"
#include "view3d/GLStateScope.h"
#include "view3d/GlyphList.h"

namespace {

constexpr double kMinZoom = 1e-10;
constexpr double kDegreesPerRadian = 57.29577951307855;
// 360 / pi: twice the half-angle in degrees.
constexpr double kFullAngleDegrees = 114.5915590261571;
constexpr double kByteToUnit = 0.003921569;

}  // namespace

View3D::View3D(Control* parent, int32_t width, int32_t height)
    : HostGLControl(parent, width, height), gl_(&GLPrimitives::Direct()) {
    ViewCamera& camera = DefaultCamera();
    camera.type = ProjectionType::Perspective;
    camera.SetPose({0.0, 0.1, 3.0}, Quaternion{}, 3.2);
    SetCamera(nullptr);
}

View3D::~View3D() {
    RemoveAllDrawables();
    primitives_.Free();
}

int32_t View3D::Handle(const Message& message) {
    const int32_t count = HostGLControl::Handle(message);
    if (count != 0 || message.id != MsgPaint) return count;
    Render();
    return 1;
}

void View3D::SetCamera(ViewCamera* camera) {
    camera_ = camera ? camera : &DefaultCamera();
    SetAspect(aspect_);
}

void View3D::SetAspect(double aspect) {
    if (!(aspect > 0.0)) return;
    aspect_ = aspect;
    const int32_t width = HotWidth();
    const int32_t height = HotHeight();
    // Without an area there is no shape to fit; a window of no width would make every later
    // frame's projection singular.
    if (width <= 0 || height <= 0) return;
    const double e = static_cast<double>(width) / height / aspect;
    if (!std::isfinite(e)) return;
    windowMin_.x = windowMin_.y * e;
    windowMax_.x = windowMax_.y * e;
}

void View3D::SetGL(GLPrimitives* gl) { gl_ = gl ? gl : &GLPrimitives::Direct(); }

bool View3D::LastProjection(std::array<GLdouble, 16>& projection, std::array<GLint, 4>& viewport) const {
    if (!rendered_) return false;
    projection = lastProjection_;
    viewport = lastViewport_;
    return true;
}

void View3D::Render() {
    ApplyBlending();
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glFrontFace(GL_CW);
    RenderScene();
    glDisable(GL_NORMALIZE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
}

void View3D::ApplyBlending() {
    if (transparency == appliedTransparency_) return;
    if (transparency == Transparency::On) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    appliedTransparency_ = transparency;
}

// The frame. Phases in order: the clear; the window fitted to the zoom (the projection
// reads it); the lights, set while both matrices are the identity so that they stay fixed
// in the world; the projection with the whole camera transform; then the drawables, each
// from an identity model-view matrix; and last the translucent glyphs and the transparent
// triangles they collected, which must come after every opaque surface is in the depth
// buffer.
void View3D::RenderScene() {
    Clear();
    FitWindow();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    SetUpLights();
    SetUpProjection();
    RememberProjection();
    glMatrixMode(GL_MODELVIEW);
    if (IsTransparent()) {
        Matrix4 rotation;
        camera_->rotation.ToMatrix3().ToMatrix4(rotation);
        primitives_.SetViewRotation(rotation);
        primitives_.Reset();
    }
    DrawDrawables();
    DrawDeferred();
    glLoadIdentity();
    if (IsTransparent()) primitives_.Flush(*gl_);
    glFlush();
}

void View3D::Clear() const {
    const uint32_t c = backgroundColour;
    glClearColor(static_cast<GLfloat>((c & 0xFF) * kByteToUnit), static_cast<GLfloat>((c >> 8 & 0xFF) * kByteToUnit),
                 static_cast<GLfloat>((c >> 16 & 0xFF) * kByteToUnit),
                 static_cast<GLfloat>(1.0 - (c >> 24) * kByteToUnit));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The window keeps its centre and its shape and takes the half-height 1 / zoom. A window
// without height (or a fit that is not finite) is left as it is: it is the starting point
// of every later frame, which would otherwise all inherit the fault.
void View3D::FitWindow() {
    if (!(camera_->zoom > kMinZoom)) return;
    const double cx = (windowMin_.x + windowMax_.x) * 0.5;
    const double cy = (windowMin_.y + windowMax_.y) * 0.5;
    const double halfHeight = 1.0 / camera_->zoom;
    const double halfWidth = halfHeight * (windowMax_.x - cx) / (windowMax_.y - cy);
    if (!std::isfinite(halfWidth) || !std::isfinite(halfHeight)) return;
    windowMin_.x = cx - halfWidth;
    windowMax_.x = cx + halfWidth;
    windowMin_.y = cy - halfHeight;
    windowMax_.y = cy + halfHeight;
}

void View3D::SetUpLights() const {
    const GLfloat ambient[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    const GLfloat position[4] = {-1.0f, 3.0f, -3.0f, 0.0f};
    const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glEnable(GL_LIGHT0);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}

// The camera looks along its +z in a left-handed world: the z flip makes that OpenGL's
// viewing direction, and the position is taken off last.
void View3D::SetUpProjection() const {
    if (camera_->type == ProjectionType::Perspective) SetUpPerspective();
    else if (camera_->type == ProjectionType::Orthographic) SetUpOrthographic();
    glScaled(1.0, 1.0, -1.0);
    glTranslated(-camera_->position.x, -camera_->position.y, -camera_->position.z);
}

void View3D::SetUpPerspective() const {
    const double zoom = camera_->zoom;
    const double fovy = zoom > kMinZoom ? std::atan2(1.0 / zoom, 1.0) * kFullAngleDegrees : 180.0;
    const double aspect = (windowMax_.x - windowMin_.x) / (windowMax_.y - windowMin_.y);
    gluPerspective(fovy, aspect, depthScale * 0.001, depthScale * 1000.0);
    const Vec3 hpb = QuaternionToEuler(camera_->rotation);
    glRotated(hpb.z * kDegreesPerRadian, 0.0, 0.0, -1.0);
    glRotated(hpb.y * kDegreesPerRadian, 1.0, 0.0, 0.0);
    glRotated(hpb.x * kDegreesPerRadian, 0.0, 1.0, 0.0);
}

void View3D::SetUpOrthographic() const {
    const double depth = windowMax_.z;
    glOrtho(windowMin_.x * 10.0, windowMax_.x * 10.0, windowMin_.y * 10.0, windowMax_.y * 10.0, -10.0 * depth,
            10.0 * depth);
    switch (camera_->direction) {
    case ViewDirection::Top: glRotated(90.0, 1.0, 0.0, 0.0); break;
    case ViewDirection::Right: glRotated(-90.0, 0.0, 1.0, 0.0); break;
    case ViewDirection::Back: glRotated(180.0, 0.0, 1.0, 0.0); break;
    case ViewDirection::Bottom: glRotated(-90.0, 1.0, 0.0, 0.0); break;
    case ViewDirection::Left: glRotated(90.0, 0.0, 1.0, 0.0); break;
    case ViewDirection::Front:
    case ViewDirection::None: break;
    }
}

// Picking unprojects with these, not with whatever the context holds when the mouse moves.
void View3D::RememberProjection() {
    glGetDoublev(GL_PROJECTION_MATRIX, lastProjection_.data());
    glGetIntegerv(GL_VIEWPORT, lastViewport_.data());
    rendered_ = true;
}

void View3D::DrawDrawables() {
    for (Drawable* drawable = drawables.First(); drawable != nullptr; drawable = drawables.Next()) {
        glLoadIdentity();
        drawable->Draw(*this);
    }
}

void View3D::DeferTranslucent(GlyphList& glyph, uint32_t colour) {
    DeferredGlyph deferred{&glyph, colour, {}};
    glGetDoublev(GL_MODELVIEW_MATRIX, deferred.modelView.data());
    deferred_.push_back(deferred);
}

// The normalized depth of the glyph's origin, -1 nearest to 1 farthest, through this frame's
// projection (the model-view matrix holds only the glyph's placement).
double View3D::DepthOfOrigin(const std::array<GLdouble, 16>& modelView) const {
    const GLdouble x = modelView[12], y = modelView[13], z = modelView[14];
    const std::array<GLdouble, 16>& p = lastProjection_;
    const GLdouble clipZ = p[2] * x + p[6] * y + p[10] * z + p[14];
    const GLdouble clipW = p[3] * x + p[7] * y + p[11] * z + p[15];
    return clipW != 0.0 ? clipZ / clipW : 0.0;
}

// Farthest first, so that nearer translucent glyphs blend over farther ones.
void View3D::DrawDeferred() {
    if (deferred_.empty()) return;
    std::stable_sort(deferred_.begin(), deferred_.end(), [this](const DeferredGlyph& a, const DeferredGlyph& b) {
        return DepthOfOrigin(a.modelView) > DepthOfOrigin(b.modelView);
    });
    DepthMaskScope depth(DepthWrites::Off);
    for (const DeferredGlyph& deferred : deferred_) {
        glLoadMatrixd(deferred.modelView.data());
        SetGLColour(deferred.colour);
        deferred.glyph->Draw(*this);
    }
    deferred_.clear();
}
