/*
 * Reads OpenGL's error flags, either one at a time with a beep and a debug text, or in a silent
 * run up to a limit. Both ways consume what they read, since glGetError resets the flag it
 * returns. Clearing before a group of calls keeps older errors from being blamed on that group by
 * a later check.
 */
#include "view3d/GLCheckError.h"

#include "ui/ToolkitServices.h"

namespace {

// Beyond this many, a context that keeps reporting is broken; stop draining.
constexpr int kMaxErrorsDrained = 32;

// The texts are string literals, so the pointer stays valid and must not be freed. Codes without a
// case, such as GL_INVALID_FRAMEBUFFER_OPERATION, share the default text.
const char* ErrorText(GLenum code) {
    switch (code) {
    case GL_INVALID_ENUM:
        return "An unacceptable value is specified for an enumerated argument. The offending function is "
               "ignored, having no side effect other than to set the error flag.";
    case GL_INVALID_VALUE:
        return "A numeric argument is out of range. The offending function is ignored, having no side effect "
               "other than to set the error flag.";
    case GL_INVALID_OPERATION:
        return "The specified operation is not allowed in the current state. The offending function is "
               "ignored, having no side effect other than to set the error flag.";
    case GL_STACK_OVERFLOW:
        return "This function would cause a stack overflow. The offending function is ignored, having no side "
               "effect other than to set the error flag.";
    case GL_STACK_UNDERFLOW:
        return "This function would cause a stack underflow. The offending function is ignored, having no side "
               "effect other than to set the error flag.";
    case GL_OUT_OF_MEMORY:
        return "There is not enough memory left to execute the function. The state of OpenGL is undefined, "
               "except for the state of the error flags, after this error is recorded.";
    default:
        return "Unknown error";
    }
}

}  // namespace

// Takes at most one error per call; if several flags are set, the others wait for further calls.
// The code is returned even when there are no system services to report through.
GLenum GLCheckError() {
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) return code;
    if (const SystemCalls* system = ToolkitServices::System()) {
        system->messageBeep(1);
        system->outputDebugString(ErrorText(code));
        system->outputDebugString("\n");
    }
    return code;
}

void GLClearErrors() {
    // The count is tested first, so glGetError runs at most 32 times; the condition does all the
    // work.
    for (int i = 0; i < kMaxErrorsDrained && glGetError() != GL_NO_ERROR; ++i) {
    }
}
