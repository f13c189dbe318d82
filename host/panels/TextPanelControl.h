#pragma once

#include "host/panels/PanelControl.h"

// "TextControl": static lines of text. Its text value is the lines joined by line ends;
// setting it replaces what the control shows. The lines are copied at creation, so the
// caller's list may go away at once.
class TextPanelControl : public PanelControl {
public:
    TextPanelControl(NativePanel& panel, std::string label, const char* const* lines);

protected:
    void DrawNative(PanelImage& canvas) override;
};
