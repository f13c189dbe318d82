#pragma once

#include <cstdint>

#include "foundation/TreeNode.h"

class View3D;

// Anything a 3D view draws. The view calls Draw with an identity model-view matrix; the
// drawable sets its own transform, colour and state, draws, and leaves every piece of
// OpenGL state it changed as it found it. Items own their drawables; a view only borrows
// them for the length of its list.
class Drawable : public BaseObject {
public:
    virtual void Draw(View3D& view) = 0;

    uint8_t flags = 0;  // the owner's; the view does not read it
};
