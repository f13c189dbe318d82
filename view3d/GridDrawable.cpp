/*
 * Draws a flat grid in immediate mode; DrawLetters relies on the colour and unlit state Draw has
 * set.
 */
#include "view3d/GridDrawable.h"

#include <GL/gl.h>

#include "view3d/GLStateScope.h"

void GridDrawable::Draw(View3D&) {
    if (grid == nullptr) return;
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    SetGLColour(colour);
    const double s = grid->spacing;
    const int32_t n = grid->count;
    const double edge = n * s;
    glBegin(GL_LINES);
    // Both ends count: n = 5 gives 11 lines each way.
    for (int32_t i = -n; i <= n; ++i) {
        glVertex3d(edge, 0, i * s);
        glVertex3d(-edge, 0, i * s);
        glVertex3d(i * s, 0, edge);
        glVertex3d(i * s, 0, -edge);
    }
    glEnd();
    if (letters == AxisLetters::Shown) DrawLetters(s, n);
}

void GridDrawable::DrawLetters(double s, int32_t n) const {
    const double h = 0.1 * s;
    // With n = 5 and s = 2 the grid ends at 10 and the letters start at 12.
    const double q = (n + 1) * s;
    glBegin(GL_LINES);
    glVertex3d(q, 0, -h);
    glVertex3d(q + h, 0, h);
    glVertex3d(q, 0, h);
    glVertex3d(q + h, 0, -h);
    glVertex3d(0, 0, 0);
    glVertex3d(0, h, 0);
    glEnd();
    glBegin(GL_LINE_STRIP);
    // One strip makes the Z: bar, diagonal, bar.
    glVertex3d(-h, 0, q + h);
    glVertex3d(h, 0, q + h);
    glVertex3d(-h, 0, q);
    glVertex3d(h, 0, q);
    glEnd();
}
