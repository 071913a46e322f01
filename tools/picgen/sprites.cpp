// Dice, tokens and office markers: pictures with a shape, drawn by the game
// over the board through their masks.
#include "picgen.h"

namespace {

constexpr int kDieW = 28, kDieH = 22;

Canvas Centred(const Canvas& pic, int w, int h) {
    Canvas c(w, h, kClear);
    c.Blit(pic, (w - pic.w) / 2, (h - pic.h) / 2);
    return c;
}

}  // namespace

std::vector<Canvas> MakeSprites(const ArtBook& art) {
    std::vector<Canvas> out;
    for (int face = 1; face <= 6; ++face) out.push_back(Centred(art.Get("die " + std::to_string(face)), kDieW, kDieH));
    for (const char* f : {"tumble a", "tumble b", "tumble c", "tumble d"}) out.push_back(Centred(art.Get(f), kDieW, kDieH));

    Canvas pair(layout::kSpriteW, layout::kSpriteH, kClear);
    pair.Blit(art.Get("die 5"), 22, 0);
    pair.Blit(art.Get("die 6"), 0, 4);
    out.push_back(pair);

    for (const char* name : {"jet airliner", "radio tower", "zoo gorilla", "bank tower", "hotel", "grocery bag",
                             "cruise ship", "cellular phone"}) {
        const Canvas& pic = art.Get(std::string("token ") + name);
        if (pic.w > layout::kTokenPicture.w() || pic.h > layout::kTokenPicture.h())
            throw PicgenError{std::string("token ") + name + " is larger than its place"};
        Canvas c(layout::kSpriteW, layout::kSpriteH, kClear);
        c.Blit(pic, layout::kTokenPicture.x1 + (layout::kTokenPicture.w() - pic.w) / 2,
               layout::kTokenPicture.y2 + 1 - pic.h);
        out.push_back(c);
    }
    return out;
}

void CoverTumbleFrame(std::vector<Canvas>& sprites, const Canvas& board) {
    // The pair waiting for the first roll stands on die 1's tumbling frame
    // (picture 9, same corner), so its shape covers that frame wholly: where
    // only the frame has pixels it takes the colour of the board there.
    Canvas& pair = sprites[10];
    const Canvas& frame9 = sprites[9];
    for (int y = 0; y < frame9.h; ++y)
        for (int x = 0; x < frame9.w; ++x)
            if (frame9.Get(x, y) != kClear && pair.Get(x, y) == kClear)
                pair.Set(x, y, board.Get(layout::kDiceX[0] + x, layout::kDiceStartY + y));
}

std::vector<Canvas> MakeMarkers(const ArtBook& art) {
    const Canvas& floor = art.Get("office floor");
    if (floor.w != layout::kMarkerW || floor.h != layout::kFloorH)
        throw PicgenError{"the office floor must be " + std::to_string(layout::kMarkerW) + " x " +
                          std::to_string(layout::kFloorH)};
    std::vector<Canvas> out;
    out.emplace_back(layout::kMarkerW, layout::kMarkerH, kCellColour);
    for (int k = 1; k <= 5; ++k) {
        Canvas m(layout::kMarkerW, layout::kMarkerH, kClear);
        for (int f = 0; f < k; ++f) m.Blit(floor, 0, layout::kMarkerH - layout::kFloorH - f * (layout::kFloorH + 1));
        out.push_back(m);
    }
    return out;
}
