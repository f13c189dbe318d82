/*
 * Keeps a list of the notifications, knob drags and slider moves that reach a control, with the
 * time of each. Handle appends to the list, and the query methods filter it into new vectors in
 * arrival order. Nothing here empties the list, so a test that wants a fresh count clears it.
 */
#include "WidgetRecorder.h"

#include <algorithm>

#include "ui/ToolkitServices.h"

WidgetRecorder::WidgetRecorder(Control* parent, const Rect& rect) : Control(parent) { SetRect(rect); }

// The base class handles the message first and its count is kept. A recorded message adds one for
// the recorder itself.
int32_t WidgetRecorder::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    Heard entry{message.id};
    entry.time = ToolkitServices::Milliseconds();
    switch (message.id) {
    case MsgNotify:
        entry.sender = NotificationSender(message);
        entry.code = static_cast<MessageId>(message.data);
        break;
    // The parameter points to the delta, which is copied into the entry; for a slider it is the
    // position itself.
    case MsgKnobDrag: entry.delta = *message.ParamAs<const Point>(); break;
    case MsgSliderMoved: entry.position = static_cast<int32_t>(message.param); break;
    // Other messages leave here unrecorded, with the base class's count unchanged.
    default: return count;
    }
    heard.push_back(entry);
    return count + 1;
}

std::vector<MessageId> WidgetRecorder::Codes(const std::vector<MessageId>& only) const {
    std::vector<MessageId> codes;
    for (const Heard& entry : heard)
        if (entry.id == MsgNotify && (only.empty() || std::ranges::find(only, entry.code) != only.end()))
            codes.push_back(entry.code);
    return codes;
}

std::vector<uint64_t> WidgetRecorder::TimesOf(MessageId code) const {
    std::vector<uint64_t> times;
    for (const Heard& entry : heard)
        if (entry.id == MsgNotify && entry.code == code) times.push_back(entry.time);
    return times;
}

std::vector<Point> WidgetRecorder::Deltas() const {
    std::vector<Point> deltas;
    for (const Heard& entry : heard)
        if (entry.id == MsgKnobDrag) deltas.push_back(entry.delta);
    return deltas;
}

std::vector<int32_t> WidgetRecorder::Positions() const {
    std::vector<int32_t> positions;
    for (const Heard& entry : heard)
        if (entry.id == MsgSliderMoved) positions.push_back(entry.position);
    return positions;
}
