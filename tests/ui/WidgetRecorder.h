#pragma once

#include <cstdint>
#include <vector>

#include "ui/Control.h"

// What reached a recorder: the message and the virtual time of its arrival. For MsgNotify
// `code` is the notification code and `sender` its sender; for MsgKnobDrag `delta` is the
// delta; for MsgSliderMoved `position` is the position.
struct Heard {
    MessageId id = 0;
    const MessageNode* sender = nullptr;
    MessageId code = 0;
    Point delta{};
    int32_t position = 0;
    uint64_t time = 0;
};

// The owner or parent of the widget under test: it records notifications, knob deltas and
// slider moves, and reacts to them all (so a notification climbs no further).
class WidgetRecorder : public Control {
public:
    WidgetRecorder(Control* parent, const Rect& rect);

    int32_t Handle(const Message& message) override;

    // The notification codes, in arrival order, that passed `only` (every code when empty).
    std::vector<MessageId> Codes(const std::vector<MessageId>& only = {}) const;
    // The times at which notifications with the code arrived.
    std::vector<uint64_t> TimesOf(MessageId code) const;
    std::vector<Point> Deltas() const;
    std::vector<int32_t> Positions() const;

    std::vector<Heard> heard;
};
