// A computer player on the other side of a deal agrees or refuses: nobody sits
// at the keyboard for it, so it weighs what it gives against what it gets.
#include <cmath>

#include "deals/deals.h"
#include "screen/dialogs.h"
#include "state/game_state.h"

namespace {

// The cash a computer keeps in hand after spending, as when it buys from the bank.
constexpr double kComputerReserve = 2000;
// A business that makes or breaks a whole colour group is worth this much more.
constexpr double kWholeGroupFactor = 2;

bool InColourGroup(const Square& sq) { return sq.group <= 7; }

// Whether every other member of the business's colour group belongs to player.
bool OwnsRestOfGroup(int player, int square) {
    for (uint8_t m : groupMembers[squares[square].group])
        if (m != 0 && m != square && squares[m].owner != player) return false;
    return true;
}

}  // namespace

double ComputerDealValue(int computer, int square) {
    const Square& sq = squares[square];
    double value = static_cast<double>(sq.price) + static_cast<double>(sq.offices) * sq.officeCost;
    // A business in bankruptcy earns nothing until its recovery is paid.
    if (sq.bankrupt) value -= sq.recoveryCost;
    // Selling breaks a group the computer holds whole; buying completes one.
    if (InColourGroup(sq) && OwnsRestOfGroup(computer, square)) value *= kWholeGroupFactor;
    return std::max(value, 0.0);
}

bool ComputerAgreesToDeal(int computer, int square, double price, bool computerSells) {
    const Player& c = players[computer];
    const double value = ComputerDealValue(computer, square);
    bool agrees;
    if (computerSells)
        agrees = price >= value;
    else
        agrees = price <= value && price + kComputerReserve <= c.cash;
    if (agrees) {
        ShowMessageLines(c.name, "IT'S A DEAL", "");
    } else {
        SetMessageLines(c.name, computerSells ? "I WILL NOT SELL FOR THAT PRICE" : "I WILL NOT BUY FOR THAT PRICE",
                        "");
    }
    return agrees;
}
