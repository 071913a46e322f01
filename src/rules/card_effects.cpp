// What each of the 38 cards does, by its number; the text on the card is data.
#include <array>

#include "computer/computer_player.h"
#include "computer/rule_constants.h"
#include "game/game.h"
#include "rules/rules.h"
#include "screen/card_picture.h"
#include "screen/dialogs.h"
#include "screen/sprites.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

constexpr int kStart = 1;
constexpr int kGalleria = 17;

// The token's square, as a card sets it.
void MoveTo(int player, int x) {
    Player& p = players[player];
    const int from = p.position;
    p.position = static_cast<uint8_t>(x);
    if (x != from) EmitEvent({.kind = EventKind::Moved, .player = player, .square = x, .from = from});
}

// Forward to square x; the way round passes START when x lies behind.
void AdvanceTo(int player, int x) {
    Player& p = players[player];
    if (p.position > x) {
        p.cash += static_cast<double>(kPayCheck);
        EmitEvent({.kind = EventKind::Paid, .other = player, .amount = kPayCheck, .why = Why::PayCheck});
        SetMessageLines("", Tr("Receive $4000 pay check"), "");
        ShowMessage();
    }
    MoveTo(player, x);
}

// Esc brings the list back: the card insists on a choice.
int ChooseFrom(const SquareList& list, int count, const std::string& caption) {
    for (;;) {
        const int chosen = SelectProperty(list, count, caption);
        if (chosen >= 1 && chosen <= count) return list[chosen];
    }
}

int ChooseDestination(int player) {
    if (players[player].isComputer) return StrategyFor(gameState, player).ChoosesDestination(gameState, player);
    return ChooseFrom(allSquares, kSquareCount, Tr("SELECT DESTINATION"));
}

int ChooseHotel(int player) {
    if (players[player].isComputer) return StrategyFor(gameState, player).ChoosesHotel(gameState, player);
    SquareList hotels{};
    hotels[1] = 35;
    hotels[2] = 36;
    hotels[3] = 38;
    return ChooseFrom(hotels, 3, Tr("SELECT PROPERTY"));
}

void Galleria(int player) {
    const int owner = squares[kGalleria].owner;
    if (owner == player) {
        SetMessageLines("", Tr("Lucky you own GALLERIA"), "");
        ShowMessage();
    } else if (owner != 0) {
        PayPlayer(player, owner, 1000);
    } else {
        SetMessageLines("", Tr("Lucky you, GALLERIA is unowned."), "");
        ShowMessage();
    }
}

void EveryOtherPlayerPays(int player) {
    for (int i = 1; i <= playerCount; ++i) {
        if (gameOver) return;
        if (i != player && players[i].icon != 0) PayPlayer(i, player, 300);
    }
}

void CarryOut(int card, int player) {
    Player& p = players[player];
    switch (card) {
        case 1: ReceiveCash(player, 700); break;
        case 2: AdvanceTo(player, 13); rentFree = true; break;
        case 3: AdvanceTo(player, 27); break;
        case 4: AdvanceTo(player, 15); break;
        case 5: ReceiveCash(player, 3400); break;
        case 6: GoToCourt(player); break;
        case 9: PayBank(player, 1000); break;
        case 10: Galleria(player); break;
        case 11: PayBank(player, 1500); break;
        case 12: PayBank(player, 1000); break;
        case 13: AdvanceTo(player, 28); ReceiveCash(player, 3000); break;
        case 14: PayBank(player, 1500); break;
        case 15: ReceiveCash(player, 3000); break;
        case 16: PayBank(player, 500); break;
        case 17: AdvanceTo(player, 8); rentFree = true; break;
        case 18: ++p.dismissCards; break;
        case 19: ReceiveCash(player, 2500); break;
        case 20: ReceiveCash(player, 300); break;
        case 21: AdvanceTo(player, kBankSquare); break;
        case 22: MoveTo(player, kStart); ReceiveCash(player, kPayCheck); break;
        case 23: EveryOtherPlayerPays(player); break;
        case 24: PayBank(player, 750); break;
        case 25: PayBank(player, 500); break;
        case 26: AdvanceTo(player, 11); rentFree = true; break;
        case 27: AdvanceTo(player, 33); break;
        case 28: AdvanceTo(player, 40); break;
        case 29:
            // Card squares lie at 5 or beyond; the wrap only guards a stray call.
            MoveTo(player, p.position > 3 ? p.position - 3 : p.position - 3 + kSquareCount);
            break;
        case 30: AdvanceTo(player, ChooseDestination(player)); break;
        case 31: ReceiveCash(player, 2000); break;
        case 32: PayBank(player, 700); break;
        case 33: ReceiveCash(player, 1000); break;
        case 34:
            AdvanceTo(player, ChooseHotel(player));
            rentFree = true;
            ReceiveCash(player, 1000);
            break;
        case 35: ReceiveCash(player, 2500); break;
        case 36: ReceiveCash(player, 1000); break;
        case 37: ++p.dismissCards; break;
        case 38: ReceiveCash(player, 2500); break;
        default: break;  // 7, 8 and any stray number: no effect
    }
}

}  // namespace

void ApplyCard(int card) {
    const int player = currentPlayer;
    // The card square's picture is up whatever pictureShown says: the roll
    // that brought the player here sets the flag only after the card.
    TakeDownPicture();
    CarryOut(card, player);
    // Only a picture shown during the effect (court, a look from a list) is
    // taken away; restoring the saved area again would paint stale pixels.
    RemoveShownPicture();

    Player& p = players[player];
    if (p.icon != 0) {  // a player who dropped out keeps his token parked
        SetTokenTarget(p.icon, p.position);
        RedrawTokens();
    }
    const int picture = squares[p.position].picture;
    if (picture != 0) {
        ShowCardPicture(picture);
        pictureShown = true;
    }
}
