/*
 * Edits which solid a shape is and, for an object shape, the file it is loaded from. Bind stores
 * the borrowed shape and cache and calls Refresh, which derives the selection, controls, texts and
 * height from the shape. Choosing a type or a file therefore changes the shape first and refreshes
 * afterwards.
 */
#include "document/ShapeTypeField.h"

#include <cstdio>

#include "document/ChoiceField.h"
#include "engine/ObjectShape.h"
#include "engine/Shape.h"
#include "ui/ChoiceButton.h"

namespace {

constexpr int32_t kRequestLength = 260;

}  // namespace

ShapeTypeField::ShapeTypeField(Control* sheet) : ShapeFileField(sheet, "(no shape)") {
    ChoiceButton& choice = TypeChoice();
    // Each entry carries its enum value as item data, so Refresh finds the entry by value and the
    // display order is free to change.
    choice.SetItemData(choice.AddItem("Ellipsoid"), static_cast<int32_t>(ShapeType::Ellipsoid));
    choice.SetItemData(choice.AddItem("Box"), static_cast<int32_t>(ShapeType::Box));
    choice.SetItemData(choice.AddItem("LW Object"), static_cast<int32_t>(ShapeType::Object));
}

void ShapeTypeField::Bind(Shape* shape, GeometryCache* cache) {
    shape_ = shape;
    cache_ = cache;
    Refresh();
}

void ShapeTypeField::Refresh() {
    SetEnabled(shape_ ? 1 : 0);
    if (shape_ == nullptr) return;
    TypeChoice().Select(FindEntryWithValue(TypeChoice(), static_cast<int32_t>(shape_->Type())));
    const bool object = shape_->Type() == ShapeType::Object;
    // The file controls have to exist before ShowObjectFile fills them and LayoutNow places them.
    ShowFileControls(object, object);
    if (object) ShowObjectFile();
    LayoutNow();
    ApplyFieldHeight(*this, object ? kFileLinesHeight : kOneLineHeight);
}

void ShapeTypeField::ShowObjectFile() {
    const ObjectShape* object = shape_->Object();
    const char* name = object && object->HasTree() ? object->FileName() : "(no file)";
    // Ten characters of label, at most 20 digits of a 64-bit count and the terminator make 31, so
    // the text fits.
    char info[64];
    std::snprintf(info, sizeof info, "BSP Nodes:%zu", object ? object->NodeCount() : 0);
    SetFileTexts(name, info);
}

void ShapeTypeField::OnTypeChosen() {
    const std::optional<int32_t> value = ChosenType();
    if (shape_ == nullptr || !value) return;
    const auto chosen = static_cast<ShapeType>(*value);
    // Choosing the present type again stops here, which keeps an object that is already loaded.
    if (chosen == shape_->Type()) return;
    shape_->SetType(chosen);
    if (cache_) static_cast<void>(shape_->LoadObject("", *cache_));
    Refresh();
    SendValueChanged(shape_);
}

void ShapeTypeField::Browse() {
    if (shape_ == nullptr || cache_ == nullptr) return;
    // The request works on a copy, so whatever it writes to the name leaves the stored pattern as
    // it was.
    String name = PatternText();
    String chosen;
    if (RequestObjectFile(*this, name, kRequestLength, chosen) != FileRequestOutcome::Chosen) return;
    LoadReported(*cache_, [&] {
        if (!shape_->LoadObject(chosen.Text(), *cache_)) return false;
        Refresh();
        return true;
    }, shape_);
}
