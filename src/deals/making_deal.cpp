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

namespace {

// Returns true when the player has left the game.
bool Concede(int player) {
    const Player& p = players[player];
    ShowPrompt(p.name + " quitting this game. Assets will go to the bank.");
    // No options menu from here: F1 only asks the question again.
    menuItems[1] = "Leave game";
    menuItems[2] = "Keep playing";
    const int choice = RunMenu(p.name, menuItems, 280, 60, 2, 12, MenuF1::AsksAgain);
    ShowPrompt("");
    if (choice != 1 || p.isComputer) return false;
    SettlementUnderWay leaving;
    ShowMessageLines("Assets of " + p.name + " are", "being transfered to the bank.", "");
    DropOut(player, Why::Conceded);
    return true;
}

}  // namespace

void MakingDealMenu(int player) {
    // The dealing player answers everything of his dealing: its lists, the
    // deal screen, the price, the other side's answer.
    DeciderScope asking(player);
    do {
        menuItems[1] = "Sell offices";
        menuItems[2] = "Buy offices ";
        menuItems[3] = "Buy/Sell business";
        menuItems[4] = "Bankrupt business";
        menuItems[5] = "Take out of bankruptcy";
        menuItems[6] = "Quit, concede defeat";
        const std::string title = Cut(players[player].name + " MAKING DEAL", 40);
        ShowPrompt("PRESS <RETURN> TO SELECT,  OR <ESC> TO EXIT");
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
