#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/String.h"
#include "ui/MessageNode.h"

class DocumentView;

// The data that panes show: a name, a file name and the views attached to it, which hear of
// every change through MsgDocumentChanged (param = a hint, data = change flags whose meaning
// the derived document defines). The document does not own its views.
class Document : public MessageNode {
public:
    // Named "(unnamed)", without a file name or views.
    Document();
    // Detaches every view first.
    ~Document() override;

    virtual void SetName(const String& name) { name_ = name; }
    // Detaches every view and forgets the name; returns 1. Whoever resets the document
    // attaches its views again.
    virtual int32_t Reset();
    // Detaches every view.
    virtual void Close();
    // The base only records the file name; returns 1.
    virtual int32_t Open(const String& fileName);
    virtual int32_t Save(const String& fileName);
    // Whether the document may be closed: the base always agrees (1).
    virtual int32_t ConfirmSave() { return 1; }

    const String& Name() const { return name_; }
    const String& FileName() const { return fileName_; }

    // Appends the view and sends it MsgDocumentAttached; nothing when it is attached already.
    void AttachView(DocumentView* view);
    // Removes the view, clears its document and then sends it MsgDocumentChanged with hint
    // null and flags 0; nothing when it is not attached.
    void DetachView(DocumentView* view);
    // MsgDocumentChanged to every view attached now, in attach order. A view may attach,
    // detach or destroy views while it is told: views detached meanwhile are passed over.
    void NotifyViews(const void* hint, uint32_t flags);
    bool IsAttached(const DocumentView* view) const;
    // The attached views in attach order: FirstView restarts, NextView moves on; null at the
    // end.
    DocumentView* FirstView();
    DocumentView* NextView();

private:
    std::vector<DocumentView*> views_;
    size_t cursor_ = 0;
    String name_;
    String fileName_;
};
