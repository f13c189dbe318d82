/*
 * Connects property rows to their editors. CreateEditor makes the editor of the row's type, and
 * the bind methods forward pointers to it; the rows keep no copy of what they bind.
 */
#include "document/ValueRows.h"

#include "ui/Palette.h"

void ToggleRow::CreateEditor() { MakeEditorOnce<ToggleField>(Palette::EditText); }

void ToggleRow::BindByte(uint8_t* flag) {
    // Without an editor the call does nothing and the pointer is not remembered, so CreateEditor
    // has to come first. The same holds for the other rows.
    if (Toggle()) Toggle()->BindByte(flag);
}

void ToggleRow::BindShort(int16_t* flag) {
    if (Toggle()) Toggle()->BindShort(flag);
}

void ChoiceRow::CreateEditor() { MakeEditorOnce<ChoiceField>(LabelColour()); }

void ChoiceRow::Bind(int32_t* value) {
    if (Choice()) Choice()->Bind(value);
}

void FileRow::CreateEditor() { MakeEditorOnce<FileField>(LabelColour()); }

void FileRow::Bind(String* fileName) {
    if (File()) File()->Bind(fileName);
}

void ItemChoiceRow::CreateEditor() { MakeEditorOnce<ItemChoiceField>(LabelColour()); }

void ItemChoiceRow::Bind(LayoutItem** item) {
    if (ItemChoice()) ItemChoice()->Bind(item);
}

void ColorRow::CreateEditor() { MakeEditorOnce<ColorField>(LabelColour()); }

void ColorRow::Bind(uint32_t* colour) {
    if (Colour()) Colour()->BindColour(colour);
}

void ColorRow::BindEnvelopes(Envelope* colour, Envelope* transparency) {
    if (Colour()) Colour()->BindEnvelopes(colour, transparency);
}

void TextRow::CreateEditor() { MakeEditorOnce<TextField>(LabelColour()); }

void TextRow::Bind(String* text) {
    if (Text()) Text()->Bind(text);
}
