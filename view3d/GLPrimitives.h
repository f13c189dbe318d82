#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "foundation/Vec3.h"

// The immediate-mode calls through which a view's transparent triangles and the particle
// drawer send their geometry, one virtual call each. The base sends them to OpenGL; a test
// derives a recorder to see the primitives, their order and every colour change.
class GLPrimitives {
public:
    virtual ~GLPrimitives() = default;

    virtual void Begin(GLenum mode) { glBegin(mode); }
    virtual void End() { glEnd(); }
    virtual void Colour4(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
        glColor4ub(red, green, blue, alpha);
    }
    virtual void Colour3(uint8_t red, uint8_t green, uint8_t blue) { glColor3ub(red, green, blue); }
    virtual void Normal(const Vec3& n) { glNormal3d(n.x, n.y, n.z); }
    virtual void Vertex(const Vec3& p) { glVertex3d(p.x, p.y, p.z); }
    virtual void RasterPos(const Vec3& p) { glRasterPos3d(p.x, p.y, p.z); }
    virtual void CallList(GLuint list) { glCallList(list); }
    // Calls the lists list base + each byte of the text.
    virtual void CallLists(GLsizei count, const char* text) { glCallLists(count, GL_UNSIGNED_BYTE, text); }

    // The one that talks to OpenGL.
    static GLPrimitives& Direct() {
        static GLPrimitives direct;
        return direct;
    }
};

// A packed colour 0xTTBBGGRR (TT a transparency) sent with the alpha 255 - TT.
inline void SendColour(GLPrimitives& gl, uint32_t colour) {
    gl.Colour4(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour >> 16),
               static_cast<uint8_t>(~colour >> 24));
}
