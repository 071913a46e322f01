// Dice and movement: a roll and the token's jump, the pay check at START, the
// court by three doubles or REPORT TO COURT, and the computer's turn.
#include "computer/computer_player.h"
#include "computer/rule_constants.h"
#include "deals/deals.h"
#include "game/game.h"
#include "rules/rules.h"
#include "screen/card_picture.h"
#include "screen/dialogs.h"
#include "screen/sprites.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

void PlaceToken(int p) {
    SetTokenTarget(players[p].icon, players[p].position);
    RedrawTokens();
}

}  // namespace

void RollAndMove(int p) {
    Player& pl = players[p];
    if (pl.icon == 0) return;
    const int total = RollDice();
    if (pl.courtTurns > 0 && doublesCount == 0) return;  // stays in court
    if (pl.courtTurns > 0) {
        pl.courtTurns = 0;
        EmitEvent({.kind = EventKind::LeftCourt, .player = p, .why = Why::Doubles});
    }

    const int from = pl.position;
    int position = pl.position + total;
    if (position > kSquareCount) {
        position -= kSquareCount;
        pl.position = static_cast<uint8_t>(position);
        EmitEvent({.kind = EventKind::Moved, .player = p, .square = position, .from = from});
        pl.cash += kPayCheck;
        EmitEvent({.kind = EventKind::Paid, .other = p, .amount = kPayCheck, .why = Why::PayCheck});
        ShowMessageLines("", Tr("Receive $4000 pay check"), "");
    } else {
        pl.position = static_cast<uint8_t>(position);
        EmitEvent({.kind = EventKind::Moved, .player = p, .square = position, .from = from});
    }

    if (doublesCount == 3) {
        doublesCount = 0;
        pl.position = kCourtSquare;
        ShowMessageLines(Tr("3 Doubles. You are now"), Tr("to report straight to court."), "");
        pl.courtTurns = 1;
        EmitEvent({.kind = EventKind::WentToCourt, .player = p, .from = position, .why = Why::ThreeDoubles});
    }

    RemoveShownPicture();
    PlaceToken(p);
    ShowPictureAndDrawCard(squares[pl.position].picture);
    pictureShown = true;
    // Read after the card: a card that moves the player here sends him too.
    if (pl.position == kReportToCourtSquare) GoToCourt(p);
}

void GoToCourt(int p) {
    Player& pl = players[p];
    ShowMessageLines(Tr("You got caught"), "", Tr("Go straight to court"));
    RemoveShownPicture();
    // Only REPORT TO COURT and a card send a player here.
    const Why why = pl.position == kReportToCourtSquare ? Why::ReportToCourt : Why::Card;
    const int from = pl.position;
    pl.position = kCourtSquare;
    SetTokenTarget(pl.icon, kCourtSquare);
    pl.courtTurns = 1;
    EmitEvent({.kind = EventKind::WentToCourt, .player = p, .from = from, .why = why});
    RedrawTokens();
    ShowPictureAndDrawCard(squares[kCourtSquare].picture);
    pictureShown = true;
    doublesCount = 0;
}

void ComputerTurn(int p, bool& turnDone) {
    // Before its first throw of the turn, and so once a turn, it may put a
    // deal to another player: then it looks after what it holds.
    if (doublesCount == 0) ComputerProposesDeal(p);
    if (gameOver || players[p].icon == 0 || !players[p].isComputer) return;
    for (int k = static_cast<int>(ownableSquares.size()); k >= 1; --k) {
        const int s = ownableSquares[k - 1];
        if (gameOver) return;
        // While the computer looks after its businesses, F1 still reaches
        // the options, and so does one pressed earlier in its turn.
        OpenOptionsIfAsked();
        Square& sq = squares[s];
        Player& pl = players[p];
        if (sq.owner != p) continue;
        switch (StrategyFor(gameState, p).LooksAfter(gameState, p, s)) {
            case HoldingsMove::Recover:
                sq.bankrupt = false;
                DrawOffices(s);
                pl.cash -= sq.recoveryCost;
                EmitEvent({.kind = EventKind::Recovered, .player = p, .square = s,
                           .amount = static_cast<double>(sq.recoveryCost)});
                break;
            case HoldingsMove::BuildOffice:
                sq.offices = static_cast<uint8_t>(sq.offices + 1);
                DrawOffices(s);
                pl.cash -= sq.officeCost;
                EmitEvent({.kind = EventKind::BuiltOffice, .player = p, .square = s,
                           .amount = static_cast<double>(sq.officeCost)});
                break;
            case HoldingsMove::Keep:
                break;
        }
    }
    RollAndMove(p);
    if (gameOver) return;
    turnDone = (doublesCount == 0);
    // A card on the way may have taken the player out of the game.
    if (!gameOver && players[p].icon != 0) LandOnSquare(p);
}
