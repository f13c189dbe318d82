#include "ui/Document.h"

#include <algorithm>

#include "ui/DocumentView.h"

namespace {

constexpr const char* kUnnamed = "(unnamed)";

}  // namespace

Document::Document() : name_(kUnnamed) { Document::Reset(); }

Document::~Document() { Document::Close(); }

int32_t Document::Reset() {
    Close();
    name_ = kUnnamed;
    return 1;
}

// A detached view may detach others from its handler, so the list is walked as it was.
void Document::Close() {
    const std::vector<DocumentView*> views = views_;
    for (DocumentView* view : views) DetachView(view);
}

int32_t Document::Open(const String& fileName) {
    fileName_ = fileName;
    return 1;
}

int32_t Document::Save(const String& fileName) {
    fileName_ = fileName;
    return 1;
}

void Document::AttachView(DocumentView* view) {
    if (view == nullptr || IsAttached(view)) return;
    views_.push_back(view);
    view->document_ = this;
    Send(view, {MsgDocumentAttached});
}

void Document::DetachView(DocumentView* view) {
    const auto found = std::ranges::find(views_, view);
    if (found == views_.end()) return;
    const auto index = static_cast<size_t>(found - views_.begin());
    views_.erase(found);
    if (index < cursor_) --cursor_;
    view->document_ = nullptr;
    Send(view, {MsgDocumentChanged, 0, 0});
}

// The copy keeps the walk in step when views come and go; a view is told only while it is
// still attached, which also passes over views destroyed meanwhile.
void Document::NotifyViews(const void* hint, uint32_t flags) {
    const std::vector<DocumentView*> views = views_;
    for (DocumentView* view : views)
        if (IsAttached(view)) Send(view, {MsgDocumentChanged, PointerArg(hint), static_cast<MessageArg>(flags)});
}

bool Document::IsAttached(const DocumentView* view) const { return std::ranges::find(views_, view) != views_.end(); }

DocumentView* Document::FirstView() {
    cursor_ = 0;
    return views_.empty() ? nullptr : views_[cursor_];
}

DocumentView* Document::NextView() {
    if (cursor_ + 1 >= views_.size()) {
        cursor_ = views_.size();
        return nullptr;
    }
    return views_[++cursor_];
}
