/*
 * Draws a camera's icon and its target marker from the last evaluated state of a camera frame;
 * neither drawable evaluates the frame itself. Both are placed through the model-view matrix and
 * sized by the grid spacing.
 */
#include "view3d/CameraDrawables.h"

#include <GL/gl.h>

#include "view3d/CameraFrame.h"
#include "view3d/GLStateScope.h"
#include "view3d/GlyphList.h"
#include "view3d/Placement.h"
#include "view3d/ViewGlobals.h"

void CameraIconDrawable::Draw(View3D& view) {
    if (frame == nullptr) return;
    SetGLColour(colour);
    const ViewCamera& camera = frame->viewCamera;
    MultiplyGLMatrix(PlacementTransform(camera.position, camera.rotation, GridSpacing() * 0.5));
    CameraGlyph glyph;
    glyph.Draw(view);
}

void CameraTargetDrawable::Draw(View3D&) {
    if (frame == nullptr || !(frame->useTarget.value > 0.0)) return;
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    SetGLColour(colour);
    const Vec3 target = frame->target.Values();
    glTranslated(target.x, target.y, target.z);
    const double s = GridSpacing();
    glScaled(s, s, s);
    // The arrows have no thickness, so with culling on each would vanish from one side.
    EnableScope noCulling(GL_CULL_FACE, Capability::Off);
    glBegin(GL_TRIANGLES);
    // Tips lie 0.01 and bases 0.1 from the centre along their axis; a grid spacing of 10 makes
    // that 0.1 and 1.
    glVertex3d(0, 0, 0.01);
    glVertex3d(-0.05, 0, 0.1);
    glVertex3d(0.05, 0, 0.1);
    glVertex3d(0, 0, -0.01);
    glVertex3d(0.05, 0, -0.1);
    glVertex3d(-0.05, 0, -0.1);
    glVertex3d(0.01, 0, 0);
    glVertex3d(0.1, 0, 0.05);
    glVertex3d(0.1, 0, -0.05);
    glVertex3d(-0.01, 0, 0);
    glVertex3d(-0.1, 0, -0.05);
    glVertex3d(-0.1, 0, 0.05);
    glEnd();
}
