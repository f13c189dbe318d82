/*
 * Turns the document's messages into virtual calls once the base class has seen them, adding one
 * to the count for each.
 */
#include "ui/DocumentView.h"

#include "ui/Document.h"

DocumentView::DocumentView(Control* parent) : Control(parent) {}

DocumentView::~DocumentView() {
    // The document must let go before the view is gone.
    if (document_) document_->DetachView(this);
}

int32_t DocumentView::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    switch (message.id) {
    case MsgPaint: Draw(); return count + 1;
    case MsgDocumentChanged:
        OnDocumentChanged(message.ParamAs<const void>(), static_cast<uint32_t>(message.data));
        return count + 1;
    case MsgDocumentAttached: OnAttached(); return count + 1;
    default: return count;
    }
}
