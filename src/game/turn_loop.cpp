// The turn loop: players in a fixed cycle from currentPlayer, the court, the
// human's turn menu and the computer's pass, until gameOver is set.
#include <exception>
#include <string>

#include "computer/computer_player.h"
#include "computer/rule_constants.h"
#include "deals/deals.h"
#include "game/game.h"
#include "game/save_load.h"
#include "rules/rules.h"
#include "screen/card_picture.h"
#include "screen/dialogs.h"
#include "screen/notices.h"
#include "screen/random.h"
#include "screen/sprites.h"
#include "screen/transcript.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/instruments.h"
#include "state/translation.h"

namespace {

bool StillPlaying(int p) { return players[p].icon != 0; }

bool gHumanPlayed = false;

// Doubles bring another throw, which nothing on the screen says.
void ThrowsAgainIfDoubles(int p, bool turnDone) {
    if (!turnDone && !gameOver && StillPlaying(p) && doublesCount > 0) NoticeThrowAgain(p);
}

void NoteHumansAtTable() {
    for (int p = 1; p <= playerCount; ++p)
        if (StillPlaying(p) && !players[p].isComputer) gHumanPlayed = true;
}

int CourtChoice(int p) {
    int choice = 0;
    do {
        const Player& pl = players[p];
        if (pl.isComputer) {
            choice = static_cast<int>(StrategyFor(gameState, p).InCourt(gameState, p, Random));
        } else {
            menuItems[1] = Tr("Roll for doubles");
            menuItems[2] = Tr("Pay $2000 ");
            menuItems[3] = Tr("Use case dismissed card");
            const int count = pl.dismissCards > 0 ? 3 : 2;
            choice = RunMenu(Cut(Tr("%1 IN COURT", pl.name), 30), menuItems, 280, 60, count, 24);
            // Handed to the computer while the menu was up: it decides instead.
            if (players[p].isComputer) choice = 0;
        }
    } while (choice <= 0 && !gameOver);
    return choice;
}

void CourtTurn(int p, bool& turnDone) {
    while (!turnDone && !gameOver && StillPlaying(p)) {
        const int choice = CourtChoice(p);
        Player& pl = players[p];
        switch (choice) {
            case 1:
                RollAndMove(p);
                turnDone = true;
                break;
            case 2:
                if (pl.cash > kCourtFee) {
                    PayBank(p, kCourtFee, Why::CourtFee);
                    players[p].courtTurns = 0;
                    EmitEvent({.kind = EventKind::LeftCourt, .player = p, .why = Why::CourtFee});
                    turnDone = true;
                } else {
                    ShowMessageLines("", Tr("You don't have enough cash!"), "");
                }
                break;
            case 3:
                if (pl.dismissCards > 0) {
                    pl.courtTurns = 0;
                    pl.dismissCards = static_cast<uint8_t>(pl.dismissCards - 1);
                    EmitEvent({.kind = EventKind::LeftCourt, .player = p, .why = Why::ReleaseCard});
                    ShowMessageLines("", Tr("Used release from court card"), "");
                    turnDone = true;
                }
                break;
            case kMenuF1:
                OpenOptions();
                break;
            default:
                break;
        }
        // A roll that released the player handles the new square; a player
        // who left on the way is not asked for anything.
        if (StillPlaying(p)) LandOnSquare(p);
    }
}

void NormalTurn(int p, bool& turnDone) {
    while (!turnDone && !gameOver && StillPlaying(p)) {
        if (players[p].isComputer) {
            ComputerTurn(p, turnDone);
            ThrowsAgainIfDoubles(p, turnDone);
            continue;
        }
        menuItems[1] = Tr("Roll the dice ");
        menuItems[2] = Tr("Show assets   ");
        menuItems[3] = Tr("Make a deal   ");
        const int choice = RunMenu(Cut(Tr("%1 UP", players[p].name), 30), menuItems, 280, 60, 3, 14);
        if (players[p].isComputer) continue;  // handed over while the menu was up
        switch (choice) {
            case 1:
                RollAndMove(p);
                if (doublesCount == 0) turnDone = true;
                if (!gameOver && StillPlaying(p)) LandOnSquare(p);
                ThrowsAgainIfDoubles(p, turnDone);
                break;
            case 2:
                ShowAssets(p);
                break;
            case 3:
                MakingDealMenu(p);
                break;
            case kMenuF1:
                OpenOptions();
                break;
            default:
                break;  // Esc: the menu comes back
        }
    }
}

void PlayTurn(int p) {
    if (Instruments* instruments = CurrentInstruments()) instruments->turnStarting();
    Transcript({"turn", std::to_string(p), players[p].name});
    EmitEvent({.kind = EventKind::Turn, .player = p});
    // A player who left in the middle of his doubles takes them with him.
    doublesCount = 0;

    TakeDownPicture();
    ShowCardPicture(squares[players[p].position].picture);
    pictureShown = true;
    rentFree = false;
    for (bool& m : madeHumanThisTurn) m = false;
    currentPlayer = static_cast<uint8_t>(p);
    NoteHumansAtTable();
    // Before the court's count goes on: a game resumed here counts it again.
    KeepGameUnderWay();
    DrawPlayerLabels();
    bool turnDone = false;

    Player& pl = players[p];
    if (pl.courtTurns > 0) {
        pl.courtTurns = static_cast<uint8_t>(pl.courtTurns + 1);
        if (pl.courtTurns > 3) {
            pl.courtTurns = 0;
            EmitEvent({.kind = EventKind::LeftCourt, .player = p, .why = Why::ServedTime});
            ShowMessageLines("", Tr("After 3 turns, you are free from court"), "");
        }
    }
    if (players[p].courtTurns > 0) CourtTurn(p, turnDone);

    // Out of court by paying, a card or the counter: a normal turn follows.
    turnDone = false;
    if (players[p].courtTurns == 0 && !gameOver) NormalTurn(p, turnDone);
}

bool AnyoneLeft() {
    for (int p = 1; p <= playerCount; ++p)
        if (StillPlaying(p)) return true;
    return false;
}

}  // namespace

bool AHumanPlayed() { return gHumanPlayed; }

void PlayGame() {
    // While the game is under way closing the window asks first.
    struct CloseAsks {
        CloseAsks() { SetCloseOpensOptions(true); }
        ~CloseAsks() { SetCloseOpensOptions(false); }
    } closeAsks;
    // Over when the loop ends or the player chose to end it (the close
    // button's menu leaves by the program's end); the program failing is
    // no end of the game.
    struct EndTold {
        ~EndTold() {
            if (gameOver || std::uncaught_exceptions() == 0) GameUnderWayEnded();
        }
    } endTold;
    gameOver = false;
    gHumanPlayed = false;
    NoteHumansAtTable();
    int p = currentPlayer;
    if (p < 1 || p > playerCount) p = 1;
    // With nobody left on the board the cycle would never reach a turn.
    while (!gameOver && playerCount >= 1 && AnyoneLeft()) {
        if (StillPlaying(p)) {
            PlayTurn(p);
            if (gameOver) return;
        }
        ++p;
        if (p > playerCount) p = 1;
    }
}
