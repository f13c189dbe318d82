/*
 * Appends a line to a log held by reference for messages and keys that reach a control. The log
 * must outlive the probe, and several probes given the same one leave their lines in order of
 * arrival.
 */
#include "Probe.h"

namespace {

bool CarriesPoint(MessageId id) { return id >= MsgMouseMove && id <= MsgMouseButton; }
bool IsButtonMessage(MessageId id) { return id >= MsgPrimaryDoubleClick && id <= MsgBothRelease; }

}  // namespace

Probe::Probe(std::string name, Log& log, Control* parent, const Rect& rect)
    : Control(parent), name_(std::move(name)), log_(log) {
    SetRect(rect);
}

int32_t Probe::Handle(const Message& message) {
    if (!ignored.contains(message.id)) {
        std::string line = name_ + ":" + std::to_string(message.id);
        if (CarriesPoint(message.id) || IsButtonMessage(message.id)) {
            const Point point = *message.DataAs<const Point>();
            line += "@" + std::to_string(point.x) + "," + std::to_string(point.y);
        }
        log_.push_back(line);
    }
    if (message.id == MsgPaint) {
        ++paints;
        if (fill) FillRect(LocalBounds(), fill);
    }
    const int32_t count = Control::Handle(message) + (handles.contains(message.id) ? 1 : 0);
    // The reaction may destroy this probe: nothing of it is touched afterwards.
    if (reaction) {
        // The callback runs from a local copy, because the member would be destroyed along with
        // the probe while it is still executing.
        const std::function<void(const Message&)> react = reaction;
        react(message);
    }
    return count;
}

bool Probe::OnKeyDown(int32_t key) {
    log_.push_back(name_ + ":down " + std::to_string(key));
    return Control::OnKeyDown(key);
}

// Key releases are logged but not passed to the base class, unlike key presses.
bool Probe::OnKeyUp(int32_t key) {
    log_.push_back(name_ + ":up " + std::to_string(key));
    return false;
}
