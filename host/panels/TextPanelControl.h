#pragma once

#include "host/panels/PanelControl.h"

// "TextControl": static lines of text. Its text value is the lines joined by line ends;
// setting it replaces what the control shows. The lines are copied at creation, so the
// caller's list may go away at once. A line wider than the panel leaves room for is
// wrapped at its blanks (inside a word when the word alone is too wide), and the control is
// made high enough for every wrapped line.
class TextPanelControl : public PanelControl {
public:
    TextPanelControl(NativePanel& panel, std::string label, const char* const* lines);

protected:
    void DrawNative(PanelImage& canvas) override;
};
