#include "screen/board_marks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "screen/board_view.h"
#include "screen/graph.h"
#include "screen/overlays.h"
#include "screen/pictures.h"
#include "screen/sprites.h"
#include "screen/token_places.h"
#include "state/game_state.h"

namespace {

// The figures of data/art/board_font.txt, a row a string.
constexpr const char* kFigures[10][5] = {
    {"000", "0.0", "0.0", "0.0", "000"}, {".0", "00", ".0", ".0", ".0"},  {"00.", "..0", ".0.", "0..", "000"},
    {"00.", "..0", ".0.", "..0", "00."}, {"0.0", "0.0", "000", "..0", "..0"}, {"000", "0..", "00.", "..0", "00."},
    {".00", "0..", "000", "0.0", "000"}, {"000", "..0", ".0.", ".0.", ".0."}, {"000", "0.0", "000", "0.0", "000"},
    {"000", "0.0", "000", "..0", "00."},
};

// The office tab: the red and yellow of an office's floor.
constexpr int kOfficeFill = 4, kOfficeInk = 14;
// The line through a bankrupt business's name.
constexpr int kStrike = 4;

struct Shown {
    int owner = 0;
    bool bankrupt = false;
    int offices = 0;
    bool operator==(const Shown&) const = default;
};

// What each business's marks show now, and the plain board under them.
struct Marks {
    Shown shown;
    ImageBuffer ownerPlain, officePlain, strikePlain;
};
std::array<Marks, kSquareCount + 1> gMarks;
bool gReady = false;

// The row the line through a bankrupt name takes: the middle of the cell
// less its band, across the cell less the band.
BoardBox StrikeRow(int square) {
    const BoardBox c = SquareCell(square);
    switch (BoardSide(square)) {
        case 0: return {c.x1, c.y1 + 13, c.x2, c.y1 + 13};
        case 1: return {c.x1, c.y1 + 13, c.x2 - 4, c.y1 + 13};
        case 2: return {c.x1, c.y1 + 10, c.x2, c.y1 + 10};
        default: return {c.x1 + 4, c.y1 + 13, c.x2, c.y1 + 13};
    }
}

ImageBuffer Take(const BoardBox& b) {
    ImageBuffer buf(ImageSize(b.x1, b.y1, b.x2, b.y2));
    GetImage(b.x1, b.y1, b.x2, b.y2, buf);
    return buf;
}

// A tab: the outline on the two sides facing into the cell, the fill, and
// the figure in it.
void DrawTab(int square, const BoardBox& tab, int fill, int ink, int figure) {
    const BoardBox cell = SquareCell(square);
    const bool left = tab.x1 == cell.x1, top = tab.y1 == cell.y1;
    const int outlineX = left ? tab.x2 : tab.x1, outlineY = top ? tab.y2 : tab.y1;
    SetFillStyle(SolidFill, 0);
    Bar(outlineX, tab.y1, outlineX, tab.y2);
    Bar(tab.x1, outlineY, tab.x2, outlineY);
    const BoardBox inner = {left ? tab.x1 : tab.x1 + 1, top ? tab.y1 : tab.y1 + 1, left ? tab.x2 - 1 : tab.x2,
                            top ? tab.y2 - 1 : tab.y2};
    SetFillStyle(SolidFill, fill);
    Bar(inner.x1, inner.y1, inner.x2, inner.y2);
    const int w = SmallFigureWidth(figure);
    DrawSmallNumber(inner.x1 + (inner.Width() - w + 1) / 2, inner.y1, figure, ink);
}

void DrawMarks(int square, const Shown& want) {
    Marks& m = gMarks[square];
    const BoardBox owner = OwnerTab(square), office = OfficeTab(square), strike = StrikeRow(square);
    PutImage(owner.x1, owner.y1, m.ownerPlain, COPY_PUT);
    PutImage(office.x1, office.y1, m.officePlain, COPY_PUT);
    PutImage(strike.x1, strike.y1, m.strikePlain, COPY_PUT);
    if (want.owner != 0) {
        if (want.bankrupt) {
            SetFillStyle(SolidFill, kStrike);
            Bar(strike.x1, strike.y1, strike.x2, strike.y2);
        }
        DrawTab(square, owner, OwnerColour(want.owner), 0, want.owner);
    }
    if (want.offices > 0) DrawTab(square, office, kOfficeFill, kOfficeInk, want.offices);
}

Shown WhatToShow(int square) {
    const Square& sq = squares[square];
    Shown want;
    if (sq.owner >= 1 && sq.owner <= 6) {
        want.owner = sq.owner;
        want.bankrupt = sq.bankrupt;
    }
    want.offices = std::clamp<int>(sq.offices, 0, 5);
    return want;
}

}  // namespace

int SmallFigureWidth(int digit) { return static_cast<int>(std::strlen(kFigures[std::clamp(digit, 0, 9)][0])); }

bool SmallFigureInk(int digit, int x, int y) {
    const int d = std::clamp(digit, 0, 9);
    if (x < 0 || x >= SmallFigureWidth(d) || y < 0 || y >= 5) return false;
    return kFigures[d][y][x] == '0';
}

int DrawSmallNumber(int x, int y, int n, int colour) {
    const std::string figures = std::to_string(std::max(n, 0));
    int at = x;
    for (char c : figures) {
        const int d = c - '0';
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < SmallFigureWidth(d); ++gx)
                if (SmallFigureInk(d, gx, gy)) PutPixel(at + gx, y + gy, colour);
        at += SmallFigureWidth(d) + 1;
    }
    return at - x - 1;
}

void ResetBoardMarks() {
    for (Marks& m : gMarks) m = Marks{};
    gReady = false;
}

void ReadyBoardMarks() {
    const int page = GetActivePage();
    SetActivePage(activePage);
    for (uint8_t s : ownableSquares) {
        Marks& m = gMarks[s];
        m.shown = {};
        m.ownerPlain = Take(OwnerTab(s));
        m.officePlain = Take(OfficeTab(s));
        m.strikePlain = Take(StrikeRow(s));
    }
    SetActivePage(page);
    gReady = true;
}

void RefreshBoardMarks() {
    if (!ModernView() || !gReady) return;
    const int page = GetActivePage();
    const int colour = GetColor(), fill = GetFillColor();
    bool changed = false;
    for (uint8_t s : ownableSquares) {
        const Shown want = WhatToShow(s);
        if (want == gMarks[s].shown) continue;
        for (int p : {0, 1}) {
            SetActivePage(p);
            DrawMarks(s, want);
        }
        gMarks[s].shown = want;
        changed = true;
    }
    if (changed) RedrawPiecesOnShownPage();
    SetColor(colour);
    SetFillStyle(SolidFill, fill);
    SetActivePage(page);
}
