// Where the modern view draws on a square: its cell on the board, the two
// tabs in the corners of its outer edge (the owner's and the offices'), and
// the places of the tokens that stand on it. All follow from the square's
// token spot in the board file (tokenX, tokenY), as the office marker does,
// and keep clear of one another: a tab is never under a token's picture.
#pragma once

#include <vector>

struct BoardBox {
    int x1, y1, x2, y2;  // both corners included
    int Width() const { return x2 - x1 + 1; }
    int Height() const { return y2 - y1 + 1; }
};

// The side of the board a square lies on: 0 the bottom row (2..11), 1 the
// left column (13..22), 2 the top row (24..33), 3 the right column (35..44);
// -1 for the four corners.
int BoardSide(int square);
// The square's cell, its grid lines left out.
BoardBox SquareCell(int square);
// The tabs, 7 x 6 with their outline on the two sides that face into the
// cell: the owner's in a corner of the outer edge (the grid lines are its
// other two sides), the offices' beside it along that edge; none for a corner.
BoardBox OwnerTab(int square);
BoardBox OfficeTab(int square);

// A token picture: the whole one (22 x 17) or the small one (11 x 9), whose
// top-left corner is (x, y).
constexpr int kTokenPictureW = 22, kTokenPictureH = 17;
constexpr int kSmallTokenW = 11, kSmallTokenH = 9;
struct TokenPlace {
    int x, y;
    bool small;
};
// Where count tokens standing on the square go, in the order they are
// given: one alone whole, two whole at either end of the square (the second
// over the first a little), three or more small, side by side in up to two
// rows.
std::vector<TokenPlace> TokenPlaces(int square, int count);
