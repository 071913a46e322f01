// What the square a token comes to rest on demands: the purchase offer, rent,
// the two fees, the interest of THE BANK and the COURT ROOM greeting.
#include <algorithm>

#include "deals/deals.h"
#include "rules/rules.h"
#include "screen/dialogs.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

constexpr int kLaughBreak = 3;
constexpr int kIncorporationFees = 9;

void Say(const std::string& text) {
    SetMessageLines("", text, "");
    ShowMessage();
}

// The interest roll is shown like any other but is never a double of the turn.
void PayInterest(int player) {
    Say(Tr("Collect interest on investments"));
    const uint8_t keptDoubles = doublesCount;
    const int total = RollDice();
    doublesCount = keptDoubles;
    const int16_t interest = static_cast<int16_t>(total * 100);
    SetMessageLines("", Tr("You receive  $%1", FormatInt(interest, 5)), "");
    ShowMessage();
    players[player].cash += static_cast<double>(interest);
    EmitEvent({.kind = EventKind::Paid, .other = player, .square = kBankSquare, .amount = static_cast<double>(interest),
               .why = Why::Interest});
    if (!players[player].isComputer) ShowAssets(player);
}

template <std::size_t N>
int16_t QuartetRent(const Square& sq, const std::array<uint8_t, N>& quartet, int owner) {
    // Only the owner's members that still earn count; bankrupt ones do not.
    const auto held = std::count_if(quartet.begin(), quartet.end(), [owner](uint8_t s) {
        return squares[s].owner == owner && !squares[s].bankrupt;
    });
    return sq.rent[static_cast<int>(std::max<long>(held, 1)) - 1];
}

}  // namespace

void PayRent(int player) {
    const int s = players[player].position;
    const Square& sq = squares[s];
    const int owner = sq.owner;
    int16_t rent;
    if (s == dicePair[0] || s == dicePair[1]) {
        // The partner square counts even when it is in bankruptcy.
        const int m = (squares[dicePair[0]].owner == owner && squares[dicePair[1]].owner == owner) ? 100 : 50;
        rent = static_cast<int16_t>(diceTotal * m);
    } else if (InQuartetB(s)) {
        rent = QuartetRent(sq, quartetB, owner);
    } else if (InQuartetA(s)) {
        rent = QuartetRent(sq, quartetA, owner);
    } else {
        rent = sq.rent[sq.offices];
    }
    PayPlayer(player, owner, rent, Why::Rent);
}

void LandOnSquare(int player) {
    Player& p = players[player];
    const int s = p.position;
    Square& sq = squares[s];
    if (sq.price > 0) {
        if (sq.owner == 0) {
            OfferPurchase(player);
        } else if (sq.owner == player) {
            Say(Tr("You own this business"));
        } else if (sq.bankrupt) {
            Say(Tr("No rent, business is bankrupt"));
        } else if (rentFree) {
            Say(Tr("RENT FREE! LUCKY ME"));
            rentFree = false;
        } else {
            PayRent(player);
        }
    } else if (s == kLaughBreak) {
        PayBank(player, 250, Why::Fee);
    } else if (s == kIncorporationFees) {
        PayBank(player, 3000, Why::Fee);
    } else if (s == kBankSquare) {
        PayInterest(player);
    } else if (s == kCourtSquare && p.courtTurns == 0) {
        Say(Tr("Just passing through."));
    }
    // Nothing more to show once the game is won.
    if (p.isComputer && !gameOver) ShowAssets(player);
}
