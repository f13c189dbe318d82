/*
 * Passes the requested size on as the hot area and leaves the control's own drawing step empty.
 */
#include "host/panels/AreaPanelControl.h"

namespace {

constexpr ControlInsets kAreaInsets{6, 6, 6, 6};

}  // namespace

AreaPanelControl::AreaPanelControl(NativePanel& panel, std::string label, int32_t width, int32_t height)
    : PanelControl(panel, std::move(label), kAreaInsets) {
    SetHotSize(width, height);
}

void AreaPanelControl::DrawNative(PanelImage&) {}
