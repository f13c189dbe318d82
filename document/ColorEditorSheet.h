#pragma once

#include <cstdint>
#include <memory>

#include "document/ColorEnvelopeEditor.h"
#include "document/EditorPage.h"
#include "engine/Envelope.h"
#include "ui/ColorPicker.h"

// The "Single Color Editor Sheet" and "Color Envelope Editor Sheet" pages: a colour picker
// with alpha on one packed colour (red in the low byte, the fourth byte as "A"), or the
// colour envelope editor on a colour envelope and its alpha envelope; backups of what was
// bound. At most one of the two editors exists. What the page edits is not owned.
class ColorEditorSheet : public EditorPage {
public:
    explicit ColorEditorSheet(Control* parent);

    // The picker's changes.
    int32_t Handle(const Message& message) override;
    // Edits the packed colour in the picker.
    virtual void EditColor(uint32_t* colour);
    // Edits both envelopes, ranged 0 to 255 from now on, in the colour envelope editor.
    virtual void EditColorEnvelopes(Envelope* alpha, Envelope* colour);
    // The sheet hears the colour's address, or the colour envelope's.
    void OnOK() override;
    void OnCancel() override;
    virtual void OnColorChanged();
    void Unbind() override;

    ColorPicker* Picker() const { return picker_; }
    ColorEnvelopeEditor* EnvelopeEditor() const { return envelopeEditor_; }
    uint32_t* BoundColour() const { return colour_; }
    Envelope* ColourEnvelope() const { return colourEnvelope_; }
    Envelope* AlphaEnvelope() const { return alphaEnvelope_; }

protected:
    Control* PageEditor() const override;

private:
    void FitEditor();
    void DropEnvelopes();

    Envelope* alphaEnvelope_ = nullptr;
    Envelope* colourEnvelope_ = nullptr;
    std::unique_ptr<Envelope> alphaBackup_;
    std::unique_ptr<Envelope> colourBackup_;
    uint32_t* colour_ = nullptr;
    uint32_t colourBackupValue_ = 0;
    // Children while they exist: the control tree owns them.
    ColorEnvelopeEditor* envelopeEditor_ = nullptr;
    ColorPicker* picker_ = nullptr;
};
