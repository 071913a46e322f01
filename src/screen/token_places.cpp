#include "screen/token_places.h"

#include <algorithm>

#include "state/game_state.h"

namespace {

// The cell's top-left corner less the token spot, and its size, by side
// (bottom, left, top, right); the corners on their own below.
constexpr int kCellDX[4] = {10, 1, 10, 13};
constexpr int kCellDY[4] = {5, 3, 1, 3};
constexpr int kCellW[4] = {37, 48, 37, 47};
constexpr int kCellH[4] = {24, 28, 24, 28};

constexpr int kTabW = 7, kTabH = 6;

// Cell-relative boxes.
BoardBox Inside(const BoardBox& cell, int x1, int y1, int x2, int y2) {
    return {cell.x1 + x1, cell.y1 + y1, cell.x1 + x2, cell.y1 + y2};
}

BoardBox Corner(const BoardBox& cell, bool right, bool bottom) {
    const int x = right ? cell.Width() - kTabW : 0;
    const int y = bottom ? cell.Height() - kTabH : 0;
    return Inside(cell, x, y, x + kTabW - 1, y + kTabH - 1);
}

// Where tokens may stand when they share the square: the cell less its tabs.
BoardBox Room(int square) {
    const BoardBox c = SquareCell(square);
    switch (BoardSide(square)) {
        case 0: return Inside(c, 0, 0, c.Width() - 1, c.Height() - kTabH - 1);
        case 1: return Inside(c, kTabW, 0, c.Width() - 5, c.Height() - 1);
        case 2: return Inside(c, 0, kTabH, c.Width() - 1, c.Height() - 1);
        case 3: return Inside(c, 4, 0, c.Width() - kTabW - 1, c.Height() - 1);
        default: return c;
    }
}

// A token alone: clear of the tabs, beside the band on the side columns, and
// where the game has always put it on the corners.
TokenPlace Alone(int square) {
    const BoardBox c = SquareCell(square);
    switch (BoardSide(square)) {
        case 0: return {c.x1 + 8, c.y1, false};
        case 1: return {c.x1 + 22, c.y1 + 5, false};
        case 2: return {c.x1 + 8, c.y1 + 7, false};
        case 3: return {c.x1 + 10, c.y1 + 5, false};
        default: return {c.x1 + 24, c.y1 + 4, false};
    }
}

}  // namespace

int BoardSide(int square) {
    if (square >= 2 && square <= 11) return 0;
    if (square >= 13 && square <= 22) return 1;
    if (square >= 24 && square <= 33) return 2;
    if (square >= 35 && square <= 44) return 3;
    return -1;
}

BoardBox SquareCell(int square) {
    const Square& sq = squares[std::clamp(square, 1, kSquareCount)];
    const int side = BoardSide(square);
    if (side < 0) {
        // The corners: the two on the left are a pixel wider, as their column is.
        const int w = square == kCourtSquare || square == kBankSquare ? 48 : 47;
        return {sq.tokenX - 1, sq.tokenY + 1, sq.tokenX - 2 + w, sq.tokenY + 24};
    }
    const int x = sq.tokenX + kCellDX[side], y = sq.tokenY + kCellDY[side];
    return {x, y, x + kCellW[side] - 1, y + kCellH[side] - 1};
}

BoardBox OwnerTab(int square) {
    const BoardBox c = SquareCell(square);
    switch (BoardSide(square)) {
        case 0: return Corner(c, true, true);
        case 1: return Corner(c, false, false);
        case 2: return Corner(c, true, false);
        case 3: return Corner(c, true, false);
        default: return {0, 0, -1, -1};
    }
}

BoardBox OfficeTab(int square) {
    BoardBox b = OwnerTab(square);
    if (b.x2 < b.x1) return b;
    // Beside the owner's along the edge, so that the two of a square are
    // read together and never next to a neighbour's.
    if (BoardSide(square) == 0 || BoardSide(square) == 2) {
        b.x1 -= kTabW;
        b.x2 -= kTabW;
    } else {
        b.y1 += kTabH;
        b.y2 += kTabH;
    }
    return b;
}

std::vector<TokenPlace> TokenPlaces(int square, int count) {
    std::vector<TokenPlace> places;
    if (count <= 0) return places;
    if (count == 1) return {Alone(square)};
    const BoardBox room = Room(square);
    // Two stand whole at either end of the room, overlapping a little.
    if (count == 2)
        return {{room.x1, room.y1, false},
                {room.x2 - kTokenPictureW + 1, room.y2 - kTokenPictureH + 1, false}};
    // Up to three a row, the first row the fuller; as much room between
    // them as there is, up to two pixels.
    const int rows = count <= 3 ? 1 : 2;
    const int firstRow = rows == 1 ? count : (count + 1) / 2;
    const int gapY = rows == 1 ? 0 : std::clamp(room.Height() - 2 * kSmallTokenH, 0, 2);
    const int height = rows * kSmallTokenH + (rows - 1) * gapY;
    int y = room.y1 + (room.Height() - height) / 2;
    int placed = 0;
    for (int r = 0; r < rows; ++r) {
        const int inRow = r == 0 ? firstRow : count - firstRow;
        const int gapX = std::clamp((room.Width() - 3 * kSmallTokenW) / 2, 0, 2);
        const int width = inRow * kSmallTokenW + (inRow - 1) * gapX;
        int x = room.x1 + (room.Width() - width) / 2;
        for (int k = 0; k < inRow && placed < count; ++k, ++placed) {
            places.push_back({x, y, true});
            x += kSmallTokenW + gapX;
        }
        y += kSmallTokenH + gapY;
    }
    return places;
}
