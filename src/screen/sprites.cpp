// The moving pieces. Tokens and dice at rest are drawn on the hidden page and
// shown with a flip; then they are erased from their old places on the other
// page. So the hidden page never carries a piece on the board, and the shown
// page carries each at (spriteX, spriteY).
#include "screen/sprites.h"

#include <algorithm>

#include "platform/platform.h"
#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/random.h"
#include "screen/transcript.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/instruments.h"

std::array<int16_t, kSpriteCount> spriteX, spriteY, targetX, targetY;
std::array<uint16_t, kSpriteCount> spriteIcon;
std::array<ImageBuffer, kSpriteCount> spriteSave;

namespace {

constexpr int kFirstMoving = kDie1;   // slots 9..18 move
constexpr int kFirstToken = 11;
constexpr int kSpriteW = 46, kSpriteH = 22;
// Beyond the right edge: a sprite there is neither drawn nor erased.
constexpr int kOffScreenX = 700;

// A save area that was never filled erases nothing (the first roll of a run).
std::array<bool, kSpriteCount> saveFilled{};

void EnsureSave(int slot) {
    const std::size_t size = ImageSize(0, 0, kSpriteW - 1, kSpriteH - 1);
    if (spriteSave[slot].size() < size) spriteSave[slot].assign(size, 0);
}

void SaveUnder(int slot, int x, int y) {
    EnsureSave(slot);
    // A sprite standing partly past the right edge keeps only the part on the
    // screen: a save area crossing the edge could never be put back, and a
    // picture narrower than the area would stay behind. A sprite wholly off
    // the screen (a parked token) is neither drawn nor erased.
    int width = kSpriteW;
    if (x < kScreenWidth && x + kSpriteW > kScreenWidth) width = kScreenWidth - x;
    GetImage(x, y, x + width - 1, y + kSpriteH - 1, spriteSave[slot]);
    saveFilled[slot] = true;
}

void RestoreUnder(int slot, int x, int y) {
    if (saveFilled[slot]) PutImage(x, y, spriteSave[slot], COPY_PUT);
}

void DrawSprite(int picture, int x, int y) {
    if (picture < 0 || picture >= kIconCount) return;
    DrawMasked(x, y, iconImages[picture], iconMasks[picture]);
}

int PanelY(int slot) { return 1 + 42 * (slot - kFirstToken); }

// The side panel's cyan: a label not on turn, and a cleared one.
constexpr int kPanelColour = 3;

// The token of a player still on the panel, or 0.
int LabelledIcon(int player) {
    if (player < 1 || player > 6) return 0;
    const int icon = players[player].icon;
    return icon >= kFirstToken && icon < kSpriteCount ? icon : 0;
}

// A name label stands in its token's row of the panel, 10 characters wide.
int LabelTop(int icon) { return 25 + 42 * (icon - kFirstToken); }

void FillLabel(int icon, int colour) {
    const int y = LabelTop(icon);
    SetFillStyle(SolidFill, colour);
    Bar(554, y, 554 + 10 * TextWidth("T"), y + TextHeight("T"));
}

void DrawOfficeMarker(int x, int y, int offices) {
    const int k = std::clamp(offices, 0, 5);
    PutImage(x, y, officeImages[0], COPY_PUT);
    PutImage(x, y, officeMasks[k], AND_PUT);
    PutImage(x, y, officeImages[k], OR_PUT);
}

}  // namespace

void ResetSprites() {
    spriteX.fill(0);
    spriteY.fill(0);
    targetX.fill(0);
    targetY.fill(0);
    spriteIcon.fill(0);
    for (ImageBuffer& save : spriteSave) ImageBuffer().swap(save);
    saveFilled.fill(false);
}

void InitSprites() {
    SetActivePage(activePage);
    saveFilled.fill(false);
    for (int i = 0; i < kSpriteCount; ++i) spriteIcon[i] = static_cast<uint16_t>(i);
    for (int i = 0; i < kFirstToken; ++i) {
        spriteX[i] = targetX[i] = 480;
        spriteY[i] = targetY[i] = 1;
    }
    // The dice stay out of sight until the first throw: a loaded game moves
    // its tokens before anyone throws, and would show them on the column's top
    // edge with faces nobody threw.
    for (int die : {kDie1, kDie2}) spriteX[die] = targetX[die] = kOffScreenX;
    for (int i = kFirstToken; i < kSpriteCount; ++i) {
        const int y = PanelY(i);
        spriteX[i] = targetX[i] = 570;
        spriteY[i] = targetY[i] = static_cast<int16_t>(y);
        DrawSprite(i, 570, y);
        // The panel with the token in it: moving off leaves the legend intact.
        SaveUnder(i, 570, y);
    }
    FlipPages();
    for (int i = kFirstToken; i < kSpriteCount; ++i) DrawSprite(i, 570, PanelY(i));
}

void SetTokenTarget(int icon, int square) {
    targetX[icon] = squares[square].tokenX;
    targetY[icon] = squares[square].tokenY;
}

void RedrawTokens() {
    SetActivePage(activePage);
    for (int i = kFirstMoving; i < kSpriteCount; ++i) SaveUnder(i, spriteX[i], spriteY[i]);
    for (int i = kFirstMoving; i < kSpriteCount; ++i) DrawSprite(spriteIcon[i], targetX[i], targetY[i]);
    FlipPages();
    for (int i = kFirstMoving; i < kSpriteCount; ++i) {
        RestoreUnder(i, spriteX[i], spriteY[i]);
        spriteX[i] = targetX[i];
        spriteY[i] = targetY[i];
    }
    DrawPlayerLabels();
}

void AnimateDice() {
    SetActivePage(visualPage);
    for (int die : {kDie1, kDie2}) {
        RestoreUnder(die, spriteX[die], spriteY[die]);
        spriteX[die] = targetX[die];
        spriteY[die] = targetY[die];
    }
    // Both areas are taken before either die is drawn: the dice rectangles overlap.
    for (int die : {kDie1, kDie2}) SaveUnder(die, spriteX[die], spriteY[die]);
    for (int die : {kDie1, kDie2}) DrawSprite(spriteIcon[die], spriteX[die], spriteY[die]);
    SetActivePage(activePage);
}

int RollDice() {
    int stop[2], y[2], f[2], d[2] = {0, 0};
    bool landed[2] = {false, false};
    stop[0] = Random(30) + 150;
    stop[1] = Random(30) + 150;
    y[0] = y[1] = 20;
    f[0] = Random(15);
    f[1] = Random(15);
    int forced1 = 0, forced2 = 0;
    Instruments* instruments = CurrentInstruments();
    const bool forced = instruments && instruments->forcedDice(forced1, forced2);
    const int forcedFace[2] = {std::clamp(forced1, 1, 6) - 1, std::clamp(forced2, 1, 6) - 1};

    const int slot[2] = {kDie1, kDie2};
    const int column[2] = {480, 510};
    for (;;) {
        Sound(120);
        for (int k = 0; k < 2; ++k) {
            const int s = slot[k];
            if (y[k] < stop[k]) {
                spriteIcon[s] = diceTumbleFaces[f[k]];
                targetX[s] = static_cast<int16_t>(column[k]);
                targetY[s] = static_cast<int16_t>(y[k]);
                y[k] += 12;
                f[k] = (f[k] + 1) % 16;
            } else if (!landed[k]) {
                landed[k] = true;
                d[k] = forced ? forcedFace[k] : Random(6);
                targetY[s] = static_cast<int16_t>(y[k]);
                spriteIcon[s] = static_cast<uint16_t>(d[k]);
            }
        }
        NoSound();
        AnimateDice();
        if (landed[0] && landed[1]) break;
        Delay(kDiceStepMs);
    }

    diceTotal = static_cast<uint8_t>(d[0] + d[1] + 2);
    if (d[0] == d[1])
        ++doublesCount;
    else
        doublesCount = 0;
    EmitEvent({.kind = EventKind::Rolled, .player = currentPlayer, .die1 = d[0] + 1, .die2 = d[1] + 1});
    Transcript({"roll", std::to_string(d[0] + 1), std::to_string(d[1] + 1)});
    return diceTotal;
}

bool OfficeMarkerCorner(int square, int& x, int& y) {
    static const int kOffset[4][2] = {{10, 9}, {2, 8}, {10, 1}, {18, 8}};
    const int side = SideOf(square);
    if (side < 0) return false;
    x = squares[square].tokenX + kOffset[side][0];
    y = squares[square].tokenY + kOffset[side][1];
    return true;
}

void DrawOffices(int square) {
    RemoveShownPicture();
    int x, y;
    if (!OfficeMarkerCorner(square, x, y)) return;
    const int offices = squares[square].offices;
    SetActivePage(activePage);
    DrawOfficeMarker(x, y, offices);
    RedrawTokens();
    DrawOfficeMarker(x, y, offices);
}

void DrawPlayerLabel(int player) {
    const int icon = LabelledIcon(player);
    if (icon == 0) return;
    SetActivePage(visualPage);
    FillLabel(icon, player == currentPlayer ? 4 : kPanelColour);
    SetColor(15);
    OutTextXY(554, LabelTop(icon), players[player].name);
    SetActivePage(activePage);
}

void ClearPlayerLabel(int player) {
    const int icon = LabelledIcon(player);
    if (icon == 0) return;
    SetActivePage(activePage);
    FillLabel(icon, kPanelColour);
    SetActivePage(visualPage);
    FillLabel(icon, kPanelColour);
    SetActivePage(activePage);
}

void DrawPlayerLabels() {
    const int count = std::min<int>(playerCount, 6);
    for (int p = 1; p <= count; ++p)
        if (players[p].icon != 0) DrawPlayerLabel(p);
}
