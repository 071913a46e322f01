// The moving pieces. Tokens and dice at rest are drawn on the hidden page and
// shown with a flip; then they are erased from their old places on the other
// page. So the hidden page never carries a piece on the board, and the shown
// page carries each at (spriteX, spriteY).
#include "screen/sprites.h"

#include <algorithm>
#include <vector>

#include "platform/platform.h"
#include "screen/board_marks.h"
#include "screen/board_view.h"
#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/notices.h"
#include "screen/overlays.h"
#include "screen/pace.h"
#include "screen/random.h"
#include "screen/token_places.h"
#include "state/format.h"
#include "state/game_state.h"
#include "state/translation.h"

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

// --- The modern view's own (screen/board_view.h) ---
// A sprite's rectangle keeps its place; a small token is drawn inside it.
struct Look {
    enum Kind : uint8_t { Sprite, Whole, Small } kind = Sprite;
    int16_t dx = 0, dy = 0;
};
// Where the next frame puts each piece, and how each is drawn now.
std::array<int16_t, kSpriteCount> frameX{}, frameY{};
std::array<Look, kSpriteCount> frameLook{}, shownLook{};
// The square each token was sent to and the one it is drawn on (0: none, in
// the panel or off the screen).
std::array<int, kSpriteCount> targetSquare{}, shownSquare{};
// The way each player's token went since it was last drawn, from the game
// events: a move (by the dice or a card) or the way to court.
struct Leg {
    int from, to;
    bool court;
};
std::array<std::vector<Leg>, 7> legs;
// Pay checks paid since: a move past START was made forward only with one.
std::array<int, 7> payChecks{};
// The panel row of a player who left, for his label.
std::array<int, 7> leftIcon{};
// A token's picture within its sprite, as the art places it.
constexpr int kPictureDX = 23, kPictureDY = 5;
// A hop from one square to the next at the Normal pace.
constexpr int kHopMs = 70;
// The rectangles of small tokens stay on the board, clear of the prompt bar.
constexpr int kBoardRight = 477, kBoardBottom = 340;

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

void DrawLook(int slot, int x, int y, const Look& look) {
    const int picture = spriteIcon[slot];
    if (look.kind == Look::Sprite || picture < 0 || picture >= kIconCount)
        DrawSprite(picture, x, y);
    else if (look.kind == Look::Whole)
        DrawMasked(x + look.dx, y + look.dy, wholeIconImages[picture], wholeIconMasks[picture]);
    else
        DrawMasked(x + look.dx, y + look.dy, smallIconImages[picture], smallIconMasks[picture]);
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

// --- The modern view: tokens side by side and walking ---------------------------

namespace {

int PlayerOf(int slot) {
    for (int p = 1; p <= 6; ++p)
        if (players[p].icon == slot) return p;
    return 0;
}

// The token was sent to a square and is still meant to stand there (the game
// parks a leaving player's token by its place alone).
bool OnItsSquare(int slot) {
    const int s = targetSquare[slot];
    return s >= 1 && s <= kSquareCount && targetX[slot] == squares[s].tokenX && targetY[slot] == squares[s].tokenY;
}

// Every piece's place in the next frame: the tokens drawn on a square side
// by side, in the order of their players; the rest where the game put them.
void PlaceFrame() {
    for (int i = kFirstMoving; i < kSpriteCount; ++i) {
        frameX[i] = targetX[i];
        frameY[i] = targetY[i];
        frameLook[i] = {};
    }
    for (int s = 1; s <= kSquareCount; ++s) {
        std::vector<int> here;
        for (int i = kFirstToken; i < kSpriteCount; ++i)
            if (shownSquare[i] == s) here.push_back(i);
        if (here.empty()) continue;
        std::stable_sort(here.begin(), here.end(), [](int a, int b) {
            const int pa = PlayerOf(a), pb = PlayerOf(b);
            return (pa == 0 ? 7 : pa) < (pb == 0 ? 7 : pb);
        });
        const std::vector<TokenPlace> places = TokenPlaces(s, static_cast<int>(here.size()));
        for (std::size_t k = 0; k < here.size(); ++k) {
            const int i = here[k];
            const TokenPlace& at = places[k];
            // The sprite's rectangle, which is saved and put back, stays on
            // the board round the picture, which stands anywhere on it.
            const int x = std::clamp(at.x - kPictureDX, 0, kBoardRight - kSpriteW);
            const int y = std::clamp(at.y - kPictureDY, 0, kBoardBottom - kSpriteH);
            frameX[i] = static_cast<int16_t>(x);
            frameY[i] = static_cast<int16_t>(y);
            frameLook[i] = {at.small ? Look::Small : Look::Whole, static_cast<int16_t>(at.x - x),
                            static_cast<int16_t>(at.y - y)};
        }
    }
}

// RedrawTokens' flip, with each piece at its frame place.
void ShowFrame() {
    SetActivePage(activePage);
    for (int i = kFirstMoving; i < kSpriteCount; ++i) SaveUnder(i, spriteX[i], spriteY[i]);
    for (int i = kFirstMoving; i < kSpriteCount; ++i) DrawLook(i, frameX[i], frameY[i], frameLook[i]);
    FlipPages();
    for (int i = kFirstMoving; i < kSpriteCount; ++i) {
        RestoreUnder(i, spriteX[i], spriteY[i]);
        spriteX[i] = frameX[i];
        spriteY[i] = frameY[i];
        shownLook[i] = frameLook[i];
    }
    DrawPlayerLabels();
}

// START lies on the way forward from `from` to `to`, not at its end.
bool PassesStart(int from, int to) { return to < from && to != kStartSquare; }

int NextSquare(int s, bool forward) {
    if (forward) return s == kSquareCount ? 1 : s + 1;
    return s == 1 ? kSquareCount : s - 1;
}

// One frame of a walk: the token on square s, the others where they stand.
void Hop(int slot, int s, int ms) {
    shownSquare[slot] = s;
    PlaceFrame();
    ShowFrame();
    Delay(ms);
}

// The token walks each leg square by square: forward, except a move that
// would pass START without a pay check (a card's way back) and the way to
// court from beyond it, which never pass START.
void Walk(int slot, const std::vector<Leg>& way, int payChecksPaid, int ms) {
    for (const Leg& leg : way) {
        if (leg.from < 1 || leg.from > kSquareCount || leg.to < 1 || leg.to > kSquareCount) continue;
        bool forward = true;
        if (leg.court) {
            forward = leg.from < kCourtSquare;
        } else if (PassesStart(leg.from, leg.to)) {
            forward = payChecksPaid > 0;
            if (forward) --payChecksPaid;
        }
        if (shownSquare[slot] != leg.from) Hop(slot, leg.from, ms);
        for (int s = leg.from; s != leg.to;) {
            s = NextSquare(s, forward);
            Hop(slot, s, ms);
        }
    }
}

void ModernRedrawTokens() {
    RefreshBoardMarks();
    // At the fastest pace a token jumps.
    const int ms = PacedPauseMs(kHopMs);
    for (int i = kFirstToken; i < kSpriteCount; ++i) {
        const int p = PlayerOf(i);
        if (p == 0) continue;
        const std::vector<Leg> way = std::move(legs[p]);
        const int paid = payChecks[p];
        legs[p].clear();
        payChecks[p] = 0;
        if (ms > 0 && OnItsSquare(i)) Walk(i, way, paid, ms);
    }
    for (int i = kFirstToken; i < kSpriteCount; ++i) shownSquare[i] = OnItsSquare(i) ? targetSquare[i] : 0;
    PlaceFrame();
    ShowFrame();
}

// A player's label in the modern view: his name as ever, and under it, on
// the panel's black, his number in his colour and his cash, yellow while he
// is on turn; a player who left, greyed, and "OUT" for his cash.
void DrawModernLabel(int player, int icon, bool out) {
    const int y = LabelTop(icon);
    const int ch = TextHeight("T");
    const bool onTurn = !out && player == currentPlayer;
    FillLabel(icon, out ? 8 : onTurn ? 4 : kPanelColour);
    SetColor(out ? 7 : 15);
    OutTextXY(554, y, players[player].name);
    const int row = y + ch + 1;
    SetFillStyle(SolidFill, 0);
    Bar(554, row, 554 + 10 * TextWidth("T"), row + ch - 2);
    SetFillStyle(SolidFill, out ? 7 : OwnerColour(player));
    Bar(556, row, 564, row + ch - 2);
    SetColor(0);
    OutTextXY(557, row, std::to_string(player));
    // Seven places after the turn's mark: "$" and six figures, or the cash
    // alone when it takes seven (a million, or below $1: six blanks and a zero).
    std::string cash = out ? Tr("OUT") : std::string("$") + FormatCash(players[player].cash, 6);
    if (cash.size() > 7) cash = FormatCash(players[player].cash, 7);
    SetColor(out ? 7 : onTurn ? 14 : 15);
    OutTextXY(554 + 10 * TextWidth("T") - TextWidth(cash) + 1, row, cash);
    if (onTurn) {
        SetColor(14);
        OutTextXY(568, row, "\x10");
    }
}

}  // namespace

void RedrawPiecesOnShownPage() {
    const int page = GetActivePage();
    SetActivePage(visualPage);
    for (int i = kFirstMoving; i < kSpriteCount; ++i) DrawLook(i, spriteX[i], spriteY[i], shownLook[i]);
    SetActivePage(page);
}

void NoteTokenMove(int player, int from, int to) {
    if (player >= 1 && player <= 6) legs[player].push_back({from, to, false});
}

void NoteTokenToCourt(int player, int from) {
    if (player >= 1 && player <= 6) legs[player].push_back({from, kCourtSquare, true});
}

void NotePayCheck(int player) {
    if (player >= 1 && player <= 6) ++payChecks[player];
}

void ResetSprites() {
    spriteX.fill(0);
    spriteY.fill(0);
    targetX.fill(0);
    targetY.fill(0);
    spriteIcon.fill(0);
    for (ImageBuffer& save : spriteSave) ImageBuffer().swap(save);
    saveFilled.fill(false);
    ForgetModernPieces();
}

void ForgetModernPieces() {
    frameX.fill(0);
    frameY.fill(0);
    frameLook.fill({});
    shownLook.fill({});
    targetSquare.fill(0);
    shownSquare.fill(0);
    for (auto& way : legs) way.clear();
    payChecks.fill(0);
    leftIcon.fill(0);
}

void InitSprites() {
    SetActivePage(activePage);
    saveFilled.fill(false);
    ForgetModernPieces();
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
    if (icon >= 0 && icon < kSpriteCount) targetSquare[icon] = square;
}

void RedrawTokens() {
    if (ModernView()) {
        ModernRedrawTokens();
        return;
    }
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

void ShowDiceThrow(int die1, int die2) {
    ShowPendingNotices();
    int stop[2], y[2], f[2];
    bool landed[2] = {false, false};
    stop[0] = TumbleRandom(30) + 150;
    stop[1] = TumbleRandom(30) + 150;
    y[0] = y[1] = 20;
    f[0] = TumbleRandom(15);
    f[1] = TumbleRandom(15);
    const int face[2] = {std::clamp(die1, 1, 6) - 1, std::clamp(die2, 1, 6) - 1};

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
                targetY[s] = static_cast<int16_t>(y[k]);
                spriteIcon[s] = static_cast<uint16_t>(face[k]);
            }
        }
        NoSound();
        AnimateDice();
        if (landed[0] && landed[1]) break;
        Delay(kDiceStepMs);
    }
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
    // The modern view shows the offices as a figure in their tab, which the
    // flip's marks bring.
    if (ModernView()) {
        RedrawTokens();
        return;
    }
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
    if (ModernView()) {
        DrawModernLabel(player, icon, false);
        SetActivePage(activePage);
        return;
    }
    FillLabel(icon, player == currentPlayer ? 4 : kPanelColour);
    SetColor(15);
    OutTextXY(554, LabelTop(icon), players[player].name);
    SetActivePage(activePage);
}

void ClearPlayerLabel(int player) {
    const int icon = LabelledIcon(player);
    if (icon == 0) return;
    if (ModernView()) {
        // He stays on the panel, as out.
        leftIcon[player] = icon;
        for (int page : {activePage, visualPage}) {
            SetActivePage(page);
            DrawModernLabel(player, icon, true);
        }
        SetActivePage(activePage);
        return;
    }
    SetActivePage(activePage);
    FillLabel(icon, kPanelColour);
    SetActivePage(visualPage);
    FillLabel(icon, kPanelColour);
    SetActivePage(activePage);
}

void DrawPlayerLabels() {
    const int count = std::min<int>(playerCount, 6);
    for (int p = 1; p <= count; ++p) {
        if (players[p].icon != 0) {
            DrawPlayerLabel(p);
        } else if (ModernView() && leftIcon[p] != 0) {
            SetActivePage(visualPage);
            DrawModernLabel(p, leftIcon[p], true);
            SetActivePage(activePage);
        }
    }
}
