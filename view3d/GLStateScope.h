#pragma once

#include <GL/gl.h>

#include <cstdint>

// Small guards through which drawables and glyphs change OpenGL state: each remembers the
// value it found and puts it back when it goes out of scope, so whatever a drawable
// switches for itself is as it was when it returns.

enum class Capability { Off, On };

// One glEnable or glDisable.
class EnableScope {
public:
    EnableScope(GLenum capability, Capability state) : capability_(capability), was_(glIsEnabled(capability)) {
        Set(state == Capability::On);
    }
    ~EnableScope() { Set(was_ == GL_TRUE); }
    EnableScope(const EnableScope&) = delete;
    EnableScope& operator=(const EnableScope&) = delete;

private:
    void Set(bool on) const {
        if (on) glEnable(capability_);
        else glDisable(capability_);
    }
    GLenum capability_;
    GLboolean was_;
};

enum class DepthWrites { Off, On };

class DepthMaskScope {
public:
    explicit DepthMaskScope(DepthWrites writes) {
        glGetBooleanv(GL_DEPTH_WRITEMASK, &was_);
        glDepthMask(writes == DepthWrites::On ? GL_TRUE : GL_FALSE);
    }
    ~DepthMaskScope() { glDepthMask(was_); }
    DepthMaskScope(const DepthMaskScope&) = delete;
    DepthMaskScope& operator=(const DepthMaskScope&) = delete;

private:
    GLboolean was_ = GL_TRUE;
};

// glPushMatrix and glPopMatrix of the model-view matrix.
class MatrixScope {
public:
    MatrixScope() { glPushMatrix(); }
    ~MatrixScope() { glPopMatrix(); }
    MatrixScope(const MatrixScope&) = delete;
    MatrixScope& operator=(const MatrixScope&) = delete;
};

// A float state set with one call and read with glGetFloatv: the point size or line width.
class FloatStateScope {
public:
    using Setter = void (*)(GLfloat);
    FloatStateScope(GLenum state, Setter set) : set_(set) { glGetFloatv(state, &was_); }
    ~FloatStateScope() { set_(was_); }
    FloatStateScope(const FloatStateScope&) = delete;
    FloatStateScope& operator=(const FloatStateScope&) = delete;

private:
    Setter set_;
    GLfloat was_ = 1.0f;
};

// glColor4ub of a packed colour 0xTTBBGGRR, TT a transparency: alpha = 255 - TT.
inline void SetGLColour(uint32_t colour) {
    glColor4ub(static_cast<GLubyte>(colour), static_cast<GLubyte>(colour >> 8), static_cast<GLubyte>(colour >> 16),
               static_cast<GLubyte>(~colour >> 24));
}

// The colour as the primitive buffer stamps it: 0xAABBGGRR with alpha = 255 - TT.
constexpr uint32_t OpaqueAlphaColour(uint32_t colour) { return (colour & 0x00FFFFFFu) | ((~colour) & 0xFF000000u); }
// A colour word with any transparency at all.
constexpr bool IsTranslucent(uint32_t colour) { return (colour >> 24) != 0; }

class ShadeModelScope {
public:
    explicit ShadeModelScope(GLenum model) {
        glGetIntegerv(GL_SHADE_MODEL, &was_);
        glShadeModel(model);
    }
    ~ShadeModelScope() { glShadeModel(static_cast<GLenum>(was_)); }
    ShadeModelScope(const ShadeModelScope&) = delete;
    ShadeModelScope& operator=(const ShadeModelScope&) = delete;

private:
    GLint was_ = GL_SMOOTH;
};
