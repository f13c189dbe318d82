#include "host/panels/GLPanelControl.h"

#include "host/panels/GLOffscreen.h"
#include "host/panels/NativePanel.h"
#include "host/panels/PanelDrawing.h"
#include "platform/PanelInput.h"

namespace {

// The frame around the drawing area: wider at the left, where a label would go.
constexpr ControlInsets kGLInsets{12, 5, 10, 5};
// Larger areas are not rendered: the buffer would take more memory than a screen's worth.
constexpr int32_t kMaxRenderSide = 4096;

}  // namespace

GLPanelControl::GLPanelControl(NativePanel& panel, std::string label, int32_t width, int32_t height)
    : PanelControl(panel, std::move(label), kGLInsets) {
    SetHotSize(width, height);
}

GLPanelControl::~GLPanelControl() {
    if (GLOffscreen* gl = Panel().GL()) gl->Release(buffer_.data());
}

void GLPanelControl::OnPanelPress(const PanelEvent& press) {
    if (press.buttons & kMousePrimary) Render(RenderCall::Event, ControlDrawMode::Normal);
}

void GLPanelControl::DrawNative(PanelImage& canvas) {
    PanelRect hot = Hot();
    DrawBorder(canvas, 1, {hot.x - 1, hot.y - 1, hot.width + 2, hot.height + 2});
}

void GLPanelControl::RunDrawCallback(ControlDrawMode mode) { Render(RenderCall::Draw, mode); }

void GLPanelControl::Render(RenderCall call, ControlDrawMode mode) {
    GLOffscreen* gl = Panel().GL();
    PanelRect hot = Hot();
    if (gl == nullptr || rendering_ || hot.IsEmpty() || hot.width > kMaxRenderSide || hot.height > kMaxRenderSide)
        return;
    size_t bytes = static_cast<size_t>(hot.width) * static_cast<size_t>(hot.height) * 4;
    if (buffer_.size() != bytes) {
        gl->Release(buffer_.data());
        buffer_.assign(bytes, 0);
    }
    if (!gl->Bind(buffer_, hot.width, hot.height)) return;
    rendering_ = true;
    if (call == RenderCall::Draw) CallDrawCallback(mode);
    else CallEventCallback();
    rendering_ = false;
    // The callback may have closed the panel; then there is nowhere to put the picture.
    PanelImage* canvas = Panel().Canvas();
    if (canvas == nullptr) return;
    gl->Finish();
    canvas->CopyBottomUpRgba(buffer_, hot.width, hot.height, hot.x, hot.y);
    Panel().MarkDrawn();
}
