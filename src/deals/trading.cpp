// Deals between two players: the dealing player picks the other one, both
// players' businesses are shown side by side, one business is picked from
// either list, and it changes hands for the price typed in, if the buyer can
// pay it. There is no acceptance step: the players agree at the screen.
#include <algorithm>
#include <array>
#include <string>

#include "deals/deals.h"
#include "screen/deal_lists.h"
#include "screen/dialogs.h"
#include "screen/entry.h"
#include "screen/keys.h"
#include "state/format.h"
#include "state/game_state.h"

namespace {

// Below this a typed price is no price: only an empty field or 0 gets here.
constexpr double kLowestPrice = 0.10;

const char* const kDealPrompt = "PRESS <RETURN> TO SELECT, <TAB> SWITCH, <SPACE> TO VIEW, <ESC> TO EXIT ";

// The transfer of the business picked, once the boxes are gone: `other` is
// the dealing player's partner.
void MakeDeal(int s, int seller, int buyer, int other) {
    // Only the game's own lists come here; anything else is no deal at all.
    if (s < 1 || s > kSquareCount || seller < 1 || seller > 6 || buyer < 1 || buyer > 6) return;

    const double price = EnterAmount("PRICE OF THIS BUSINESS");
    if (!(price > kLowestPrice)) {
        messageLines[2] = "No money, no deal.";
        return;
    }
    Player& b = players[buyer];
    if (b.cash < price) {  // equal is enough
        SetMessageLines("", b.name + " can't afford it", "");
        return;
    }
    // A computer on the other side must agree; between humans the players
    // agree among themselves at the screen.
    if (players[other].isComputer && !ComputerAgreesToDeal(other, s, price, other == seller)) return;
    Player& sl = players[seller];
    b.cash -= price;
    sl.cash += price;
    // Offices and bankruptcy go with the business.
    squares[s].owner = static_cast<uint8_t>(buyer);
    SetMessageLines(sl.name + " Selling " + squareNames[s], "to " + b.name, "for  $" + FormatReal(price, 8, 2));
}

}  // namespace

int ChooseOtherPlayer(int player) {
    std::array<int, 7> candidates{};
    int n = 0;
    const int slots = std::min<int>(playerCount, 6);
    for (int i = 1; i <= slots; ++i)
        if (i != player && players[i].icon != 0) candidates[++n] = i;
    // Nobody else is left: a menu without items would still answer Enter.
    if (n == 0) return 0;
    for (;;) {
        for (int k = 1; k <= n; ++k) menuItems[k] = players[candidates[k]].name;
        const int choice = RunMenu("TO WHO?", menuItems, 280, 60, n, 10);
        if (choice == kScanF1) continue;
        return choice >= 1 && choice <= n ? candidates[choice] : 0;
    }
}

void TradeBusiness(int player) {
    SetMessageLines("", "", "");
    const int other = ChooseOtherPlayer(player);
    if (other == 0) return;

    SquareList list1{}, list2{};
    int count1 = 0, count2 = 0;
    for (uint8_t s : businessOrder) {  // bankrupt businesses included
        if (squares[s].owner == player)
            list1[++count1] = s;
        else if (squares[s].owner == other)
            list2[++count2] = s;
    }
    if (count1 == 0 && count2 == 0) return;

    const Player& p = players[player];
    const Player& o = players[other];
    const std::string caption1 = Cut(p.name + " $" + FormatReal(p.cash, 8, 2), 30);
    const std::string caption2 = Cut(o.name + " $" + FormatReal(o.cash, 8, 2), 30);
    ShowPrompt(kDealPrompt);
    DealScreen(list1, list2, count1, count2, caption1, caption2, player, other);
    ShowPrompt("");
}

// The entry box and the closing message follow the deal screen's own
// transcript line; the message is shown whatever came of it.
int DealScreen(const SquareList& list1, const SquareList& list2, int count1, int count2,
               const std::string& caption1, const std::string& caption2, int participant1,
               int participant2) {
    SetMessageLines("", "No deal was made. ", "");
    const DealChoice choice = ChooseFromDealLists(list1, list2, count1, count2, caption1, caption2);
    if (choice.position > 0) {
        const bool fromFirst = choice.list == 1;
        MakeDeal(choice.square, fromFirst ? participant1 : participant2, fromFirst ? participant2 : participant1,
                 participant2);
    }
    ShowMessage();
    return choice.position;
}
