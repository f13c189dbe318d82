#pragma once

#include <cstdint>

#include "foundation/String.h"

class Document;

// The status a document shows in its status pane: a line of text and a progress range with
// a position. Every change tells the owner's views (ChangeFlag::StatusText or Progress).
class StatusInfo {
public:
    explicit StatusInfo(Document& owner) : owner_(owner) {}
    StatusInfo(const StatusInfo&) = delete;
    StatusInfo& operator=(const StatusInfo&) = delete;

    // Null is the empty text. The views hear of it with the hint (the view that changed it,
    // or null).
    void SetText(const char* text, const void* hint = nullptr);
    // Stored as given (no ordering); the position goes to the minimum.
    void SetRange(uint32_t minimum, uint32_t maximum);
    // Limited to minimum..maximum, the minimum checked first.
    void SetPosition(uint32_t position);

    const String& Text() const { return text_; }
    uint32_t Minimum() const { return minimum_; }
    uint32_t Maximum() const { return maximum_; }
    uint32_t Position() const { return position_; }
    Document& Owner() const { return owner_; }

private:
    Document& owner_;
    String text_;
    uint32_t minimum_ = 0;
    uint32_t maximum_ = 0;
    uint32_t position_ = 0;
};

// The status through which code without a document at hand (the tree reader, long file
// operations) reports progress: the newest tree document's, null when there is none. Do not
// keep the pointer past the call that reports.
StatusInfo* CurrentStatus();
void SetCurrentStatus(StatusInfo* status);
