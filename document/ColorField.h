#pragma once

#include <cstdint>

#include "document/ValueField.h"

class ColorRampView;
class Envelope;
class LabelButton;

// The editor of a colour: an "Edit Color" button in the right half and, left of it, either
// a swatch of one packed colour (single mode) or a strip of a colour envelope with its
// transparency envelope (envelope mode). The button asks the sheet to open the colour page
// (MsgOpenEditorPage with 2 and the field); the page writes the colour.
class ColorField : public ValueField {
public:
    explicit ColorField(Control* sheet);

    int32_t Handle(const Message& message) override;
    void Refresh() override;
    void Draw() override;

    // Single mode: red in the low byte, the fourth byte a transparency (0 opaque). Null
    // unbinds.
    void BindColour(uint32_t* colour);
    // Envelope mode: a three-channel colour envelope and a one-channel transparency
    // envelope, both in 0 .. 255.
    void BindEnvelopes(Envelope* colour, Envelope* transparency);

    bool IsSingleMode() const { return single_; }
    uint32_t* BoundColour() const { return colour_; }
    Envelope* ColourEnvelope() const { return colourEnvelope_; }
    Envelope* TransparencyEnvelope() const { return transparencyEnvelope_; }
    LabelButton& Button() const { return *button_; }
    ColorRampView* Strip() const { return strip_; }

private:
    void Layout(Size size);
    // The area left of the button.
    Rect SwatchArea() const;
    void DrawSwatch();
    void UpdateStripRange();

    LabelButton* button_;            // a child: the control tree owns it
    ColorRampView* strip_ = nullptr;  // a child, envelope mode only
    uint32_t* colour_ = nullptr;
    Envelope* colourEnvelope_ = nullptr;
    Envelope* transparencyEnvelope_ = nullptr;
    bool single_ = true;
};

// One channel of the swatch: the colour's channel over the checker grey (63 or 189) as far
// as the transparency t says (0 pure, 255 only the grey).
uint8_t SwatchChannel(uint8_t channel, uint8_t transparency, uint8_t grey);
