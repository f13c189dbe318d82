/*
 * Turns a bitmap font file into 256 cached glyphs and draws text from them. Locate picks a path,
 * and Load passes it to a PanelFontLoader, which opens the face, renders each printable code and
 * closes FreeType again when Load returns. TextWidth and Draw then index the cache by byte value,
 * so they need neither FreeType nor the file.
 */
#include "host/panels/PanelFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>

#include "host/panels/PanelImage.h"

namespace {

// Where Debian's xfonts-base puts the misc-fixed 6x13 font (Unicode, then Latin-1 cut).
constexpr const char* kKnownFontFiles[] = {
    "/usr/share/fonts/X11/misc/6x13.pcf.gz",
    "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz",
};

// Codes below this are not rendered and keep the default glyph, with no advance and no ink.
constexpr uint32_t kFirstPrintable = 32;

}  // namespace

// Reads the face and renders the glyphs; the FreeType handles live only while it loads.
class PanelFontLoader {
public:
    // The face goes first, because closing the library also frees its faces. After a failed Open,
    // a handle that was not obtained is still null and is skipped.
    ~PanelFontLoader() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }

    bool Open(const std::string& path, std::string& error) {
        if (FT_Init_FreeType(&library_) != 0) return Fail("FreeType could not start", error);
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0)
            return Fail("the panel font '" + path + "' cannot be read", error);
        // A purely scalable font has no fixed sizes and is refused here; otherwise the first size
        // in the file is used.
        if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0) != 0)
            return Fail("the panel font '" + path + "' is no bitmap font", error);
        return true;
    }

    void Fill(PanelFont& font) {
        // FreeType gives these metrics in 1/64 pixel, so the shift yields whole pixels: 832
        // becomes 13.
        font.height_ = static_cast<int32_t>(face_->size->metrics.height >> 6);
        int32_t ascent = static_cast<int32_t>(face_->size->metrics.ascender >> 6);
        for (uint32_t code = kFirstPrintable; code < font.glyphs_.size(); ++code)
            font.glyphs_[code] = Render(code, ascent);
    }

private:
    static bool Fail(const std::string& message, std::string& error) {
        error = message;
        return false;
    }

    PanelFont::Glyph Render(uint32_t code, int32_t ascent) {
        PanelFont::Glyph glyph;
        // A code that fails to load gives an empty glyph, which takes no width and draws nothing.
        if (FT_Load_Char(face_, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.advance = static_cast<int32_t>(slot->advance.x >> 6);
        glyph.left = slot->bitmap_left;
        // FreeType measures bitmap_top upwards from the baseline, while text here is placed by the
        // top of its line. With an ascent of 11 and a bitmap_top of 9, the glyph starts 2 rows
        // down.
        glyph.top = ascent - slot->bitmap_top;
        glyph.width = static_cast<int32_t>(bitmap.width);
        glyph.rows = static_cast<int32_t>(bitmap.rows);
        // The ink is copied out because the next FT_Load_Char reuses the slot and its bitmap.
        glyph.ink.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows));
        for (int32_t row = 0; row < glyph.rows; ++row)
            for (int32_t column = 0; column < glyph.width; ++column)
                glyph.ink[static_cast<size_t>(row * glyph.width + column)] = Ink(bitmap, row, column);
        return glyph;
    }

    static uint8_t Ink(const FT_Bitmap& bitmap, int32_t row, int32_t column) {
        const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        // Mono rows hold eight pixels a byte, leftmost in the highest bit: column 10 is byte 1
        // shifted right by 5.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (line[column / 8] >> (7 - column % 8)) & 1;
        return line[column] >= 128 ? 1 : 0;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

std::string PanelFont::Locate() {
    // A variable set to an empty string counts as unset. A chosen path is not checked here, so a
    // wrong one makes Load fail instead of falling back to the known places.
    if (const char* chosen = std::getenv("ZD_PANEL_FONT"); chosen && *chosen) return chosen;
    std::error_code error;
    for (const char* path : kKnownFontFiles)
        if (std::filesystem::is_regular_file(path, error)) return path;
    return {};
}

std::unique_ptr<PanelFont> PanelFont::Load(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no panel font: install the Debian package xfonts-base or name a bitmap font in ZD_PANEL_FONT";
        return nullptr;
    }
    PanelFontLoader loader;
    if (!loader.Open(path, error)) return nullptr;
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<PanelFont> font(new PanelFont);
    loader.Fill(*font);
    return font;
}

int32_t PanelFont::TextWidth(const char* text) const {
    if (text == nullptr) return 0;
    int32_t width = 0;
    // The bytes are read as unsigned, since a Latin-1 byte such as 0xE9 could be negative as a
    // plain char and index before the array.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) width += glyphs_[*c].advance;
    return width;
}

void PanelFont::Draw(PanelImage& image, const char* text, int32_t x, int32_t y, uint32_t colour,
                     const PanelRect& clip) const {
    if (text == nullptr) return;
    // Far outside the image nothing can show, and the glyph arithmetic must not overflow.
    if (y >= image.Height() || int64_t{y} + height_ <= 0) return;
    // The pen is 64 bits wide so that a long text cannot overflow it.
    int64_t pen = x;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c && pen < image.Width(); ++c) {
        const Glyph& glyph = glyphs_[*c];
        // Glyphs wholly left of the image only move the pen. With an advance of 6 and a width of
        // 5, a pen at -11 is skipped and one at -10 is drawn.
        if (pen + glyph.advance + glyph.width > 0) DrawGlyph(image, glyph, static_cast<int32_t>(pen), y, colour, clip);
        pen += glyph.advance;
    }
}

void PanelFont::DrawGlyph(PanelImage& image, const Glyph& glyph, int32_t x, int32_t y, uint32_t colour,
                          const PanelRect& clip) {
    const uint8_t* ink = glyph.ink.data();
    for (int32_t row = 0; row < glyph.rows; ++row) {
        for (int32_t column = 0; column < glyph.width; ++column, ++ink) {
            int32_t px = x + glyph.left + column;
            int32_t py = y + glyph.top + row;
            // Only the clip rectangle is tested here; Put drops what lies outside the image.
            if (*ink && clip.Contains(px, py)) image.Put(px, py, colour);
        }
    }
}
