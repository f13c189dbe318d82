/*
 * Compiles one OpenGL display list for each digit and publishes the base they are numbered from.
 * That base is the only state: non-zero means built, so a repeated build or delete does nothing,
 * and deleting sets it to 0 so that the next build starts afresh.
 */
#include "shell/DigitGlyphs.h"

#include <GL/gl.h>

#include <array>
#include <cstddef>

#include "view3d/ViewGlobals.h"

namespace {

constexpr int32_t kGlyphWidth = 8;
constexpr int32_t kGlyphHeight = 7;
constexpr float kOriginX = -2.0f;
constexpr float kOriginY = 3.0f;
constexpr float kAdvance = 6.0f;

// One byte a row, bottom row first; bit 7 is the leftmost pixel.
using GlyphRows = std::array<GLubyte, kGlyphHeight>;
constexpr std::array<GlyphRows, 10> kDigits = {{
    {0x70, 0x88, 0x88, 0x88, 0x88, 0x88, 0x70},
    {0xF8, 0x20, 0x20, 0x20, 0x20, 0x20, 0x60},
    {0xF8, 0x80, 0x40, 0x20, 0x10, 0x88, 0x70},
    {0x70, 0x88, 0x08, 0x30, 0x08, 0x88, 0x70},
    {0x38, 0x10, 0xF8, 0x90, 0x50, 0x30, 0x10},
    {0x70, 0x88, 0x08, 0x70, 0x40, 0x40, 0x78},
    {0x70, 0x88, 0x88, 0xF0, 0x80, 0x40, 0x38},
    {0x20, 0x20, 0x10, 0x10, 0x08, 0x88, 0xF8},
    {0x70, 0x88, 0x88, 0x70, 0x88, 0x88, 0x70},
    {0xE0, 0x10, 0x08, 0x78, 0x88, 0x88, 0x70},
}};

// The rows are single bytes; OpenGL's default alignment of 4 would read past each one.
void CompileDigits(GLuint base) {
    // Takes effect at once and is not stored in a list: glBitmap unpacks its rows while the list
    // is compiled, so drawing needs no alignment set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t digit = 0; digit < kDigits.size(); ++digit) {
        // '0' is 48, so the digit 9 gets base + 57, the last of the 58 reserved names.
        glNewList(base + '0' + static_cast<GLuint>(digit), GL_COMPILE);
        glBitmap(kGlyphWidth, kGlyphHeight, kOriginX, kOriginY, kAdvance, 0.0f, kDigits[digit].data());
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace

void BuildDigitGlyphs() {
    if (DigitListBase() != 0) return;
    const GLuint base = glGenLists(kDigitListNames);
    // glGenLists returns 0 on failure; the base stays 0 and a later call tries again.
    if (base == 0) return;
    CompileDigits(base);
    SetDigitListBase(base);
}

void DeleteDigitGlyphs() {
    if (DigitListBase() == 0) return;
    glDeleteLists(DigitListBase(), kDigitListNames);
    SetDigitListBase(0);
}
