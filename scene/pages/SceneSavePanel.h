#pragma once

#include <cstdint>

#include "ui/Field.h"
#include "ui/LabelButton.h"

// The lowest panel of the scene page: the button "Save Changes to Scene File", disabled
// until an action was marked. The owner hears MsgSceneSaveClicked when it is pressed.
class SceneSavePanel : public Field {
public:
    explicit SceneSavePanel(Control* parent);

    // The button's clicks, and resizes, which give the button the panel's width.
    int32_t Handle(const Message& message) override;

    void EnableSave(bool enabled) { button_->SetEnabled(enabled ? 1 : 0); }
    LabelButton& SaveButton() const { return *button_; }

private:
    LabelButton* button_;  // a child: the control tree owns it
};
