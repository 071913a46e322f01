/*
 * Draws text onto a canvas in two ways: small text from glyph pictures in the art book, each as
 * wide as its picture, and big text from the 8x8 bitmap font, stretched by whole factors. The
 * width functions use the same spacing as the drawing, so a caller can place text first.
 */
#include <algorithm>

#include "base/code_page.h"
#include "picgen.h"
#include "screen/font8x8.h"

namespace {

const Canvas& Glyph(const ArtBook& art, char ch) {
    // The art names a glyph by its letter in UTF-8; the text is in the font's characters.
    std::string key = ch == ' ' ? "space" : Utf8FromCodePage(std::string(1, ch));
    if (!art.Has("font " + key)) throw PicgenError{"the board font has no '" + key + "'"};
    return art.Get("font " + key);
}

}  // namespace

int SmallTextWidth(const ArtBook& art, const std::string& text) {
    int w = 0;
    // The one-pixel gap stands only between glyphs: widths 5, 3 and 5 give 5 + 4 + 6 = 15.
    for (size_t i = 0; i < text.size(); ++i) w += Glyph(art, text[i]).w + (i ? 1 : 0);
    return w;
}

void SmallText(Canvas& c, const ArtBook& art, int x, int y, const std::string& text, uint8_t colour) {
    for (char ch : text) {
        const Canvas& g = Glyph(art, ch);
        // An accented capital is taller: its accent stands above the line.
        const int top = y - std::max(0, g.h - kSmallGlyphHeight);
        // Value 0 in a glyph is ink; other values leave the canvas as it was.
        for (int gy = 0; gy < g.h; ++gy)
            for (int gx = 0; gx < g.w; ++gx)
                if (g.Get(gx, gy) == 0) c.Set(x + gx, top + gy, colour);
        x += g.w + 1;
    }
}

int BigTextWidth(const std::string& text, int scaleX) { return int(text.size()) * 8 * scaleX; }

void BigText(Canvas& c, int x, int y, const std::string& text, uint8_t colour, int scaleX, int scaleY) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Without the cast, a character above 127 could index before the table where char is
        // signed.
        const uint8_t* glyph = kFont8x8[uint8_t(text[i])];
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx)
                if (glyph[gy] & (0x80 >> gx))
                    c.Fill({x + (int(i) * 8 + gx) * scaleX, y + gy * scaleY, x + (int(i) * 8 + gx + 1) * scaleX - 1,
                            y + (gy + 1) * scaleY - 1},
                           colour);
    }
}

void BigTextCentred(Canvas& c, int x1, int x2, int y, const std::string& text, uint8_t colour, int scaleX,
                    int scaleY) {
    int w = BigTextWidth(text, scaleX);
    // Both x1 and x2 belong to the span: 0 to 99 with a width of 40 starts at 30.
    BigText(c, x1 + (x2 - x1 + 1 - w) / 2, y, text, colour, scaleX, scaleY);
}
