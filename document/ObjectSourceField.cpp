/*
 * Edits an object source as a type number plus a list of files, both owned by the caller, and
 * changes its own controls to suit the type. Bind and a type choice run UpdateDisplay, which
 * creates or deletes the file controls, fills them, lays them out and sets the field's height.
 * Adding or clearing files skips that and only refreshes the texts, since the set of controls
 * stays the same. The sheet is told of a change after the field has updated itself.
 */
#include "document/ObjectSourceField.h"

#include <algorithm>
#include <cstdio>

#include "document/ChoiceField.h"
#include "document/ShapeFileField.h"
#include "ui/ChoiceButton.h"
#include "ui/LabelButton.h"
#include "ui/TextEdit.h"

namespace {

constexpr int32_t kRequestLength = 260;
constexpr int32_t kPolygonsHeight = 38;
// A name's position is the type number stored in the record, 0 to 3. The picked index is written
// as it stands and also looks up the name, so the order must not change.
constexpr const char* kTypeNames[] = {"Points", "Strands", "Polygons", "Sub-Objects"};

}  // namespace

ObjectSourceField::ObjectSourceField(Control* sheet) : ValueField(sheet), typeChoice_(MakeFieldChoice(this)) {
    typeChoice_->SetLabel("(no type)");
    for (int32_t value = 0; const char* name : kTypeNames) typeChoice_->SetItemData(typeChoice_->AddItem(name), value++);
    SetMinHeight(kOneLineHeight);
}

int32_t ObjectSourceField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (message.id == MsgResized) {
        Layout(*message.ParamAs<const Size>());
        return count + 1;
    }
    if (message.id != MsgNotify) return count;
    if (IsNotificationFrom(message, typeChoice_) && message.data == MsgPopupChosen) OnTypeChosen();
    else if (fileList_ && IsNotificationFrom(message, fileList_) && message.data == MsgPopupChosen) LabelFileList();
    else if (fileButton_ && IsNotificationFrom(message, fileButton_) && message.data == MsgButtonClicked) AddFile();
    else if (clearAll_ && IsNotificationFrom(message, clearAll_) && message.data == MsgButtonClicked) ClearAll();
    else return count;
    return count + 1;
}

// Either pointer may be null. Without a record the type choice is disabled and the field takes its
// one-line form, as for Points.
void ObjectSourceField::Bind(int32_t* recordType, ObjectSourceFiles* files) {
    record_ = recordType;
    files_ = files;
    UpdateDisplay();
}

void ObjectSourceField::UpdateDisplay() {
    typeChoice_->SetEnabled(record_ ? 1 : 0);
    if (record_) {
        // A stored number outside 0 to 3, such as -1 or 4, shows "(none)" and is left as it is in
        // the record.
        const bool named = *record_ >= 0 && *record_ < static_cast<int32_t>(std::size(kTypeNames));
        typeChoice_->SetLabel(named ? kTypeNames[*record_] : "(none)");
    }
    // The order matters: the texts need the controls to exist, and Layout measures the file
    // button's label, which ShowControls has just set.
    ShowControls();
    UpdateTexts();
    Layout(FieldSize(*this));
    const ObjectSourceType type = record_ ? Type() : ObjectSourceType::Points;
    ApplyFieldHeight(*this, type == ObjectSourceType::Polygons     ? kPolygonsHeight
                            : type == ObjectSourceType::SubObjects ? kFileLinesHeight
                                                                   : kOneLineHeight);
}

// Points and Strands show the type alone; the names stay in the list for a later switch.
void ObjectSourceField::ShowControls() {
    const ObjectSourceType type = record_ ? Type() : ObjectSourceType::Points;
    const bool polygons = type == ObjectSourceType::Polygons;
    const bool subObjects = type == ObjectSourceType::SubObjects;
    if (polygons || subObjects) {
        if (fileButton_ == nullptr) fileButton_ = MakeFieldButton(this, "");
        // The label is set on every pass because the button survives a switch between Polygons and
        // Sub-Objects, which word it differently.
        fileButton_->SetLabel(polygons ? "File..." : "Add...");
    } else {
        DeleteFieldControl(fileButton_);
    }
    if (polygons && fileText_ == nullptr) {
        fileText_ = MakeFieldText(this, TextEnd::End);
        fileText_->SetText("(none)");
    } else if (!polygons) {
        DeleteFieldControl(fileText_);
    }
    // The "Clear All" button and the list are created and deleted as a pair, so UpdateTexts and
    // Layout test only the list before using both.
    if (subObjects && clearAll_ == nullptr) {
        clearAll_ = MakeFieldButton(this, "Clear All");
        fileList_ = MakeFieldChoice(this);
    } else if (!subObjects) {
        DeleteFieldControl(clearAll_);
        DeleteFieldControl(fileList_);
    }
}

void ObjectSourceField::UpdateTexts() {
    const bool any = files_ && !files_->empty();
    // Polygons show the first file only; names collected earlier under Sub-Objects stay in the
    // list unseen until a new file replaces them.
    if (fileText_) fileText_->SetText(any ? files_->front() : String("n/a"));
    if (fileList_ == nullptr) return;
    fileList_->ClearItems();
    if (files_)
        for (const String& name : *files_) fileList_->AddItem(name.Text());
    clearAll_->SetEnabled(any ? 1 : 0);
    fileList_->SetEnabled(any ? 1 : 0);
    LabelFileList();
}

// Runs after a pick from the list as well, so the list goes on showing the count whichever entry
// was picked.
void ObjectSourceField::LabelFileList() {
    if (fileList_ == nullptr) return;
    char label[64];
    // The fixed text takes 17 characters and a 64-bit number at most 20, so the label fits the 64
    // bytes with its terminator.
    std::snprintf(label, sizeof label, "(%ld Object Sources)", static_cast<long>(files_ ? files_->size() : 0));
    fileList_->SetLabel(label);
    Repaint(*fileList_);
}

void ObjectSourceField::Layout(Size size) {
    const Rect whole = WholeArea(size);
    // The file text stands for the Polygons form and the list for the Sub-Objects form;
    // ShowControls creates the file button for both, so it is used here unchecked.
    if (fileText_) {
        // At a height of 38 the half is 19: the type choice takes 0 to 18 and the file line starts
        // at 19. The max keeps the upper edge from going negative in a field of no height.
        const int32_t half = size.height / 2;
        typeChoice_->SetRect({0, whole.right, 0, std::max(half - 1, 0)});
        // The button is as wide as its label plus a margin but stops at the field's right edge;
        // the text gets what is left, starting one pixel further on.
        const int32_t buttonRight = std::min(TextWidth(fileButton_->Label().c_str()) + kFieldButtonMargin - 1, whole.right);
        fileButton_->SetRect({0, buttonRight, half, whole.bottom});
        fileText_->SetRect({std::min(buttonRight + 1, whole.right), whole.right, half, whole.bottom});
    } else if (fileList_) {
        typeChoice_->SetRect(ThirdOf(size, 0));
        const Rect middle = ThirdOf(size, 1);
        // At a width of 101 the half is 50, so "Add..." takes 0 to 50 and "Clear All" starts at
        // 51.
        const int32_t half = (size.width - 1) / 2;
        fileButton_->SetRect({0, std::max(half, 0), middle.top, middle.bottom});
        clearAll_->SetRect({std::min(half + 1, whole.right), whole.right, middle.top, middle.bottom});
        fileList_->SetRect(ThirdOf(size, 2));
    } else {
        typeChoice_->SetRect(whole);
    }
}

void ObjectSourceField::OnTypeChosen() {
    if (record_ == nullptr) return;
    const int32_t index = typeChoice_->Selection();
    if (index < 0 || index >= typeChoice_->ItemCount()) return;
    *record_ = index;
    // The controls are rebuilt for the new type before the message goes out. The files are not
    // touched by a type change.
    UpdateDisplay();
    SendValueChanged(record_);
}

// Polygons take one file, so a new one replaces it; Sub-Objects collect them.
void ObjectSourceField::AddFile() {
    // The request works on a copy, so pattern_ stays the same for the next one.
    String name = pattern_;
    String chosen;
    if (RequestObjectFile(*this, name, kRequestLength, chosen) == FileRequestOutcome::Chosen && files_ && record_) {
        // With Polygons two names left from Sub-Objects give way to the one just chosen; with
        // Sub-Objects a third name joins them.
        if (Type() != ObjectSourceType::SubObjects) files_->clear();
        files_->push_back(chosen);
    }
    // Reached after a cancelled request too, so the message sent from there does not prove that
    // the list differs.
    FilesChanged();
}

void ObjectSourceField::ClearAll() {
    if (files_) files_->clear();
    FilesChanged();
}

// The message carries the address of the file list, while a type change sends that of the record,
// so a receiver can tell the two apart.
void ObjectSourceField::FilesChanged() {
    UpdateTexts();
    SendValueChanged(files_);
    InvalidateAndRedraw();
}
