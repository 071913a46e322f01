// The moving pieces: 19 sprite slots (9 and 10 the dice, 11..18 the tokens),
// office markers and the side panel's name labels.
#pragma once

#include <array>
#include <cstdint>

#include "screen/pictures.h"

constexpr int kSpriteCount = 19;
constexpr int kDie1 = 9;
constexpr int kDie2 = 10;

extern std::array<int16_t, kSpriteCount> spriteX;
extern std::array<int16_t, kSpriteCount> spriteY;
extern std::array<int16_t, kSpriteCount> targetX;
extern std::array<int16_t, kSpriteCount> targetY;
extern std::array<uint16_t, kSpriteCount> spriteIcon;
extern std::array<ImageBuffer, kSpriteCount> spriteSave;

// Time of one step of the dice fall, so that the fall is seen.
constexpr int kDiceStepMs = 45;

void InitSprites();
// Sends the token in slot icon to the place of its square; the next
// RedrawTokens moves it there.
void SetTokenTarget(int icon, int square);
void RedrawTokens();
void AnimateDice();
// The dice tumble down the DICE column and come to rest showing die1 and die2
// (1..6). Where each stops and the faces it tumbles through are drawn from the
// tumble's own numbers (TumbleRandom), never from the game's.
void ShowDiceThrow(int die1, int die2);
void DrawOffices(int square);
void DrawPlayerLabel(int player);
// Takes a leaving player's label off the panel, on both pages: the next flip
// would bring it back otherwise. Call it while he still has his token.
void ClearPlayerLabel(int player);
void DrawPlayerLabels();
// The corner of a square's office marker; false for a square without one.
bool OfficeMarkerCorner(int square, int& x, int& y);

// The modern view (screen/board_view.h). RedrawTokens draws tokens that
// share a square side by side, small, and walks each token square by square
// along the way the rules sent it (a hop a frame, the pace's share of 70 ms;
// at the fastest pace it jumps), told by the game events: a move from one
// square to another, the way to court, a pay check (a move past START went
// forward only with one). DrawOffices leaves the offices to the board's marks
// (screen/board_marks.h), the labels carry each player's cash, and a player
// who left keeps his label, greyed.
void NoteTokenMove(int player, int from, int to);
void NoteTokenToCourt(int player, int from);
void NotePayCheck(int player);
// Draws every piece again where it stands on the shown page, over marks
// drawn under it.
void RedrawPiecesOnShownPage();
// Nothing walked, shared or remembered (a new board).
void ForgetModernPieces();

// No pieces anywhere and nothing saved under them (ResetScreen).
void ResetSprites();
