/*
 * Turns pixels back into text by packing each 8 x 8 cell into a 64-bit key and looking that key up
 * in a table built from the font. CellKey makes the key, with a caller-supplied test deciding
 * which pixels are ink, and Read strings the cells together. FindText slides over the page and
 * calls Read only where the first cell already fits.
 */
#include "support/glyph_reader.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/platform.h"
#include "screen/font8x8.h"
#include "screen/graph.h"

namespace {

// A cell as 64 bits: row r in bits 8r..8r+7, bit 7 of each row the leftmost.
uint64_t GlyphKey(const uint8_t rows[8]) {
    uint64_t key = 0;
    for (int r = 0; r < 8; ++r) key |= static_cast<uint64_t>(rows[r]) << (8 * r);
    return key;
}

const std::unordered_map<uint64_t, char>& Glyphs() {
    static const std::unordered_map<uint64_t, char> table = [] {
        std::unordered_map<uint64_t, char> t;
        // Later codes first so that a shared shape (the blank) reads as the
        // lowest printable code, the space.
        for (int c = 255; c >= 0; --c) t[GlyphKey(kFont8x8[c])] = static_cast<char>(c);
        // Key 0 is the cell without ink, not character code 0.
        t[0] = ' ';
        return t;
    }();
    return table;
}

template <typename Ink>
uint64_t CellKey(const uint8_t* page, int x, int y, Ink ink) {
    uint8_t rows[8] = {};
    for (int r = 0; r < 8; ++r) {
        int py = y + r;
        if (py < 0 || py >= kScreenHeight) continue;
        for (int c = 0; c < 8; ++c) {
            int px = x + c;
            if (px < 0 || px >= kScreenWidth) continue;
            // Column 0 sets bit 7, the same bit order as the font rows, so both give equal keys.
            if (ink(page[py * kScreenWidth + px])) rows[r] |= static_cast<uint8_t>(0x80 >> c);
        }
    }
    return GlyphKey(rows);
}

template <typename Ink>
std::string Read(int page, int x, int y, int chars, Ink ink) {
    const uint8_t* pixels = PagePixels(page);
    std::string out;
    for (int i = 0; i < chars; ++i) {
        auto it = Glyphs().find(CellKey(pixels, x + 8 * i, y, ink));
        out += it == Glyphs().end() ? '?' : it->second;
    }
    return out;
}

}  // namespace

std::string ReadText(int page, int x, int y, int chars, int colour) {
    return Read(page, x, y, chars, [colour](uint8_t p) { return p == colour; });
}

std::string ReadTextOn(int page, int x, int y, int chars, int background) {
    return Read(page, x, y, chars, [background](uint8_t p) { return p != background; });
}

std::optional<std::pair<int, int>> FindText(int page, const std::string& text, int colour) {
    if (text.empty()) return std::nullopt;
    const uint8_t* pixels = PagePixels(page);
    auto ink = [colour](uint8_t p) { return p == colour; };
    // The first glyph's key filters the positions cheaply before a full read.
    auto first = Glyphs().end();
    // Searches the table backwards, from character to key. A code whose shape also belongs to a
    // lower code is not in it, so text starting with "\xFF" is never found.
    for (auto it = Glyphs().begin(); it != Glyphs().end(); ++it)
        if (it->second == text[0]) first = it;
    if (first == Glyphs().end()) return std::nullopt;
    const uint64_t want = first->first;
    // Only the first cell must lie wholly on the page. Later cells may run past the right edge,
    // where they read as blanks.
    for (int y = 0; y + 8 <= kScreenHeight; ++y)
        for (int x = 0; x + 8 <= kScreenWidth; ++x) {
            if (CellKey(pixels, x, y, ink) != want) continue;
            if (Read(page, x, y, static_cast<int>(text.size()), ink) == text) return std::pair{x, y};
        }
    return std::nullopt;
}
