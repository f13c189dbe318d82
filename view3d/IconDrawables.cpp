/*
 * Draws controller icons by multiplying a placement scaled by the grid spacing onto the current
 * matrix, setting a colour and calling a glyph built for that one draw. The glyphs' lists hold no
 * colour, so the colour must be set before the glyph is drawn.
 */
#include "view3d/IconDrawables.h"

#include <GL/gl.h>

#include "view3d/ConeGlyph.h"
#include "view3d/GLStateScope.h"
#include "view3d/GlyphList.h"
#include "view3d/View3D.h"
#include "view3d/ViewGlobals.h"

void CrossIconDrawable::Draw(View3D& view) {
    if (!placement_.IsSet()) return;
    MultiplyGLMatrix(PlacementTransform(*placement_.position, *placement_.rotation, GridSpacing()));
    SetGLColour(arrowColour);
    ArrowGlyph arrow;
    arrow.Draw(view);
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    SetGLColour(xColour);
    glBegin(GL_LINES);
    glVertex3d(-0.05, -0.05, 0);
    glVertex3d(0.05, 0.05, 0);
    glVertex3d(-0.05, 0.05, 0);
    glVertex3d(0.05, -0.05, 0);
    glEnd();
}

void GravityIconDrawable::Draw(View3D& view) {
    if (rotation_ == nullptr) return;
    MultiplyGLMatrix(PlacementTransform({}, *rotation_, GridSpacing()));
    SetGLColour(colour);
    ArrowGlyph arrow;
    arrow.Draw(view);
}

void WindIconDrawable::Draw(View3D& view) {
    if (!placement_.IsSet()) return;
    MultiplyGLMatrix(PlacementTransform(*placement_.position, *placement_.rotation, GridSpacing()));
    glRotated(angle, 0, 0, 1);
    // Stepped after use, so the first draw shows the starting angle: from 0 with a step of 6 the
    // draws show 0, -6, -12. The speed follows the number of draws, not time.
    angle -= angleStep;
    SetGLColour(colour);
    FanGlyph fan;
    fan.Draw(view);
}

// The cones go to the view's transparent buffer, which needs the same transform as the
// arrow; an opaque view has no buffer to draw them with and shows only the arrow.
void EmitterIconDrawable::Draw(View3D& view) {
    if (emitter_ == nullptr) return;
    EnableScope noCulling(GL_CULL_FACE, Capability::Off);
    const Matrix4 transform =
        PlacementTransform(emitter_->IconPosition(), emitter_->IconOrientation(), GridSpacing() * 0.5);
    MultiplyGLMatrix(transform);
    SetGLColour(arrowColour);
    ArrowGlyph arrow;
    arrow.Draw(view);
    if (!view.IsTransparent()) return;
    view.Primitives().SetModelMatrix(transform);
    DrawCone(view, emitter_->MinSpreadAngle(), firstConeColour);
    DrawCone(view, emitter_->MaxSpreadAngle(), secondConeColour);
}

void EmitterIconDrawable::DrawCone(View3D& view, double spread, uint32_t colour) const {
    // Written as a negated test so that a NaN spread is skipped along with zero and negative ones.
    if (!(spread > 0.0)) return;
    // Must precede the cone's Draw, which takes its colour from the buffer. A transparency of 0x40
    // becomes alpha 0xBF.
    view.Primitives().currentColour = OpaqueAlphaColour(colour);
    // The spread is the full opening angle, so the cone gets half of it: 1.0 radian gives 0.5.
    ConeGlyph cone(kConeSegments, spread * 0.5);
    cone.Draw(view);
}
