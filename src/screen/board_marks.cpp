/*
 * Paints ownership, bankruptcy and office marks over the board, and the patterns of the colour
 * bands. ReadyBoardMarks first draws the patterns, then saves the plain pixels under each mark in
 * gMarks. RefreshBoardMarks later compares the game state with what gMarks says is shown, and for
 * a changed square DrawMarks puts the saved pixels back and paints the new marks. Refreshing does
 * nothing before the saving has been done, since there would be nothing to restore from.
 */
#include "screen/board_marks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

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

// The defaults mean a square without marks, which is also what ReadyBoardMarks records; the
// defaulted comparison decides whether a square is redrawn.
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
// Indexed by square number; only the entries of ownableSquares are ever filled.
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

// The patterns over the colour bands, on both pages (the board's picture has
// none): each band is found as the group's colour in the cell.
void DrawGroupPatterns() {
    const int page = GetActivePage();
    for (uint8_t s : ownableSquares) {
        const int group = squares[s].group;
        if (group > 7) continue;
        const int colour = groupColors[group];
        const BoardBox c = SquareCell(s);
        SetActivePage(activePage);
        // Starts inside out, so the first matching pixel sets all four edges: for a cell from x 10
        // to 40 the band starts as 41 to 9, and a hit at 12 makes it 12 to 12. If nothing matches
        // it stays reversed and the square is skipped.
        BoardBox band = {c.x2 + 1, c.y2 + 1, c.x1 - 1, c.y1 - 1};
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x)
                if (GetPixel(x, y) == colour) {
                    band.x1 = std::min(band.x1, x), band.x2 = std::max(band.x2, x);
                    band.y1 = std::min(band.y1, y), band.y2 = std::max(band.y2, y);
                }
        if (band.x2 < band.x1) continue;
        const bool across = band.Width() >= band.Height();
        const int thick = across ? band.Height() : band.Width();
        // The ink is gathered from one page before any of it is drawn, then put on both, so the
        // pages match. Pixels of another colour inside the band's box are left alone.
        std::vector<std::pair<int, int>> ink;
        for (int y = band.y1; y <= band.y2; ++y)
            for (int x = band.x1; x <= band.x2; ++x) {
                // Turns x and y into a position along the band's longer side and one across it, so
                // a pattern runs the same way on upright and lying bands.
                const int a = across ? x - band.x1 : y - band.y1, t = across ? y - band.y1 : x - band.x1;
                if (GetPixel(x, y) == colour && GroupPatternInk(group, a, t, thick)) ink.emplace_back(x, y);
            }
        for (int p : {0, 1}) {
            SetActivePage(p);
            for (const auto& [x, y] : ink) PutPixel(x, y, GroupPatternColour(group));
        }
    }
    SetActivePage(page);
}

// Reads the active page, so the caller must select the page first.
ImageBuffer Take(const BoardBox& b) {
    ImageBuffer buf(ImageSize(b.x1, b.y1, b.x2, b.y2));
    GetImage(b.x1, b.y1, b.x2, b.y2, buf);
    return buf;
}

// A tab: the outline on the two sides facing into the cell, the fill, and
// the figure in it.
void DrawTab(int square, const BoardBox& tab, int fill, int ink, int figure) {
    const BoardBox cell = SquareCell(square);
    // The tab sits in a corner of the cell, and the edges it shares with the cell get no outline.
    // A tab at the top left is outlined on its right and bottom, and the fill gives up that column
    // and row.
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
    // An odd spare pixel goes to the left: a figure 2 wide in an inner width of 5 starts at offset
    // 2.
    DrawSmallNumber(inner.x1 + (inner.Width() - w + 1) / 2, inner.y1, figure, ink);
}

// All three patches go back before anything is painted, so restoring one cannot wipe a new mark
// where they overlap. The tab comes after the line and covers it. The caller selects the page and
// records what is shown.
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

// An owner outside 1 to 6 gives neither tab nor line, so bankruptcy on such a square causes no
// redraw. Offices are held to 0 to 5, a single figure.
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

bool GroupPatternInk(int group, int along, int across, int thick) {
    const int mid = thick / 2;
    switch (group) {
        case 1: return along % 3 == 1;                      // ticks
        case 2: return across == mid;                       // a line along
        case 3: return (along + across) % 2 == 0;           // checks
        case 4: return (along + across) % 4 == 0;           // a slant
        case 5: return along % 3 == 1 && across == mid;     // dots
        case 6: return along % 6 >= 3;                      // blocks
        // 64 is a multiple of 4, so adding it does not shift the slant: along 1, across 5 gives
        // 60, which is ink.
        case 7: return (along - across + 64) % 4 == 0;      // the other slant
        default: return false;                              // plain
    }
}

int GroupPatternColour(int group) {
    const int colour = groupColors[std::clamp(group, 0, 7)];
    // Both tests together choose the ink: colours 9 and 12 upwards get 0, the others 15, so colour
    // 4 gets 15.
    return colour == 9 || colour >= 12 ? 0 : 15;
}

void DrawGroupSwatch(int group, int x, int y, int w, int h) {
    if (group < 0 || group > 7) return;
    SetFillStyle(SolidFill, groupColors[group]);
    Bar(x, y, x + w - 1, y + h - 1);
    for (int t = 0; t < h; ++t)
        for (int a = 0; a < w; ++a)
            if (GroupPatternInk(group, a, t, h)) PutPixel(x + a, y + t, GroupPatternColour(group));
}

// The first row's length stands for the whole figure, so the rows of a figure must be equally
// long.
int SmallFigureWidth(int digit) { return static_cast<int>(std::strlen(kFigures[std::clamp(digit, 0, 9)][0])); }

bool SmallFigureInk(int digit, int x, int y) {
    const int d = std::clamp(digit, 0, 9);
    if (x < 0 || x >= SmallFigureWidth(d) || y < 0 || y >= 5) return false;
    return kFigures[d][y][x] == '0';
}

// A negative n is drawn as 0. For 12 the figures are 2 and 3 wide with a column between, so 6 is
// returned; the gap after the last figure is taken off.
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
    // Must come before the copies are taken, or putting a plain patch back would erase the pattern
    // under it.
    if (ModernView()) DrawGroupPatterns();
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
    // Page, colour and fill are put back at the end, so a caller in the middle of drawing is not
    // disturbed.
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
    // The marks were painted over any token or die standing there, so the pieces are drawn again
    // once, after the last square.
    if (changed) RedrawPiecesOnShownPage();
    SetColor(colour);
    SetFillStyle(SolidFill, fill);
    SetActivePage(page);
}
