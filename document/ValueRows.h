#pragma once

#include <cstdint>

#include "document/ChoiceField.h"
#include "document/ColorField.h"
#include "document/FileField.h"
#include "document/ItemChoiceField.h"
#include "document/PropertyRow.h"
#include "document/TextField.h"
#include "document/ToggleField.h"
#include "foundation/String.h"

class Envelope;
class LayoutItem;

// The rows of one editor each: the row makes its editor once and hands it what it binds.

// A flag shown as an on/off button.
class ToggleRow : public PropertyRow {
public:
    using PropertyRow::PropertyRow;
    void CreateEditor() override;
    void BindByte(uint8_t* flag);
    void BindShort(int16_t* flag);
    ToggleField* Toggle() const { return static_cast<ToggleField*>(Editor()); }
};

// An int chosen among the entries that the sheet gives the editor's button.
class ChoiceRow : public PropertyRow {
public:
    using PropertyRow::PropertyRow;
    void CreateEditor() override;
    void Bind(int32_t* value);
    ChoiceField* Choice() const { return static_cast<ChoiceField*>(Editor()); }
};

// A file name, typed or asked for.
class FileRow : public PropertyRow {
public:
    using PropertyRow::PropertyRow;
    void CreateEditor() override;
    void Bind(String* fileName);
    FileField* File() const { return static_cast<FileField*>(Editor()); }
};

// A Layout item, chosen by name.
class ItemChoiceRow : public PropertyRow {
public:
    using PropertyRow::PropertyRow;
    void CreateEditor() override;
    void Bind(LayoutItem** item);
    ItemChoiceField* ItemChoice() const { return static_cast<ItemChoiceField*>(Editor()); }
};

// A packed colour, or a colour envelope with its transparency envelope.
class ColorRow : public PropertyRow {
public:
    using PropertyRow::PropertyRow;
    void CreateEditor() override;
    void Bind(uint32_t* colour);
    void BindEnvelopes(Envelope* colour, Envelope* transparency);
    ColorField* Colour() const { return static_cast<ColorField*>(Editor()); }
};

// A text, written when its edit loses the focus.
class TextRow : public PropertyRow {
public:
    using PropertyRow::PropertyRow;
    void CreateEditor() override;
    void Bind(String* text);
    TextField* Text() const { return static_cast<TextField*>(Editor()); }
};
