#pragma once

#include <cstdint>

#include "view3d/Drawable.h"

class CameraFrame;

// A project camera's icon at the pose of its frame's evaluated view camera, half the grid
// spacing in size.
class CameraIconDrawable : public Drawable {
public:
    void Draw(View3D& view) override;

    uint32_t colour = 0;                 // 0xTTBBGGRR
    const CameraFrame* frame = nullptr;  // not owned; null draws nothing
};

// Four unlit flat arrows in the XZ plane pointing at the camera frame's target, while the
// frame uses it.
class CameraTargetDrawable : public Drawable {
public:
    void Draw(View3D& view) override;

    uint32_t colour = 0;
    const CameraFrame* frame = nullptr;
};
