#pragma once

#include <cstdint>

#include "ui/LabelButton.h"
#include "ui/TreeField.h"

// What the editor pages of the sheet pane share: the only cell of a page's grid, holding the
// page's editor above an "OK" and a "Cancel" button. OK keeps the edits (which went straight
// into the item's data), tells the sheet which value changed and closes the page; Cancel puts
// the backup taken at the binding back and closes the page.
//
// The sheet that asked for the page is the page's owner while it is bound: it hears the
// changed value's address and passes the close on to its pane.
class EditorPage : public TreeField {
public:
    // No label, not selectable.
    explicit EditorPage(Control* parent);

    // OK and Cancel clicks; a resize lays the page out.
    int32_t Handle(const Message& message) override;
    // The cell's background alone: no label, no arrow.
    void Draw() override;
    virtual void OnOK() = 0;
    virtual void OnCancel() = 0;
    // The editor fills the page above the buttons, OK at the left, Cancel at the right.
    virtual void Layout(Size size);
    // Forgets what the page edits without restoring it: its item is going, or the page is
    // closed for another reason than its buttons.
    virtual void Unbind() = 0;

    LabelButton& OkButton() { return *ok_; }
    LabelButton& CancelButton() { return *cancel_; }

protected:
    // The page's editor; null when it has none yet.
    virtual Control* PageEditor() const = 0;
    // MsgValueChanged with the address to the owner, at once, then the close posted to it.
    void ReportAndClose(const void* value);
    // The close posted to the control.
    static void PostClose(Control* to);

private:
    LabelButton* ok_;  // children: the control tree owns them
    LabelButton* cancel_;
};
