#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/PointerList.h"
#include "foundation/Vec3.h"
#include "ui/HostControl.h"
#include "view3d/Drawable.h"
#include "view3d/PrimitiveBuffer.h"
#include "view3d/ViewCamera.h"

class GLPrimitives;
class GlyphList;

// Whether transparent geometry is blended and depth-sorted (On) or drawn opaque.
enum class Transparency { Off, On };

// The OpenGL control that shows the project: at every paint it clears, builds the
// projection from its camera (the whole camera transform lives in the projection matrix, so
// the model-view matrix is the identity for every drawable), draws its drawables in list
// order and then the transparent triangles they collected, farthest first.
class View3D : public HostGLControl {
public:
    View3D(Control* parent, int32_t width, int32_t height);
    // Empties the list (the drawables stay alive) and frees the primitive buffer.
    ~View3D() override;

    // A paint from the host's draw callback renders.
    int32_t Handle(const Message& message) override;
    // One frame; the host's context is current.
    void Render() override;

    // Null: the default camera. Then refits the window to the current aspect.
    void SetCamera(ViewCamera* camera);
    ViewCamera& Camera() const { return *camera_; }
    // Ignored unless aspect > 0 and the drawing area has a size: the window's width becomes
    // its height x (area width / area height / aspect).
    void SetAspect(double aspect);
    // Empties the drawable list without deleting the drawables.
    void RemoveAllDrawables() { drawables.Clear(); }
    bool IsTransparent() const { return transparency == Transparency::On; }
    PrimitiveBuffer& Primitives() { return primitives_; }
    // Keeps a translucent glyph, with the model-view matrix now current and its colour, to
    // be drawn after every drawable, farthest first and without depth writes: what lies
    // behind it shows through tinted, whatever order the drawables come in. The glyph must
    // live until the frame ends.
    void DeferTranslucent(GlyphList& glyph, uint32_t colour);
    // Where the view's immediate-mode geometry goes; OpenGL unless a test records it.
    GLPrimitives& GL() const { return *gl_; }
    void SetGL(GLPrimitives* gl);

    // The projection matrix and viewport of the last frame (column-major, as OpenGL keeps
    // them), for unprojecting the mouse; false before the first frame.
    bool LastProjection(std::array<GLdouble, 16>& projection, std::array<GLint, 4>& viewport) const;
    // The view window of the next frame: x left and right, y bottom and top, in camera units;
    // windowMax.z is the depth extent of the orthographic volume (before its factor 10).
    const Vec3& WindowMin() const { return windowMin_; }
    const Vec3& WindowMax() const { return windowMax_; }

    // 0xTTBBGGRR, red in the low byte, TT a transparency.
    uint32_t backgroundColour = 0;
    Transparency transparency = Transparency::On;
    // Drawn in order at every frame; not owned. The owner rebuilds it with
    // RemoveAllDrawables and appends.
    PointerList<Drawable> drawables;
    // Multiplies the perspective near and far planes; the pane sets the grid spacing.
    double depthScale = 1.0;

protected:
    void RenderScene();
    void Clear() const;

private:
    void ApplyBlending();
    void FitWindow();
    void SetUpLights() const;
    void SetUpProjection() const;
    void SetUpPerspective() const;
    void SetUpOrthographic() const;
    void RememberProjection();
    void DrawDrawables();
    void DrawDeferred();
    double DepthOfOrigin(const std::array<GLdouble, 16>& modelView) const;

    struct DeferredGlyph {
        GlyphList* glyph;
        uint32_t colour;
        std::array<GLdouble, 16> modelView;
    };

    Transparency appliedTransparency_ = Transparency::Off;
    ViewCamera* camera_ = nullptr;
    double aspect_ = 1.0;
    Vec3 windowMin_{-10.0, -10.0, 1.0};
    Vec3 windowMax_{10.0, 10.0, 1000.0};
    PrimitiveBuffer primitives_{1000.0, -1000.0};
    std::vector<DeferredGlyph> deferred_;  // this frame's; emptied when they are drawn
    GLPrimitives* gl_;
    bool rendered_ = false;
    std::array<GLdouble, 16> lastProjection_{};
    std::array<GLint, 4> lastViewport_{};
};
