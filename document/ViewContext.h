#pragma once

#include "foundation/PointerList.h"
#include "view3d/Drawable.h"

class ViewCamera;
// The "3DView" settings that items draw with (colours, transparency, point size); defined
// with the settings groups.
class ViewOptions;

// What a 3D view hands to every item's Draw for one frame. The item appends the drawables it
// owns to the list (the view only borrows them until its next frame); the options may be
// null; the camera tells an item whether the view looks through it.
struct ViewContext {
    PointerList<Drawable>* drawables = nullptr;
    const ViewOptions* options = nullptr;
    const ViewCamera* camera = nullptr;
};
