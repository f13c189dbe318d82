#pragma once

#include <GL/gl.h>

// The current OpenGL error code. Any error beeps and writes its description and a line
// end to the developer's log (the host's "System Calls"); the code is returned either way.
GLenum GLCheckError();

// Drops every error already recorded, so that the next check sees only new ones.
void GLClearErrors();
