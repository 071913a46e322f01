// The bank's offer of a business to the player who lands on it.
#include "computer/computer_player.h"
#include "deals/deals.h"
#include "game/game.h"
#include "screen/dialogs.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

void ComputerDecides(int player, int s) {
    Player& p = players[player];
    Square& sq = squares[s];
    const double price = static_cast<double>(sq.price);
    if (StrategyFor(gameState, player).BuysBusiness(gameState, player, s)) {
        SetMessageLines(Tr("I AM BUYING"), Tr("%1 for  $%2", squareNames[s], FormatInt(sq.price, 6)), "");
        ShowMessage();
        p.cash -= price;
        sq.owner = static_cast<uint8_t>(player);
        EmitEvent({.kind = EventKind::Bought, .player = player, .square = s, .amount = price});
    } else {
        SetMessageLines("", Tr("I WILL NOT BUY THIS PROPERTY"), "");
        ShowMessage();
    }
}

}  // namespace

void OfferPurchase(int player) {
    Player& p = players[player];
    const int s = p.position;
    if (p.isComputer) {
        ComputerDecides(player, s);
        return;
    }
    Square& sq = squares[s];
    const double price = static_cast<double>(sq.price);
    do {
        menuItems[1] = Tr("Buy this property ");
        menuItems[2] = Tr("Do some dealing   ");
        menuItems[3] = Tr("Show assets       ");
        menuItems[4] = Tr("Pass up this offer");
        const int choice = RunMenu(p.name, menuItems, 280, 60, 4, 18);
        if (p.isComputer) break;  // handed over while the menu was up
        switch (choice) {
            case 1:
                if (price <= p.cash) {
                    p.cash -= price;
                    sq.owner = static_cast<uint8_t>(player);
                    EmitEvent({.kind = EventKind::Bought, .player = player, .square = s, .amount = price});
                    ShowAssets(player);
                    return;
                }
                SetMessageLines("", Tr("YOU CAN'T AFFORD IT"), "");
                ShowMessage();
                break;
            case 2:
                MakingDealMenu(player);
                if (p.icon == 0) return;  // conceded: nobody left to buy
                break;
            case 3:
                ShowAssets(player);
                break;
            case kMenuF1:
                OpenOptions();
                break;
            default:  // "Pass up this offer" or Esc
                return;
        }
    } while (!gameOver && !p.isComputer);
    // Handed to the computer during the offer: the computer that now plays
    // him decides it by its own rule.
    if (!gameOver && p.isComputer) ComputerDecides(player, s);
}
