#include "host/panels/TextPanelControl.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/panels/NativePanel.h"
#include "host/panels/PanelFont.h"
#include "host/panels/PanelPalette.h"

namespace {

constexpr ControlInsets kTextInsets{6, 6, 6, 6};
constexpr int32_t kPadding = 2;  // between the hot area's edge and the text
constexpr int32_t kMaxLines = 256;

// The longest start of `line` no wider than `limit`: up to the last blank whose words before
// it fit, or as many characters as fit when no blank does, but never nothing. The blank
// itself needs no room, so wrapping a wrapped line at its own width changes nothing.
size_t FittingLength(const PanelFont& font, std::string_view line, int32_t limit) {
    size_t fits = 0;
    size_t lastBlank = 0;
    for (int32_t width = 0; fits < line.size(); ++fits) {
        if (line[fits] == ' ') lastBlank = fits;
        const char glyph[2] = {line[fits], 0};
        width += font.TextWidth(glyph);
        if (width > limit) break;
    }
    if (fits == line.size()) return fits;
    if (lastBlank > 0) return lastBlank;
    return std::max<size_t>(fits, 1);
}

// Each line end of `text` starts a line; a line too wide goes on in the next ones, and the
// blank it was broken at is dropped.
std::vector<std::string> WrapLines(const PanelFont& font, const std::string& text, int32_t limit) {
    std::vector<std::string> wrapped;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view rest(text.data() + start, end - start);
        do {
            const size_t length = FittingLength(font, rest, limit);
            wrapped.emplace_back(rest.substr(0, length));
            rest.remove_prefix(length);
            if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        } while (!rest.empty());
        start = end + 1;
    }
    return wrapped;
}

}  // namespace

TextPanelControl::TextPanelControl(NativePanel& panel, std::string label, const char* const* lines)
    : PanelControl(panel, std::move(label), kTextInsets) {
    std::string text;
    for (int32_t count = 0; lines && lines[count] && count < kMaxLines; ++count) {
        if (count > 0) text += '\n';
        text += lines[count];
    }
    // Made at the panel's left edge, so the panel's width less the margins is the room.
    const int32_t room = panel.Width() - kTextInsets.left - kTextInsets.right - 2 * kPadding;
    const std::vector<std::string> wrapped = WrapLines(panel.Font(), text, room);
    int32_t widest = 0;
    for (const std::string& line : wrapped) widest = std::max(widest, panel.Font().TextWidth(line.c_str()));
    SetText(std::move(text));
    SetHotSize(widest + 2 * kPadding, static_cast<int32_t>(wrapped.size()) * panel.Font().Height() + 2 * kPadding);
}

void TextPanelControl::DrawNative(PanelImage& canvas) {
    const PanelFont& font = Panel().Font();
    PanelRect hot = Hot();
    canvas.Fill(hot, PaletteColour(kPaletteBackground));
    int32_t y = hot.y + kPadding;
    // Wrapped to the hot area as it is now, each line clipped to it.
    for (const std::string& line : WrapLines(font, Text(), hot.width - 2 * kPadding)) {
        if (y >= hot.y + hot.height) break;
        font.Draw(canvas, line.c_str(), hot.x + kPadding, y, PaletteColour(kPaletteText), hot);
        y += font.Height();
    }
}
