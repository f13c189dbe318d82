#pragma once

#include "host/panels/PanelControl.h"

// "ButtonControl": a push button showing its label. A primary press holds it down; its
// event callback runs when the button is released over it. A ghosted button takes no press.
class ButtonPanelControl : public PanelControl {
public:
    ButtonPanelControl(NativePanel& panel, std::string label);

    bool TakesPress(const PanelEvent& press) override;
    void OnCapturedMove(const PanelEvent& move) override;
    void OnCapturedRelease(const PanelEvent& release) override;

protected:
    void DrawNative(PanelImage& canvas) override;

private:
    // Shows the held state at once, without calling back into the plug-in.
    void ShowHeld(bool held);

    bool held_ = false;
};
