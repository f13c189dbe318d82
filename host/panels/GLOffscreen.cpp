#include "host/panels/GLOffscreen.h"

#include <GL/osmesa.h>

#include <cassert>

// Mesa keeps a few allocations of its own past the destruction of the last context, which
// the leak checker of sanitizer builds would report against every program that draws.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\nleak:libLLVM\n"; }

namespace {

constexpr GLint kDepthBits = 24;
constexpr GLint kStencilBits = 8;

}  // namespace

std::unique_ptr<GLOffscreen> GLOffscreen::Create(std::string& error) {
    std::unique_ptr<GLOffscreen> gl(new GLOffscreen);
    gl->context_ = OSMesaCreateContextExt(OSMESA_RGBA, kDepthBits, kStencilBits, 0, nullptr);
    if (gl->context_ == nullptr) {
        error = "Mesa cannot create an offscreen OpenGL context";
        return nullptr;
    }
    if (!gl->BindSpare()) {
        error = "Mesa cannot make its offscreen OpenGL context current";
        return nullptr;
    }
    return gl;
}

GLOffscreen::~GLOffscreen() {
    if (context_ == nullptr) return;
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    OSMesaDestroyContext(context_);
}

bool GLOffscreen::Bind(std::span<uint8_t> rgba, int32_t width, int32_t height) {
    assert(rgba.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (width <= 0 || height <= 0 ||
        !OSMesaMakeCurrent(context_, rgba.data(), GL_UNSIGNED_BYTE, width, height)) {
        BindSpare();
        return false;
    }
    bound_ = rgba.data();
    // Mesa sets the viewport only the first time a context is made current.
    glViewport(0, 0, width, height);
    return true;
}

void GLOffscreen::Finish() { glFinish(); }

void GLOffscreen::Release(const uint8_t* rgba) {
    if (rgba != nullptr && rgba == bound_) BindSpare();
}

bool GLOffscreen::BindSpare() {
    bound_ = spare_.data();
    return OSMesaMakeCurrent(context_, spare_.data(), GL_UNSIGNED_BYTE, 1, 1);
}
