/*
 * Draws a plane, double-arrow or ball glyph at a placement: each Draw calls ApplyPlacement first
 * and stops when it returns false, so a marker without a placement emits nothing and leaves matrix
 * and colour alone.
 */
#include "view3d/MarkerDrawable.h"

#include "view3d/GLStateScope.h"
#include "view3d/GlyphList.h"
#include "view3d/ViewGlobals.h"

bool MarkerDrawable::ApplyPlacement() const {
    if (!placement_.IsSet()) return false;
    MultiplyGLMatrix(PlacementTransform(*placement_.position, *placement_.rotation, GridSpacing()));
    SetGLColour(colour);
    return true;
}

void PlaneMarkerDrawable::Draw(View3D& view) {
    if (!ApplyPlacement()) return;
    PlaneGlyph glyph;
    glyph.Draw(view);
}

void LineMarkerDrawable::Draw(View3D& view) {
    if (!ApplyPlacement()) return;
    DoubleArrowGlyph glyph;
    glyph.Draw(view);
}

void PointMarkerDrawable::Draw(View3D& view) {
    if (!ApplyPlacement()) return;
    BallGlyph glyph;
    glyph.Draw(view);
}
