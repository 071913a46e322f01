// Where everything stands on the board picture: the 12 x 12 ring of cells, the
// token spot and the office marker of each square, the dice column and the
// token panel. The picture generator draws from it and the data tests check
// squares.dat against it, so the two can never drift apart.
#pragma once

namespace layout {

struct Rect {
    int x1, y1, x2, y2;  // both corners included
    constexpr int w() const { return x2 - x1 + 1; }
    constexpr int h() const { return y2 - y1 + 1; }
    constexpr bool Contains(const Rect& r) const {
        return r.x1 >= x1 && r.y1 >= y1 && r.x2 <= x2 && r.y2 <= y2;
    }
};

// Grid lines, one pixel wide. The side columns are wide and the top and bottom
// rows low, because the card area (65, 50)-(272, 314) must fit in the centre.
constexpr int kGridX[13] = {0, 49, 87, 125, 163, 201, 239, 277, 315, 353, 391, 429, 477};
constexpr int kGridY[13] = {0, 25, 54, 83, 112, 141, 170, 199, 228, 257, 286, 315, 340};

constexpr Rect kCentre = {kGridX[1] + 1, kGridY[1] + 1, kGridX[11] - 1, kGridY[11] - 1};
constexpr Rect kCardArea = {65, 50, 272, 314};
static_assert(kCentre.Contains(kCardArea), "a square picture must not hide the squares");

// Token pictures sit in the right part of their 46 x 22 sprite so that the
// marker, which every side places left of it, stays clear of the token.
constexpr int kSpriteW = 46, kSpriteH = 22;
constexpr Rect kTokenPicture = {23, 5, 44, 21};
// An office marker is a little tower, one floor per office, built upwards.
constexpr int kMarkerW = 5, kMarkerH = 19;
constexpr int kFloorH = 3;  // each floor 3 rows, one row apart

// Sides in the order of the game's side table: 0 bottom row (2..11), 1 left
// column (13..22), 2 top row (24..33), 3 right column (35..44); corners -1.
constexpr int Side(int square) {
    if (square >= 2 && square <= 11) return 0;
    if (square >= 13 && square <= 22) return 1;
    if (square >= 24 && square <= 33) return 2;
    if (square >= 35 && square <= 44) return 3;
    return -1;
}

constexpr int Column(int square) {
    if (square == 1) return 11;
    if (square <= 11) return 12 - square;
    if (square <= 23) return 0;
    if (square <= 33) return square - 23;
    return 11;
}
constexpr int Row(int square) {
    if (square <= 12) return 11;
    if (square <= 22) return 23 - square;
    if (square <= 34) return 0;
    return square - 34;
}

// The inside of a square's cell, grid lines excluded.
constexpr Rect Cell(int square) {
    int c = Column(square), r = Row(square);
    return {kGridX[c] + 1, kGridY[r] + 1, kGridX[c + 1] - 1, kGridY[r + 1] - 1};
}

// The strip in the group colour, along the edge that faces the centre.
constexpr Rect Band(int square) {
    Rect c = Cell(square);
    switch (Side(square)) {
        case 0: return {c.x1, c.y1, c.x2, c.y1 + 3};
        case 1: return {c.x2 - 3, c.y1, c.x2, c.y2};
        case 2: return {c.x1, c.y2 - 3, c.x2, c.y2};
        case 3: return {c.x1, c.y1, c.x1 + 3, c.y2};
        default: return {0, 0, -1, -1};
    }
}

// The offset the game adds to tokenX, tokenY for the marker of each side.
constexpr int kMarkerDX[4] = {10, 2, 10, 18};
constexpr int kMarkerDY[4] = {9, 8, 1, 8};

// Where the marker tower stands (plain cell colour when there are no offices).
constexpr Rect Marker(int square) {
    Rect c = Cell(square);
    int x = 0, y = 0;
    switch (Side(square)) {
        case 0: x = c.x1; y = c.y1 + 4; break;
        case 1: x = c.x1 + 1; y = c.y1 + 5; break;
        case 2: x = c.x1; y = c.y1; break;
        case 3: x = c.x1 + 5; y = c.y1 + 5; break;
        default: return {0, 0, -1, -1};
    }
    return {x, y, x + kMarkerW - 1, y + kMarkerH - 1};
}

struct Point {
    int x, y;
};

// Top-left corner of the token sprite on a square: derived from the marker
// so that the game's fixed offsets land on it.
constexpr Point TokenSpot(int square) {
    int side = Side(square);
    if (side < 0) {
        Rect c = Cell(square);
        return {c.x1 + 1, c.y1 - 1};
    }
    Rect m = Marker(square);
    return {m.x1 - kMarkerDX[side], m.y1 - kMarkerDY[side]};
}

// The token picture as it is seen on a square.
constexpr Rect TokenOnSquare(int square) {
    Point p = TokenSpot(square);
    return {p.x + kTokenPicture.x1, p.y + kTokenPicture.y1, p.x + kTokenPicture.x2,
            p.y + kTokenPicture.y2};
}

// The room for the square's name: the cell less band, marker and margins.
constexpr Rect NameArea(int square, bool hasMarker) {
    Rect c = Cell(square);
    switch (Side(square)) {
        case 0: return {c.x1 + (hasMarker ? 6 : 1), c.y1 + 5, c.x2 - 1, c.y2};
        case 1: return {c.x1 + (hasMarker ? 7 : 1), c.y1, c.x2 - 5, c.y2};
        case 2: return {c.x1 + (hasMarker ? 6 : 1), c.y1, c.x2 - 1, c.y2 - 4};
        case 3: return {c.x1 + (hasMarker ? 11 : 5), c.y1, c.x2 - 1, c.y2};
        default: return c;
    }
}

// The screen outside the ring.
constexpr int kDiceX[2] = {480, 510};
constexpr int kDiceStartY = 1;
constexpr Rect kDiceTray = {478, 148, 553, 213};  // where the dice come to rest
constexpr int kPanelX = 554;
constexpr int kPanelTokenX = 570;
constexpr int PanelTokenY(int k) { return 1 + 42 * k; }   // k = 0..7
constexpr int PanelLabelY(int k) { return 25 + 42 * k; }
constexpr int kPromptTop = 341;

}  // namespace layout
