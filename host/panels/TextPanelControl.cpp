#include "host/panels/TextPanelControl.h"

#include <algorithm>

#include "host/panels/NativePanel.h"
#include "host/panels/PanelFont.h"
#include "host/panels/PanelPalette.h"

namespace {

constexpr ControlInsets kTextInsets{6, 6, 6, 6};
constexpr int32_t kPadding = 2;  // between the hot area's edge and the text
constexpr int32_t kMaxLines = 256;

}  // namespace

TextPanelControl::TextPanelControl(NativePanel& panel, std::string label, const char* const* lines)
    : PanelControl(panel, std::move(label), kTextInsets) {
    std::string text;
    int32_t count = 0;
    int32_t widest = 0;
    for (; lines && lines[count] && count < kMaxLines; ++count) {
        if (count > 0) text += '\n';
        text += lines[count];
        widest = std::max(widest, panel.Font().TextWidth(lines[count]));
    }
    SetText(std::move(text));
    SetHotSize(widest + 2 * kPadding, std::max(count, 1) * panel.Font().Height() + 2 * kPadding);
}

void TextPanelControl::DrawNative(PanelImage& canvas) {
    const PanelFont& font = Panel().Font();
    PanelRect hot = Hot();
    canvas.Fill(hot, PaletteColour(kPaletteBackground));
    int32_t y = hot.y + kPadding;
    size_t start = 0;
    // One line per line end, each clipped to the hot area.
    while (start <= Text().size() && y < hot.y + hot.height) {
        size_t end = std::min(Text().find('\n', start), Text().size());
        std::string line = Text().substr(start, end - start);
        font.Draw(canvas, line.c_str(), hot.x + kPadding, y, PaletteColour(kPaletteText), hot);
        y += font.Height();
        start = end + 1;
    }
}
