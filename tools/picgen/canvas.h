// A picture being drawn: one colour number (0..15) per pixel, plus the
// helpers that turn a rectangle of it into the game's ImageBlock bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board_layout.h"

constexpr uint8_t kClear = 0xFF;  // transparent, only in art and sprites

struct Canvas {
    int w = 0, h = 0;
    std::vector<uint8_t> px;

    Canvas() = default;
    Canvas(int width, int height, uint8_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t Get(int x, int y) const { return Inside(x, y) ? px[size_t(y) * w + x] : kClear; }
    void Set(int x, int y, uint8_t c) {
        if (Inside(x, y) && c != kClear) px[size_t(y) * w + x] = c;
    }
    void Fill(const layout::Rect& r, uint8_t c);
    void Frame(const layout::Rect& r, uint8_t c);
    void HLine(int x1, int x2, int y, uint8_t c) { Fill({x1, y, x2, y}, c); }
    void VLine(int x, int y1, int y2, uint8_t c) { Fill({x, y1, x, y2}, c); }
    // Draws src with its top-left at (x, y); transparent pixels leave this one.
    void Blit(const Canvas& src, int x, int y);
    // The same, every opaque pixel of src in one colour.
    void BlitColour(const Canvas& src, int x, int y, uint8_t c);
    Canvas Crop(const layout::Rect& r) const;
};

// The ImageBlock of a whole canvas (screen/image_block.h). Transparent pixels
// are written as 0.
std::vector<uint8_t> EncodeBlock(const Canvas& c);

// A record file: each block zero-filled to the record size. Throws when a
// block does not fit its record.
void WriteRecordFile(const std::string& path, std::size_t recordSize,
                     const std::vector<std::vector<uint8_t>>& blocks);

// For the preview: a canvas as a palette PNG.
void WritePng(const std::string& path, const Canvas& c);

struct PicgenError {
    std::string what;
};
