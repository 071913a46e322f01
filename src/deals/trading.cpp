// Deals between two players: the dealing player picks the other one, both
// players' businesses are shown side by side, one business is picked from
// either list, and it changes hands for the price typed in, if the buyer can
// pay it. Humans agree at the screen; a computer answers for itself. A
// computer may put a deal of its own at the start of its turn: to another
// computer, who answers for itself, or to a human, who gets it as an offer.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <string>

#include "computer/computer_player.h"
#include "deals/deals.h"
#include "game/game.h"
#include "screen/deal_lists.h"
#include "screen/decider.h"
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

// The businesses and the money change hands, told as sales: each business
// by its giver for the money that goes the other way (all of it with the
// first such business, none with the rest).
void CarryOut(const Deal& deal) {
    players[deal.first].cash -= deal.cash;
    players[deal.second].cash += deal.cash;
    double unsaid = std::abs(deal.cash);
    for (const bool fromFirst : {deal.cash < 0, deal.cash >= 0}) {
        const int giver = fromFirst ? deal.first : deal.second, taker = fromFirst ? deal.second : deal.first;
        for (uint8_t s : businessOrder) {
            if (!((fromFirst ? deal.fromFirst : deal.fromSecond) & SquareBit(s))) continue;
            // Offices and bankruptcy go with the business.
            squares[s].owner = static_cast<uint8_t>(taker);
            EmitEvent({.kind = EventKind::Dealt, .player = giver, .other = taker, .square = s, .amount = unsaid});
            unsaid = 0;
        }
    }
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
    const Deal deal{static_cast<uint8_t>(buyer), static_cast<uint8_t>(seller), 0, SquareBit(s), price};
    // A computer on either side must agree; between humans the players agree
    // among themselves at the screen.
    std::array<int, 2> asked{};
    int answering = 0;
    for (const int p : {seller, buyer}) {
        if (!AnswersAsComputer(p)) continue;
        const Consent answer = StrategyFor(gameState, p).ConsentsToDeal(gameState, p, deal);
        if (answer != Consent::Agrees) {
            SetConsentMessage(p, p == seller, answer);
            return;
        }
        asked[answering++] = p;
    }
    CarryOut(deal);
    // Said once the business has changed hands: a save made at these words
    // holds the deal.
    for (int k = 0; k < answering; ++k) {
        SetConsentMessage(asked[k], asked[k] == seller, Consent::Agrees);
        ShowMessage();
    }
    SetMessageLines(Tr("%1 Selling %2", players[seller].name, squareNames[s]), Tr("to %1", b.name),
                    Tr("for  $%1", FormatReal(price, 8, 2)));
}

// What one side hands over: its businesses, or the money when it gives none.
std::string Handed(uint64_t businesses, double money) {
    std::string text;
    for (uint8_t s : businessOrder)
        if (businesses & SquareBit(s)) text += (text.empty() ? "" : ", ") + Trimmed(squareNames[s]);
    if (text.empty()) return "$" + FormatInt(std::lround(money), 6);
    return text;
}

// The offer a human is asked to accept: what he gives, what he gets and the
// money, which the deal has only one way.
void SetOfferLines(const Deal& deal) {
    const double toHim = deal.cash;
    const std::string gives = Handed(deal.fromSecond, -toHim), gets = Handed(deal.fromFirst, toHim);
    std::string money;
    if (deal.fromFirst != 0 && deal.fromSecond != 0 && toHim != 0)
        money = toHim > 0 ? Tr("and $%1 from %2", FormatInt(std::lround(toHim), 6), Trimmed(players[deal.first].name))
                          : Tr("and you pay $%1", FormatInt(std::lround(-toHim), 6));
    SetMessageLines(Cut(Tr("You give: %1", gives), 40), Cut(Tr("You get:  %1", gets), 40), Cut(money, 40));
}

// Whether each business is its giver's and whoever pays can: what a deal
// needs still, when it is made.
bool StillPossible(const Deal& deal) {
    for (uint8_t s : ownableSquares) {
        if ((deal.fromFirst & SquareBit(s)) && squares[s].owner != deal.first) return false;
        if ((deal.fromSecond & SquareBit(s)) && squares[s].owner != deal.second) return false;
    }
    return players[deal.first].cash >= deal.cash && players[deal.second].cash >= -deal.cash;
}

// A human is asked at his own keys; Esc refuses. Handed to the computer
// from the options menu meanwhile, he is asked no more.
bool HumanAccepts(const Deal& deal) {
    const int human = deal.second;
    DeciderScope asking(human);
    for (;;) {
        SetOfferLines(deal);
        menuItems[1] = Tr("Accept the deal");
        menuItems[2] = Tr("Refuse");
        const std::string title = Cut(Tr("%1 OFFERS A DEAL", Trimmed(players[deal.first].name)), 24);
        const int choice = RunOffer(title, 2, static_cast<int>(title.size()));
        if (choice != kMenuF1) return choice == 1;
        OptionsMenu();
        if (AnswersAsComputer(human)) return false;
    }
}

// A refused offer, which replaces an earlier refusal of the same businesses
// between the same players (the new offer was the better for him); past
// kMaxRefusedDeals the oldest is forgotten.
void Remember(const Deal& deal) {
    std::vector<Deal>& refused = gameState.refusedDeals;
    std::erase_if(refused, [&](const Deal& r) {
        return r.first == deal.first && r.second == deal.second && r.fromFirst == deal.fromFirst &&
               r.fromSecond == deal.fromSecond;
    });
    if (refused.size() >= kMaxRefusedDeals) refused.erase(refused.begin());
    refused.push_back(deal);
}

// The words of a deal made: the game's own for one business, the whole
// exchange for a swap.
void SayDealMade(const Deal& deal) {
    const Player& a = players[deal.first];
    const Player& b = players[deal.second];
    if (deal.fromFirst == 0 || deal.fromSecond == 0) {
        const bool firstSells = deal.fromFirst != 0;
        const Player& seller = firstSells ? a : b;
        const Player& buyer = firstSells ? b : a;
        const uint64_t sold = firstSells ? deal.fromFirst : deal.fromSecond;
        const int one = std::countr_zero(sold);
        // One business in the words of a deal at the screen.
        SetMessageLines(Tr("%1 Selling %2", seller.name,
                           std::has_single_bit(sold) ? std::string(squareNames[one]) : Handed(sold, 0)),
                        Tr("to %1", buyer.name), Tr("for  $%1", FormatReal(std::abs(deal.cash), 8, 2)));
    } else {
        std::string money;
        if (deal.cash != 0)
            money = Tr("and $%1 from %2", FormatInt(std::lround(std::abs(deal.cash)), 6),
                       Trimmed((deal.cash > 0 ? a : b).name));
        SetMessageLines(Cut(Tr("%1 gives %2", Trimmed(a.name), Handed(deal.fromFirst, 0)), 40),
                        Cut(Tr("%1 gives %2", Trimmed(b.name), Handed(deal.fromSecond, 0)), 40), Cut(money, 40));
    }
    ShowMessage();
}

}  // namespace

void SetConsentMessage(int computer, bool sells, Consent answer) {
    std::string words = Tr("IT'S A DEAL");
    if (answer == Consent::NotForThatPrice)
        words = sells ? Tr("I WILL NOT SELL FOR THAT PRICE") : Tr("I WILL NOT BUY FOR THAT PRICE");
    else if (answer == Consent::KeepsReserve)
        words = Tr("I MUST KEEP $%1 IN HAND", StrategyFor(gameState, computer).CashReserve(gameState, computer));
    SetMessageLines(players[computer].name, words, "");
}

void ComputerProposesDeal(int player) {
    const std::optional<Deal> proposed = StrategyFor(gameState, player).ProposesDeal(gameState, player);
    if (!proposed) return;
    const Deal& deal = *proposed;
    const int other = deal.second;
    // A deal of the rules' own form: between two players of the game, with
    // the money (if any) paying for a business that goes the other way.
    if (deal.first != player || other < 1 || other > playerCount || other == player || players[other].icon == 0 ||
        (deal.fromFirst == 0 && deal.fromSecond == 0) || (deal.cash > 0 && deal.fromSecond == 0) ||
        (deal.cash < 0 && deal.fromFirst == 0) || !StillPossible(deal))
        return;
    if (!AnswersAsComputer(other)) {
        const bool accepted = HumanAccepts(deal);
        if (!AnswersAsComputer(other)) {
            // Refused, the offer is not made again.
            if (!accepted) {
                Remember(deal);
                return;
            }
            // A save or a hand-over in the options may have changed the game.
            if (!StillPossible(deal)) return;
            CarryOut(deal);
            SayDealMade(deal);
            return;
        }
    }
    // Asked of the computer through the rules, as any deal with one is.
    if (!StillPossible(deal) || StrategyFor(gameState, other).ConsentsToDeal(gameState, other, deal) != Consent::Agrees)
        return;
    CarryOut(deal);
    SetConsentMessage(other, Gives(deal, other), Consent::Agrees);
    ShowMessage();
    SayDealMade(deal);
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
