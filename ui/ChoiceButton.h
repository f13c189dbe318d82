#pragma once

#include <cstdint>

#include "foundation/String.h"
#include "ui/LabelButton.h"
#include "ui/MenuEntry.h"
#include "ui/PopupMenu.h"

enum class PopupAction { Open, Close };

// A label button that owns a list of entries and a popup menu of them: a press opens the
// menu below the button, and the chosen entry becomes the button's label and is reported to
// the owner (MsgPopupChosen). The menu belongs to the button and is a child of the panel only
// while it is open.
class ChoiceButton : public LabelButton {
public:
    // A toggle button with its label on the left and no entries.
    explicit ChoiceButton(Control* parent);
    // The menu leaves the panel when it is open there.
    ~ChoiceButton() override;

    // The menu's choice; its closing puts the menu back out of the panel.
    int32_t Handle(const Message& message) override;
    // Opens the menu when there are entries.
    void OnPress(int32_t flags, Point point) override;
    // The label, then the down arrow at the right.
    void Draw() override;
    // Leaves room for the arrow.
    void LayoutLabel(Size size) override;
    virtual void OnEntryChosen();

    // Appends an entry with a copy of the text; returns its index.
    int32_t AddItem(const char* text);
    void ClearItems();
    // Shows entry i (-1: none) as the choice; returns the choice.
    int32_t Select(int32_t index);
    int32_t Selection() const { return menu_.Highlight(); }
    // Empty when there is no such entry.
    String ItemText(int32_t index);
    // -1 when there is no such entry, else 0.
    int32_t SetItemData(int32_t index, int32_t value);
    // 0 when there is no such entry.
    int32_t ItemData(int32_t index);
    int32_t ItemCount() const { return items_.Count(); }
    void ShowPopup(PopupAction action);
    PopupMenu& Menu() { return menu_; }

private:
    void OpenPopup();
    // Hides the menu if it is open and takes it out of the tree it was shown in.
    void DetachPopup();

    MenuEntryList items_;
    PopupMenu menu_;
};
