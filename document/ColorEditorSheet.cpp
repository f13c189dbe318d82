/*
 * Switches one page between a packed colour and a pair of envelopes. Each Edit call deletes the
 * other mode's editor, binds the data and backs it up. Edits go straight into the bound data, so
 * OK only renews or drops the backups, while Cancel writes them back.
 */
#include "document/ColorEditorSheet.h"

namespace {

constexpr double kChannelMaximum = 255.0;

// Each part is widened to unsigned before its shift, so an alpha of 128 or more does not reach a
// sign bit. Red 255, green 128, blue 0 and alpha 255 give 0xFF0080FF.
uint32_t PackColour(const ColorPicker& picker) {
    return static_cast<uint32_t>(picker.Red()) | static_cast<uint32_t>(picker.Green()) << 8 |
           static_cast<uint32_t>(picker.Blue()) << 16 | static_cast<uint32_t>(picker.Alpha()) << 24;
}

}  // namespace

ColorEditorSheet::ColorEditorSheet(Control* parent) : EditorPage(parent) {}

int32_t ColorEditorSheet::Handle(const Message& message) {
    const int32_t count = EditorPage::Handle(message);
    // The picker is null while envelopes are edited, so only the base's count is returned then.
    if (picker_ == nullptr || !IsNotificationFrom(message, picker_) || message.data != MsgColorChanged) return count;
    OnColorChanged();
    return count + 1;
}

Control* ColorEditorSheet::PageEditor() const {
    if (envelopeEditor_) return envelopeEditor_;
    return picker_;
}

// A new editor takes the page's size at once.
void ColorEditorSheet::FitEditor() { Layout({Width(), Height()}); }

void ColorEditorSheet::EditColor(uint32_t* colour) {
    // The pointer is cleared before DropEnvelopes, which would otherwise call into the deleted
    // editor.
    delete envelopeEditor_;
    envelopeEditor_ = nullptr;
    DropEnvelopes();
    if (picker_ == nullptr) {
        picker_ = new ColorPicker(this, AlphaField::Present);
        FitEditor();
    }
    colour_ = colour;
    // The backup also feeds the picker: 0x80FF0000 shows as colour 0x00FF0000 with alpha 128, and
    // null shows as 0.
    colourBackupValue_ = colour ? *colour : 0;
    picker_->SetColor(colourBackupValue_ & 0x00FFFFFFu);
    picker_->SetAlpha(static_cast<int32_t>(colourBackupValue_ >> 24));
}

void ColorEditorSheet::EditColorEnvelopes(Envelope* alpha, Envelope* colour) {
    delete picker_;
    picker_ = nullptr;
    colour_ = nullptr;
    if (envelopeEditor_ == nullptr) {
        envelopeEditor_ = new ColorEnvelopeEditor(this);
        FitEditor();
    }
    alphaEnvelope_ = alpha;
    colourEnvelope_ = colour;
    for (Envelope* envelope : {alpha, colour}) {
        if (envelope == nullptr) continue;
        // The range is set before the backups are copied below, so it belongs to the state that
        // Cancel returns to.
        envelope->minimum = 0.0;
        envelope->maximum = kChannelMaximum;
    }
    alphaBackup_ = alpha ? std::make_unique<Envelope>(*alpha) : nullptr;
    colourBackup_ = colour ? std::make_unique<Envelope>(*colour) : nullptr;
    envelopeEditor_->SetColorEnvelope(colour);
    envelopeEditor_->SetAlphaEnvelope(alpha);
}

void ColorEditorSheet::OnColorChanged() {
    if (picker_ && colour_) *colour_ = PackColour(*picker_);
}

// The colour envelope's own address: the item sheets know a colour envelope row by it.
void ColorEditorSheet::OnOK() {
    // The accepted colour becomes the backup, so a later Cancel keeps it.
    if (colour_) colourBackupValue_ = *colour_;
    alphaBackup_.reset();
    colourBackup_.reset();
    if (ParentControl() == nullptr) return;
    if (colour_) ReportAndClose(colour_);
    else if (colourEnvelope_) ReportAndClose(colourEnvelope_);
    else PostClose(Owner());
}

// Each backup is put back once: a second Cancel finds none.
void ColorEditorSheet::OnCancel() {
    if (envelopeEditor_) {
        // The editor lets go of the keys that the backups replace.
        envelopeEditor_->SetColorEnvelope(nullptr);
        envelopeEditor_->SetAlphaEnvelope(nullptr);
        if (colourBackup_ && colourEnvelope_) colourEnvelope_->Assign(*colourBackup_);
        if (alphaBackup_ && alphaEnvelope_) alphaEnvelope_->Assign(*alphaBackup_);
        alphaBackup_.reset();
        colourBackup_.reset();
    } else if (colour_) {
        *colour_ = colourBackupValue_;
    }
    PostClose(ParentControl());
}

// The editors stay; without a bound colour, OnColorChanged ignores the picker.
void ColorEditorSheet::Unbind() {
    colour_ = nullptr;
    DropEnvelopes();
}

void ColorEditorSheet::DropEnvelopes() {
    alphaEnvelope_ = nullptr;
    colourEnvelope_ = nullptr;
    alphaBackup_.reset();
    colourBackup_.reset();
    if (envelopeEditor_) {
        envelopeEditor_->SetColorEnvelope(nullptr);
        envelopeEditor_->SetAlphaEnvelope(nullptr);
    }
}
