#pragma once

#include "host/panels/PanelControl.h"

// "AreaControl": a plain drawing area with nothing of the host's own in it; drawing it
// only runs its draw callback, in which the plug-in paints with the drawing functions.
class AreaPanelControl : public PanelControl {
public:
    AreaPanelControl(NativePanel& panel, std::string label, int32_t width, int32_t height);

protected:
    void DrawNative(PanelImage& canvas) override;
};
