/*
 * Passes MsgPaint to Paint after the base class and counts it handled.
 */
#include "ui/FrameBox.h"

FrameBox::FrameBox(Control* parent) : Control(parent) {}

int32_t FrameBox::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    if (message.id != MsgPaint) return count;
    Paint();
    return count + 1;
}
