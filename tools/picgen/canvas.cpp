/*
 * Draws on pictures held as one colour byte per pixel, cuts pieces out of them and turns them into
 * files. Drawing is clipped to the canvas, so a shape may hang over an edge. EncodeBlock and
 * WritePng swap kClear for 0 in a copy, which leaves the caller's canvas as it was, and the file
 * writers throw PicgenError on failure.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdio>

#include "platform/png_write.h"
#include "screen/image_block.h"

// Stores c as it is, even kClear, which Set would skip.
void Canvas::Fill(const layout::Rect& r, uint8_t c) {
    for (int y = std::max(r.y1, 0); y <= std::min(r.y2, h - 1); ++y)
        for (int x = std::max(r.x1, 0); x <= std::min(r.x2, w - 1); ++x) px[size_t(y) * w + x] = c;
}

void Canvas::Frame(const layout::Rect& r, uint8_t c) {
    HLine(r.x1, r.x2, r.y1, c);
    HLine(r.x1, r.x2, r.y2, c);
    VLine(r.x1, r.y1, r.y2, c);
    VLine(r.x2, r.y1, r.y2, c);
}

void Canvas::Blit(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx) Set(x + sx, y + sy, src.Get(sx, sy));
}

void Canvas::BlitColour(const Canvas& src, int x, int y, uint8_t c) {
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx)
            if (src.Get(sx, sy) != kClear) Set(x + sx, y + sy, c);
}

// Writes px directly because Set would drop kClear: transparent pixels stay so, and parts of r
// beyond this canvas come out as kClear.
Canvas Canvas::Crop(const layout::Rect& r) const {
    Canvas out(r.w(), r.h(), 0);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.px[size_t(y) * out.w + x] = Get(r.x1 + x, r.y1 + y);
    return out;
}

std::vector<uint8_t> EncodeBlock(const Canvas& c) {
    BlockPicture picture{c.w, c.h, c.px};
    for (uint8_t& p : picture.colours)
        if (p == kClear) p = 0;
    return ::EncodeBlock(picture);
}

void WriteRecordFile(const std::string& path, std::size_t recordSize,
                     const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> data;
    data.reserve(recordSize * blocks.size());
    for (const auto& b : blocks) {
        // Must precede the padding, where the unsigned recordSize - b.size() would wrap. The file
        // is not yet open, so an old one survives.
        if (b.size() > recordSize)
            throw PicgenError{path + ": a picture of " + std::to_string(b.size()) + " bytes in a record of " +
                              std::to_string(recordSize)};
        data.insert(data.end(), b.begin(), b.end());
        data.insert(data.end(), recordSize - b.size(), 0);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw PicgenError{"cannot write " + path};
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands first so that it runs even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) throw PicgenError{"cannot write " + path};
}

void WritePng(const std::string& path, const Canvas& c) {
    std::vector<uint8_t> px(c.px);
    for (auto& p : px)
        if (p == kClear) p = 0;
    if (!WritePalettePng(path, px.data(), c.w, c.h)) throw PicgenError{"cannot write " + path};
}
