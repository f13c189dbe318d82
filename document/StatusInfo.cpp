#include "document/StatusInfo.h"

#include "document/ChangeFlags.h"
#include "ui/Document.h"

namespace {

StatusInfo* current = nullptr;

}  // namespace

void StatusInfo::SetText(const char* text, const void* hint) {
    text_ = text ? text : "";
    owner_.NotifyViews(hint, ChangeFlag::StatusText);
}

void StatusInfo::SetRange(uint32_t minimum, uint32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    position_ = minimum;
    owner_.NotifyViews(nullptr, ChangeFlag::Progress);
}

// An inverted range gives the minimum below it and the maximum above it, as the two
// comparisons fall.
void StatusInfo::SetPosition(uint32_t position) {
    if (position < minimum_) position = minimum_;
    else if (position > maximum_) position = maximum_;
    position_ = position;
    owner_.NotifyViews(nullptr, ChangeFlag::Progress);
}

StatusInfo* CurrentStatus() { return current; }
void SetCurrentStatus(StatusInfo* status) { current = status; }
