#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/panels/PanelImage.h"

// The panel font: a fixed-width bitmap font read once through FreeType, every glyph of the
// 256 byte values rendered and cached at load, so measuring and drawing never touch the
// font file again. Bytes are Latin-1 characters; control characters have no width.
class PanelFont {
public:
    // The font file: $ZD_PANEL_FONT when set, else the first installed of the known places
    // of the misc-fixed 6x13 font; empty when there is none.
    static std::string Locate();
    // Null, with `error` saying why, when the file is missing or is no bitmap font.
    static std::unique_ptr<PanelFont> Load(const std::string& path, std::string& error);

    // The height of a line of text in pixels.
    int32_t Height() const { return height_; }
    int32_t TextWidth(const char* text) const;
    // Draws `text` with its top-left corner at (x, y), clipped to the image and to `clip`.
    void Draw(PanelImage& image, const char* text, int32_t x, int32_t y, uint32_t colour,
              const PanelRect& clip) const;
    // The same, clipped to the image only.
    void Draw(PanelImage& image, const char* text, int32_t x, int32_t y, uint32_t colour) const {
        Draw(image, text, x, y, colour, {0, 0, image.Width(), image.Height()});
    }

private:
    struct Glyph {
        int32_t advance = 0;
        int32_t left = 0;  // from the pen position to the bitmap's first column
        int32_t top = 0;   // from the top of the line to the bitmap's first row
        int32_t width = 0;
        int32_t rows = 0;
        std::vector<uint8_t> ink;  // width x rows, 1 where the glyph is drawn
    };

    PanelFont() = default;
    static void DrawGlyph(PanelImage& image, const Glyph& glyph, int32_t x, int32_t y, uint32_t colour,
                          const PanelRect& clip);

    int32_t height_ = 0;
    std::array<Glyph, 256> glyphs_;

    friend class PanelFontLoader;
};
