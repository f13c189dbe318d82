/*
 * Fits a single button into the panel and passes its clicks on to the owner as a save request; the
 * writing is left to that owner.
 */
#include "scene/pages/SceneSavePanel.h"

namespace {

constexpr int32_t kMargin = 1;

}  // namespace

SceneSavePanel::SceneSavePanel(Control* parent) : Field(parent), button_(new LabelButton(this)) {
    SetSelectable(false);
    button_->SetLabel("Save Changes to Scene File");
    EnableSave(false);
}

int32_t SceneSavePanel::Handle(const Message& message) {
    const int32_t count = Field::Handle(message);
    if (message.id == MsgResized) {
        const Size size = *message.ParamAs<const Size>();
        // The edges are inclusive: a panel of 100 by 22 puts the button at 1 to 98 across and 1 to
        // 20 down.
        button_->SetRect({kMargin, size.width - 1 - kMargin, kMargin, size.height - 1 - kMargin});
        return count + 1;
    }
    if (!IsNotificationFrom(message, button_) || message.data != MsgButtonClicked) return count;
    NotifyOwner(MsgSceneSaveClicked);
    return count + 1;
}
