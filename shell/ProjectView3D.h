#pragma once

#include <cstdint>

#include "view3d/PickView3D.h"

// Notification code of a drag step that the view leaves to its owner.
inline constexpr MessageId MsgViewDragStep = 471;

// The project's 3D view: a drag step is not applied here but kept and handed at once to the
// parent (the view pane), which knows what the drag moves.
class ProjectView3D : public PickView3D {
public:
    ProjectView3D(Control* parent, int32_t width, int32_t height) : PickView3D(parent, width, height) {}

    // Keeps the step and sends MsgNotify with MsgViewDragStep to the parent.
    void ApplyDrag(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) override;

    // The last drag step: DragButtons bits, pixels (dx to the right, dy upwards) and the
    // camera the drag was seen through.
    struct DragStep {
        uint8_t buttons = 0;
        int32_t dx = 0;
        int32_t dy = 0;
        const ViewCamera* camera = nullptr;
    };
    const DragStep& LastDrag() const { return lastDrag_; }

private:
    DragStep lastDrag_;
};
