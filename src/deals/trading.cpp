// Deals between two players: the dealing player picks the other one, both
// players' businesses are shown side by side, one business is picked from
// either list, and it changes hands for the price typed in, if the buyer can
// pay it. Humans agree at the screen; a computer answers for itself.
#include <algorithm>
#include <array>
#include <string>

#include "computer/computer_player.h"
#include "computer/rule_constants.h"
#include "deals/deals.h"
#include "screen/deal_lists.h"
#include "screen/dialogs.h"
#include "screen/entry.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

// Below this a typed price is no price: only an empty field or 0 gets here.
constexpr double kLowestPrice = 0.10;

const char* const kDealPrompt = TrKey("PRESS <RETURN> TO SELECT, <TAB> SWITCH, <SPACE> TO VIEW, <ESC> TO EXIT ");

// A computer answers a deal, and so does a player made human in this turn:
// whoever took his seat must not give away what the computer would keep.
bool AnswersAsComputer(int player) { return players[player].isComputer || madeHumanThisTurn[player]; }

// The dealing player handed to the computer in the middle of a deal: nobody
// deals for him any more, and it ends as Esc ends it.
bool DealerGone(int dealer) {
    if (!players[dealer].isComputer) return false;
    SetMessageLines("", Tr("No deal was made. "), "");
    return true;
}

// The transfer of the business picked, once the boxes are gone.
void MakeDeal(int s, int seller, int buyer, int dealer) {
    // Only the game's own lists come here; anything else is no deal at all.
    if (s < 1 || s > kSquareCount || seller < 1 || seller > 6 || buyer < 1 || buyer > 6) return;

    const double price = EnterAmount(Tr("PRICE OF THIS BUSINESS"));
    if (DealerGone(dealer)) return;
    if (!(price > kLowestPrice)) {
        SetMessageLine(2, Tr("No money, no deal."));
        return;
    }
    Player& b = players[buyer];
    if (b.cash < price) {  // equal is enough
        SetMessageLines("", Tr("%1 can't afford it", b.name), "");
        return;
    }
    // A computer on either side must agree; between humans the players agree
    // among themselves at the screen.
    std::array<int, 2> asked{};
    int answering = 0;
    for (const int p : {seller, buyer}) {
        if (!AnswersAsComputer(p)) continue;
        const Consent answer = StrategyFor(p).ConsentsToDeal(gameState, p, s, price, p == seller ? buyer : seller);
        if (answer != Consent::Agrees) {
            SetConsentMessage(p, p == seller, answer);
            return;
        }
        asked[answering++] = p;
    }
    Player& sl = players[seller];
    b.cash -= price;
    sl.cash += price;
    // Offices and bankruptcy go with the business.
    squares[s].owner = static_cast<uint8_t>(buyer);
    EmitEvent({.kind = EventKind::Dealt, .player = seller, .other = buyer, .square = s, .amount = price});
    // Said once the business has changed hands: a save made at these words
    // holds the deal.
    for (int k = 0; k < answering; ++k) {
        SetConsentMessage(asked[k], asked[k] == seller, Consent::Agrees);
        ShowMessage();
    }
    SetMessageLines(Tr("%1 Selling %2", sl.name, squareNames[s]), Tr("to %1", b.name), Tr("for  $%1", FormatReal(price, 8, 2)));
}

}  // namespace

void SetConsentMessage(int computer, bool sells, Consent answer) {
    std::string words = Tr("IT'S A DEAL");
    if (answer == Consent::NotForThatPrice)
        words = sells ? Tr("I WILL NOT SELL FOR THAT PRICE") : Tr("I WILL NOT BUY FOR THAT PRICE");
    else if (answer == Consent::KeepsReserve)
        words = Tr("I MUST KEEP $%1 IN HAND", kBuyingReserve);
    SetMessageLines(players[computer].name, words, "");
}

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
        const int choice = RunMenu(Tr("TO WHO?"), menuItems, 280, 60, n, 10);
        // Handed to the computer while the menu was up: it ends as Esc ends it.
        if (players[player].isComputer) return 0;
        if (choice == kMenuF1) continue;
        return choice >= 1 && choice <= n ? candidates[choice] : 0;
    }
}

void TradeBusiness(int player) {
    SetMessageLines("", "", "");
    const int other = ChooseOtherPlayer(player);
    if (other == 0) return;

    SquareList list1{}, list2{};  // bankrupt businesses included
    const int count1 = OwnedBusinesses(player, list1), count2 = OwnedBusinesses(other, list2);
    if (count1 == 0 && count2 == 0) return;

    const Player& p = players[player];
    const Player& o = players[other];
    const std::string caption1 = Cut(Tr("%1 $%2", p.name, FormatReal(p.cash, 8, 2)), 30);
    const std::string caption2 = Cut(Tr("%1 $%2", o.name, FormatReal(o.cash, 8, 2)), 30);
    ShowPrompt(Tr(kDealPrompt));
    DealScreen(list1, list2, count1, count2, caption1, caption2, player, other);
    ShowPrompt("");
}

// The entry box and the closing message follow the deal screen's own
// transcript line; the message is shown whatever came of it.
int DealScreen(const SquareList& list1, const SquareList& list2, int count1, int count2,
               const std::string& caption1, const std::string& caption2, int participant1,
               int participant2) {
    SetMessageLines("", Tr("No deal was made. "), "");
    const DealChoice choice = ChooseFromDealLists(list1, list2, count1, count2, caption1, caption2);
    if (DealerGone(participant1)) {
        ShowMessage();
        return 0;
    }
    if (choice.position > 0) {
        const bool fromFirst = choice.list == 1;
        MakeDeal(choice.square, fromFirst ? participant1 : participant2, fromFirst ? participant2 : participant1,
                 participant1);
    }
    ShowMessage();
    return choice.position;
}
