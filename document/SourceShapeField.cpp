/*
 * Edits the shape a particle source emits from: one of seven types, some of which read an object
 * file or a bitmap. Bind stores the borrowed source and cache and calls Refresh, which makes the
 * controls the type needs, fills them, lays them out and sets the height. Object types get their
 * file through Browse, while the bitmap type picks from the scene's images in a second choice that
 * exists only for that type. Each of these edits changes the source first, then updates the
 * display and tells the sheet.
 */
#include "document/SourceShapeField.h"

#include <cstdio>

#include "document/ChoiceField.h"
#include "document/SceneNameList.h"
#include "engine/ParticleSource.h"
#include "ui/ChoiceButton.h"
#include "ui/TextEdit.h"

namespace {

// The source editor hands the requester a little less room than the others.
constexpr int32_t kRequestLength = 255;
constexpr int32_t kBitmapLinesHeight = 58;
constexpr const char* kNoBitmap = "(no bitmap)";

// A name's position is the number stored with its entry and cast to SourceType, so the order here
// must match the enum's values; "Box Volume", for instance, stands for 2.
constexpr const char* kTypeNames[] = {"Ellipse Volume", "Ellipse Surface",    "Box Volume", "Box Surface",
                                      "LW Object Vertices", "LW Object Faces", "LW Bitmap"};

bool ReadsObject(SourceType type) { return type == SourceType::ObjectVertices || type == SourceType::ObjectFaces; }

}  // namespace

SourceShapeField::SourceShapeField(Control* sheet) : ShapeFileField(sheet, "(select a shape)") {
    ChoiceButton& choice = TypeChoice();
    for (int32_t value = 0; const char* name : kTypeNames) choice.SetItemData(choice.AddItem(name), value++);
}

int32_t SourceShapeField::Handle(const Message& message) {
    // The second choice exists only for the bitmap type, hence the null test. Its message goes
    // straight to ValueField, bypassing the file base's own handling, and the added one counts it
    // as handled here.
    if (bitmapChoice_ && IsNotificationFrom(message, bitmapChoice_) && message.data == MsgPopupChosen) {
        OnBitmapChosen();
        return ValueField::Handle(message) + 1;
    }
    return ShapeFileField::Handle(message);
}

void SourceShapeField::Bind(ParticleSource* source, GeometryCache* cache) {
    source_ = source;
    cache_ = cache;
    Refresh();
}

void SourceShapeField::Refresh() {
    SetEnabled(source_ ? 1 : 0);
    if (source_ == nullptr) return;
    TypeChoice().Select(FindEntryWithValue(TypeChoice(), static_cast<int32_t>(source_->type)));
    // Order matters: the controls are made or deleted first, then given their texts, then placed.
    ShowTypeControls();
    UpdateInfo();
    LayoutNow();
    const int32_t height = ReadsObject(source_->type)               ? kFileLinesHeight
                           : source_->type == SourceType::Bitmap ? kBitmapLinesHeight
                                                                  : kOneLineHeight;
    ApplyFieldHeight(*this, height);
}

void SourceShapeField::ShowTypeControls() {
    const bool object = ReadsObject(source_->type);
    const bool bitmap = source_->type == SourceType::Bitmap;
    // Object types show the button, file name and info; a bitmap shows only the info, as its
    // second choice takes the place of button and name; the other types show none of them.
    ShowFileControls(object, object || bitmap);
    ShowBitmapChoice(bitmap);
}

void SourceShapeField::ShowBitmapChoice(bool shown) {
    if (!shown) {
        DeleteFieldControl(bitmapChoice_);
        return;
    }
    if (bitmapChoice_ == nullptr) bitmapChoice_ = MakeFieldChoice(this);
    // The list is rebuilt on each refresh, so it follows the scene's present images and collects
    // no duplicates.
    bitmapChoice_->ClearItems();
    SceneNameList& images = ImageNames();
    for (int32_t index = 0; index < images.Count(); ++index) bitmapChoice_->AddItem(images.At(index)->name.Text());
    bitmapChoice_->SetEnabled(images.Count() > 0 ? 1 : 0);
    const char* loaded = source_->FileName();
    // The label shows the file the source holds, which need not be among the listed images.
    bitmapChoice_->SetLabel(*loaded ? loaded : kNoBitmap);
}

// The counts are 32-bit; the texts print them as such.
void SourceShapeField::UpdateInfo() {
    const char* name = source_->FileName();
    char info[64] = "n/a";
    // Without a file name the info stays "n/a" whatever the type, so no counts are shown.
    if (*name == '\0') {
        name = "(none)";
    } else if (source_->type == SourceType::ObjectVertices) {
        std::snprintf(info, sizeof info, "Points:%ld", static_cast<long>(source_->PointCount()));
    } else if (source_->type == SourceType::ObjectFaces) {
        std::snprintf(info, sizeof info, "Polygons:%ld", static_cast<long>(source_->PolygonCount()));
    } else if (source_->type == SourceType::Bitmap) {
        // A bitmap of 480 rows and 640 columns reads "Rows:480 Cols:640". Even two 20-character
        // numbers need only 52 bytes with the terminator.
        std::snprintf(info, sizeof info, "Rows:%ld Cols:%ld", static_cast<long>(source_->ImageRows()),
                      static_cast<long>(source_->ImageColumns()));
    }
    SetFileTexts(name, info);
}

void SourceShapeField::Layout(Size size) {
    // With a bitmap choice the three lines each take the full width: type, bitmap, info. The base
    // layout serves the other types.
    if (bitmapChoice_ == nullptr) {
        ShapeFileField::Layout(size);
        return;
    }
    TypeChoice().SetRect(ThirdOf(size, 0));
    bitmapChoice_->SetRect(ThirdOf(size, 1));
    if (InfoText()) InfoText()->SetRect(ThirdOf(size, 2));
}

void SourceShapeField::OnTypeChosen() {
    const std::optional<int32_t> value = ChosenType();
    if (source_ == nullptr || !value) return;
    const auto chosen = static_cast<SourceType>(*value);
    // Stopping here for an unchanged type keeps the file that is already loaded.
    if (chosen == source_->type) return;
    source_->type = chosen;
    if (cache_) static_cast<void>(source_->LoadFile("", *cache_));
    Refresh();
    SendValueChanged(source_);
}

void SourceShapeField::OnBitmapChosen() {
    if (source_ == nullptr || cache_ == nullptr) return;
    const String name = bitmapChoice_->ItemText(bitmapChoice_->Selection());
    const bool loaded = source_->LoadFile(name.Text(), *cache_);
    // A failed load shows in the label, and the sheet is told of the change either way. There is
    // no full Refresh, so the list is not rebuilt while its own message is being handled.
    bitmapChoice_->SetLabel(loaded ? name.Text() : kNoBitmap);
    Repaint(*bitmapChoice_);
    UpdateInfo();
    SendValueChanged(source_);
}

// The request starts from the name the last one left in the pattern.
void SourceShapeField::Browse() {
    if (source_ == nullptr || cache_ == nullptr) return;
    String chosen;
    if (RequestObjectFile(*this, PatternText(), kRequestLength, chosen) != FileRequestOutcome::Chosen) return;
    LoadReported(*cache_, [&] {
        if (!source_->LoadFile(chosen.Text(), *cache_)) return false;
        // Loading a file leaves the type as it is, so the controls and height still fit and only
        // the texts need updating. LoadReported tells the sheet, so nothing is sent here.
        UpdateInfo();
        return true;
    }, source_);
}
