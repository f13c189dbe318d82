/*
 * Combines a type choice with optional file controls in one field. Without a file button the
 * choice fills the field; with one, the field is split into three lines for the choice, the button
 * with its info text, and the file name. Handle turns resizes into Layout and control
 * notifications into Browse or OnTypeChosen. LoadReported runs a load with progress shown in the
 * sheet, then announces the value.
 */
#include "document/ShapeFileField.h"

#include <algorithm>

#include "document/ChoiceField.h"
#include "document/PropertySheet.h"
#include "engine/GeometryCache.h"
#include "ui/ChoiceButton.h"
#include "ui/LabelButton.h"
#include "ui/MessageBoxPanel.h"
#include "ui/TextEdit.h"

Size FieldSize(Control& control) { return {control.Width(), control.Height()}; }

void ApplyFieldHeight(ValueField& field, int32_t height) {
    // Compared before the new height is stored. A changed height can move other rows, so the whole
    // sheet is repainted then, otherwise the field alone.
    const bool changed = field.MinHeight() != height;
    field.SetMinHeight(height);
    Control* sheet = field.ParentControl();
    Control& repainted = changed && sheet ? *sheet : field;
    repainted.Invalidate();
    repainted.RequestRedraw();
}

TextEdit* MakeFieldText(Control* field, TextEnd shown) {
    auto* text = new TextEdit(field);
    text->SetReadOnly(true);
    text->SetFocusable(true);
    if (shown == TextEnd::End) text->SetShowEnd(true);
    return text;
}

LabelButton* MakeFieldButton(Control* field, const char* label) {
    auto* button = new LabelButton(field);
    button->SetLabel(label);
    button->SetStyle(2);
    return button;
}

FileRequestOutcome RequestObjectFile(Control& requester, String& name, int32_t length, String& chosen) {
    return RequestFile(requester, FileRequestForm{"Open", "Objects", length}, name, chosen);
}

Rect ThirdOf(Size size, int32_t index) {
    const int32_t third = size.height / 3;
    // The last line takes the remainder: a height of 50 gives 0 to 15, 16 to 31 and 32 to 49.
    const int32_t bottom = index == 2 ? size.height - 1 : (index + 1) * third - 1;
    // For heights below 3 a third is 0, and the limit keeps the bottom from rising above the top.
    return {0, std::max(size.width - 1, 0), index * third, std::max(bottom, index * third)};
}

ShapeFileField::ShapeFileField(Control* sheet, const char* unboundLabel)
    : ValueField(sheet), choice_(MakeFieldChoice(this)) {
    choice_->SetLabel(unboundLabel);
    SetMinHeight(kOneLineHeight);
}

int32_t ShapeFileField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (message.id == MsgResized) {
        Layout(*message.ParamAs<const Size>());
        return count + 1;
    }
    // The button exists only while the file controls are shown, hence the null test first.
    if (fileButton_ && IsNotificationFrom(message, fileButton_) && message.data == MsgButtonClicked) {
        Browse();
        return count + 1;
    }
    if (IsNotificationFrom(message, choice_) && message.data == MsgPopupChosen) {
        OnTypeChosen();
        return count + 1;
    }
    return count;
}

void ShapeFileField::Layout(Size size) {
    if (fileButton_) LayoutFileLines(size);
    else choice_->SetRect(WholeArea(size));
}

void ShapeFileField::LayoutNow() { Layout(FieldSize(*this)); }

void ShapeFileField::LayoutFileLines(Size size) {
    choice_->SetRect(ThirdOf(size, 0));
    const Rect middle = ThirdOf(size, 1);
    // Cut off at the field's right edge when the field is narrower than the label and its margin.
    const int32_t buttonRight = std::min(TextWidth(fileButton_->Label().c_str()) + kFieldButtonMargin - 1, middle.right);
    fileButton_->SetRect({0, buttonRight, middle.top, middle.bottom});
    if (infoText_) infoText_->SetRect({std::min(buttonRight + 1, middle.right), middle.right, middle.top, middle.bottom});
    if (fileText_) fileText_->SetRect(ThirdOf(size, 2));
}

void ShapeFileField::ShowFileControls(bool fileButtonAndName, bool info) {
    // The button and the file name are made and removed together, so testing the button stands for
    // both. New controls get their rectangles at the next Layout.
    if (fileButtonAndName && fileButton_ == nullptr) {
        fileButton_ = MakeFieldButton(this, "File...");
        fileText_ = MakeFieldText(this, TextEnd::End);
    } else if (!fileButtonAndName) {
        DeleteFieldControl(fileButton_);
        DeleteFieldControl(fileText_);
    }
    if (info && infoText_ == nullptr) infoText_ = MakeFieldText(this, TextEnd::Start);
    else if (!info) DeleteFieldControl(infoText_);
}

std::optional<int32_t> ShapeFileField::ChosenType() const {
    const int32_t index = choice_->Selection();
    // No selection gives no type; otherwise the type is the data stored with the item, not its
    // position in the list.
    if (index < 0 || index >= choice_->ItemCount()) return std::nullopt;
    return choice_->ItemData(index);
}

void ShapeFileField::SetFileTexts(const char* name, const char* info) {
    if (fileText_) fileText_->SetText(name);
    if (infoText_) infoText_->SetText(info);
}

// The sheet's status shows the progress; a field outside a sheet shows none.
void ShapeFileField::LoadReported(GeometryCache& cache, const std::function<bool()>& load, const void* value) {
    if (auto* sheet = dynamic_cast<PropertySheet*>(ParentControl())) {
        cache.progress = [sheet](const char* text, int32_t position, int32_t minimum, int32_t maximum) {
            // Negative numbers become 0 before the cast; -5 would otherwise turn into 4294967291.
            sheet->ShowProgress(text, static_cast<uint32_t>(std::max(position, 0)),
                                static_cast<uint32_t>(std::max(minimum, 0)), static_cast<uint32_t>(std::max(maximum, 0)));
        };
    }
    const bool loaded = load();
    // The callback holds a plain pointer to the sheet, so it is removed as soon as the load
    // returns and can't be called later.
    cache.progress = nullptr;
    if (!loaded) ShowMessageBox("File Error", "Could not load file.", MessageBoxKind::Message);
    // Sent after a failed load as well; in a sheet this is what leads to OnFieldChanged.
    SendValueChanged(value);
    InvalidateAndRedraw();
}
