#pragma once

#include <cstdint>

#include "ui/Control.h"

class Document;

// The base of every pane that shows a document: it turns paints into Draw, the document's
// changes into OnDocumentChanged and its attachment into OnAttached. A view learns that it
// was detached from a MsgDocumentChanged with hint null and flags 0 that arrives after its
// document was cleared.
class DocumentView : public Control {
public:
    explicit DocumentView(Control* parent);
    // Detaches the view from its document.
    ~DocumentView() override;

    int32_t Handle(const Message& message) override;

    // Creates the view's children; the base has none.
    virtual void Build() {}
    virtual void Draw() {}
    virtual void OnDocumentChanged(const void* /*hint*/, uint32_t /*flags*/) {}
    virtual void OnAttached() {}

    // The document the view shows, or null when it is not attached.
    Document* GetDocument() const { return document_; }

private:
    friend class Document;
    Document* document_ = nullptr;
};
