// A player leaving the game, and the winner test.
#include "game/game.h"
#include "rules/rules.h"
#include "screen/board_view.h"
#include "screen/card_picture.h"
#include "screen/dialogs.h"
#include "screen/sprites.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

constexpr int kParkedX = 700;   // beyond the right edge, so the token is not drawn

}  // namespace

void DropOut(int player, Why why) {
    Player& p = players[player];
    if (p.icon == 0) return;  // already out: nothing left to take off the board
    const int row = p.icon - 11;
    SettlementUnderWay leaving;

    SetMessageLines("", Tr("%1 IS DROPING OUT", p.name), "");
    ShowMessage();

    targetX[p.icon] = kParkedX;
    targetY[p.icon] = static_cast<int16_t>(1 + 42 * row);
    RemoveShownPicture();
    for (uint8_t s : ownableSquares) {
        Square& sq = squares[s];
        if (sq.owner == player && sq.offices > 0) {
            sq.offices = 0;
            DrawOffices(s);
        }
    }
    // The businesses go back to the bank as they are, bankrupt ones included.
    for (Square& sq : squares)
        if (sq.owner == player) sq.owner = 0;
    RedrawTokens();
    ClearPlayerLabel(player);
    p.icon = 0;
    EmitEvent({.kind = EventKind::Left, .player = player, .why = why});

    int left = 0;
    int winner = 0;
    for (int i = 1; i <= playerCount; ++i) {
        if (players[i].icon != 0) {
            ++left;
            winner = i;
        }
    }
    if (left == 1) {
        EmitEvent({.kind = EventKind::Won, .player = winner});
        SetMessageLines(Tr("WE HAVE A WINNER!!"), "", players[winner].name);
        // With anyone at the table the end waits for him, whoever's turn it
        // was; a game of computer players still ends by itself.
        bool humanAtTable = false;
        for (int i = 1; i <= playerCount; ++i) humanAtTable = humanAtTable || !players[i].isComputer;
        // The modern view waits too for a human who handed himself over to
        // watch the end.
        if (ModernView() && AHumanPlayed()) humanAtTable = true;
        ShowMessage(humanAtTable ? MessageClose::OnEnter : MessageClose::ByDecider);
        gameOver = true;
    }
}
