#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "document/FileRequester.h"
#include "document/ValueField.h"
#include "foundation/String.h"

class ChoiceButton;
class GeometryCache;
class LabelButton;
class TextEdit;

// Editor heights: one line, and the types that show a file and what it holds.
inline constexpr int32_t kOneLineHeight = 19;
inline constexpr int32_t kFileLinesHeight = 57;

// The base of the shape and source editors: a choice of the type and, for the types read
// from a file, a "File..." button with the file's name and a text of what it holds. The
// derived editor decides which controls its type needs and what a load does.
//
// The optional controls are children of the field, made and deleted as the type changes.
class ShapeFileField : public ValueField {
public:
    // The choice reads `unboundLabel` until a value is bound.
    ShapeFileField(Control* sheet, const char* unboundLabel);

    // A resize lays the controls out; "File..." browses; a type chosen runs OnTypeChosen.
    int32_t Handle(const Message& message) override;
    virtual void Browse() = 0;
    virtual void Layout(Size size);
    // Layout at the field's present size: after the controls changed.
    void LayoutNow();
    virtual void OnTypeChosen() = 0;

    ChoiceButton& TypeChoice() const { return *choice_; }
    LabelButton* FileButton() const { return fileButton_; }
    TextEdit* FileText() const { return fileText_; }
    TextEdit* InfoText() const { return infoText_; }
    const String& Pattern() const { return pattern_; }

protected:
    // Makes each control that is asked for once and deletes each that is not.
    void ShowFileControls(bool fileButtonAndName, bool info);
    // The choice, then "File..." beside the info text, then the file name, one per third.
    void LayoutFileLines(Size size);
    // The pattern the next file request starts from.
    String& PatternText() { return pattern_; }
    // Runs the load with the cache's progress going to the sheet's status, tells the user of
    // a failure, and tells the sheet of the value either way; the field repaints.
    void LoadReported(GeometryCache& cache, const std::function<bool()>& load, const void* value);
    void SetFileTexts(const char* name, const char* info);
    // The value of the entry chosen in the type choice; nullopt when none is.
    std::optional<int32_t> ChosenType() const;

private:
    ChoiceButton* choice_;  // children: the control tree owns them
    LabelButton* fileButton_ = nullptr;
    TextEdit* fileText_ = nullptr;
    TextEdit* infoText_ = nullptr;
    String pattern_{"*.*"};
};

// The room a button inside a field takes beyond its text.
inline constexpr int32_t kFieldButtonMargin = 12;

// Deletes a control made inside a field, if there is one, and forgets it.
template <class C>
void DeleteFieldControl(C*& control) {
    delete control;
    control = nullptr;
}
// The control's size, from its rectangle.
Size FieldSize(Control& control);
// The field takes the height, and repaints itself when it kept its
// height or the sheet when it did not, so that the grid lays the row out anew.
void ApplyFieldHeight(ValueField& field, int32_t height);
// A read-only text edit inside a field, focusable; showing its end when asked.
enum class TextEnd { Start, End };
TextEdit* MakeFieldText(Control* field, TextEnd shown);
// A button inside a field, style 2.
LabelButton* MakeFieldButton(Control* field, const char* label);
// The File Request of the shape and object editors: titled "Open", starting in "Objects";
// `length` is the room of the requester's buffers.
FileRequestOutcome RequestObjectFile(Control& requester, String& name, int32_t length, String& chosen);
// The third of a field's height that holds row `index` (0 to 2) over the whole width.
Rect ThirdOf(Size size, int32_t index);
