// The modern view's marks on the board (screen/board_view.h): on every owned
// business its owner's tab (the colour and number the table overlay gives
// him), a line through the name of one in bankruptcy, and its offices as a
// figure in a tab of their own. They are drawn on both pages, under the
// tokens, whenever what they show changed.
#pragma once

// Takes the plain board under every mark, for putting it back when a mark
// goes; the board must be on the hidden page without pieces on it (the
// start-up calls it once the board is drawn). Nothing is drawn until then.
void ReadyBoardMarks();
// Draws the marks of every business whose owner, bankruptcy or offices
// changed since they were drawn; the tokens and dice on the shown page stay
// on top. Nothing in the classic view.
void RefreshBoardMarks();

// Each colour group's pattern, so that colour is never its only sign: over
// the group's band on the board and in the lists' swatch (modern view). For
// group 0..7, whether (along, across) of a band `thick` pixels across is
// ink; the ink is black on the light colours and white on the dark ones.
bool GroupPatternInk(int group, int along, int across, int thick);
int GroupPatternColour(int group);
// A swatch of the group's colour and pattern, w x h, at (x, y) of the active page.
void DrawGroupSwatch(int group, int x, int y, int w, int h);

// The little board font's figures (3 x 5, "1" 2 wide), as the board's names
// are set: the width of figure d, and whether (x, y) of it is ink.
int SmallFigureWidth(int digit);
bool SmallFigureInk(int digit, int x, int y);
// Draws the figures of n in colour at (x, y) of the active page, a column
// apart; returns the width drawn.
int DrawSmallNumber(int x, int y, int n, int colour);

// No marks drawn and none to draw until the next ReadyBoardMarks (ResetScreen).
void ResetBoardMarks();
