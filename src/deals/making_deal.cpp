// The dealing menu: the one door to offices, deals, bankruptcy and recovery,
// and to giving up the game.
#include <string>

#include "deals/deals.h"
#include "game/game.h"
#include "rules/rules.h"
#include "screen/decider.h"
#include "screen/dialogs.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

// Returns true when the player has left the game.
bool Concede(int player) {
    const Player& p = players[player];
    ShowPrompt(Tr("%1 quitting this game. Assets will go to the bank.", p.name));
    // No options menu from here: F1 only asks the question again.
    menuItems[1] = Tr("Leave game");
    menuItems[2] = Tr("Keep playing");
    const int choice = RunMenu(p.name, menuItems, 280, 60, 2, 12, MenuF1::AsksAgain);
    ShowPrompt("");
    if (choice != 1 || p.isComputer) return false;
    SettlementUnderWay leaving;
    ShowMessageLines(Tr("Assets of %1 are", p.name), Tr("being transfered to the bank."), "");
    DropOut(player, Why::Conceded);
    return true;
}

}  // namespace

void MakingDealMenu(int player) {
    // The dealing player answers everything of his dealing: its lists, the
    // deal screen, the price, the other side's answer.
    DeciderScope asking(player);
    do {
        menuItems[1] = Tr("Sell offices");
        menuItems[2] = Tr("Buy offices ");
        menuItems[3] = Tr("Buy/Sell business");
        menuItems[4] = Tr("Bankrupt business");
        menuItems[5] = Tr("Take out of bankruptcy");
        menuItems[6] = Tr("Quit, concede defeat");
        const std::string title = Cut(Tr("%1 MAKING DEAL", players[player].name), 40);
        ShowPrompt(Tr("PRESS <RETURN> TO SELECT,  OR <ESC> TO EXIT"));
        const int choice = RunMenu(title, menuItems, 280, 60, 6, 22);
        ShowPrompt("");
        SetMessageLines("", "", "");
        // Handed to the computer while the menu was up: it ends as Esc ends it.
        if (players[player].isComputer) return;
        switch (choice) {
            case 1:
                ChangeOffices(player, -1);
                break;
            case 2:
                ChangeOffices(player, +1);
                break;
            case 3:
                TradeBusiness(player);
                break;
            case 4:
                LiquidateBusiness(player);
                break;
            case 5:
                RecoverBusiness(player);
                break;
            case 6:
                if (Concede(player)) return;
                break;
            case kMenuF1:
                OpenOptions();
                break;
            default:  // Esc
                return;
        }
    } while (!gameOver && !players[player].isComputer);
}
