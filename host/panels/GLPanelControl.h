#pragma once

#include <cstdint>
#include <vector>

#include "host/panels/PanelControl.h"

// "OpenGLControl": an OpenGL drawing area inside a sunken frame. Its draw callback, and its
// event callback on a primary press, run with the process's context rendering into the
// control's own buffer at the hot area's size; what they drew is then put into the panel.
class GLPanelControl : public PanelControl {
public:
    GLPanelControl(NativePanel& panel, std::string label, int32_t width, int32_t height);
    ~GLPanelControl() override;

    void OnPanelPress(const PanelEvent& press) override;

protected:
    void DrawNative(PanelImage& canvas) override;
    void RunDrawCallback(ControlDrawMode mode) override;

private:
    enum class RenderCall { Draw, Event };
    void Render(RenderCall call, ControlDrawMode mode);

    std::vector<uint8_t> buffer_;  // RGBA, bottom row first
    bool rendering_ = false;       // a render asked for from inside a render is dropped
};
