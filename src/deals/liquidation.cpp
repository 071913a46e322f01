// Putting a business into bankruptcy for its liquidation value, and taking it
// out again for its recovery cost. The business stays the player's throughout.
#include "deals/deals.h"
#include "screen/dialogs.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

// The player's businesses in listing order whose bankrupt flag is as asked;
// returns the position chosen in the list (0 for Esc) and the square in s.
int ChooseOwn(int player, bool bankrupt, const std::string& emptyText, int& s) {
    SetMessageLines("", "", "");
    SquareList list{};
    const int count = OwnedBusinesses(player, list, bankrupt);
    if (count == 0) {
        SetMessageLine(2, emptyText);
        ShowMessage();
        return 0;
    }
    const int chosen = SelectProperty(list, count, Tr("SELECT PROPERTY"));
    if (chosen < 1 || chosen > count) return 0;
    s = list[chosen];
    return chosen;
}

}  // namespace

void LiquidateBusiness(int player) {
    int s = 0;
    if (ChooseOwn(player, false, Tr("No property to liquidate"), s) == 0) return;
    Square& sq = squares[s];
    if (sq.offices > 0) {
        SetMessageLine(2, Tr("You must sell the offices before"));
        SetMessageLine(3, Tr("you can liquidate this business"));
        ShowMessage();
        return;
    }
    players[player].cash += static_cast<double>(sq.liquidationValue);
    sq.bankrupt = true;
    EmitEvent({.kind = EventKind::Bankrupted, .player = player, .square = s,
               .amount = static_cast<double>(sq.liquidationValue)});
}

void RecoverBusiness(int player) {
    int s = 0;
    if (ChooseOwn(player, true, Tr("No property to recover"), s) == 0) return;
    Square& sq = squares[s];
    Player& p = players[player];
    const double cost = static_cast<double>(sq.recoveryCost);
    if (p.cash >= cost) {  // equal is enough
        p.cash -= cost;
        sq.bankrupt = false;
        EmitEvent({.kind = EventKind::Recovered, .player = player, .square = s, .amount = cost});
    } else {
        SetMessageLine(2, Tr("You can't afford it"));
        ShowMessage();
    }
}
