/*
 * Stores each drag step before notifying the parent, so the parent's handler can read it.
 */
#include "shell/ProjectView3D.h"

void ProjectView3D::ApplyDrag(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) {
    lastDrag_ = {static_cast<uint8_t>(buttons), dx, dy, camera};
    if (ParentNode() != nullptr) Send(ParentNode(), Notification(this, MsgViewDragStep));
}
