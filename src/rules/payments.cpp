// Every movement of money between players and the bank, and the debt handling
// when a payer's cash does not cover what he owes.
#include <string>

#include "deals/deals.h"
#include "game/game.h"
#include "rules/rules.h"
#include "screen/dialogs.h"
#include "screen/sprites.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"

namespace {

constexpr int kBank = 0;
constexpr int kForcedSalePasses = 4;

const char* const kDealItem = "  Do some dealing       ";
const char* const kPrisonItem = "  Go to debtor's prison ";

// The payment proper; the caller has checked that the cash is strictly
// greater than the amount.
void MakePayment(int debtor, int creditor, int16_t amount, Why why, bool showAssets) {
    Player& d = players[debtor];
    const double a = static_cast<double>(amount);
    d.cash -= a;
    if (creditor != kBank) players[creditor].cash += a;
    // Rent and the fees are for the square he stands on.
    const int square = why == Why::Rent || why == Why::Fee ? d.position : 0;
    EmitEvent(
        {.kind = EventKind::Paid, .player = debtor, .other = creditor, .square = square, .amount = a, .why = why});
    if (creditor == kBank) {
        SetMessageLines(d.name, "You paid  $" + FormatInt(amount, 6) + " to the bank.", "");
    } else {
        SetMessageLines(d.name, "Paid $" + FormatInt(amount, 6) + " in cash to " + players[creditor].name, "");
    }
    ShowMessage();
    if (showAssets && !d.isComputer) ShowAssets(debtor);
}

bool Covers(int player, int16_t amount) { return players[player].cash > static_cast<double>(amount); }

// A computer debtor sells offices back to the bank at full cost and puts
// businesses into bankruptcy, lowest square first, until his cash covers the
// debt. Returns true when it does; the caller then pays at once.
bool ForcedSale(int debtor, int16_t amount) {
    Player& d = players[debtor];
    for (int pass = 1; pass <= kForcedSalePasses; ++pass) {
        for (uint8_t s : ownableSquares) {
            Square& sq = squares[s];
            if (sq.owner != debtor || sq.bankrupt) continue;
            if (sq.group <= 7) {
                for (uint8_t m : groupMembers[sq.group]) {
                    if (m == 0) continue;
                    Square& member = squares[m];
                    if (member.owner != debtor || member.offices == 0) continue;
                    member.offices = static_cast<uint8_t>(member.offices - 1);
                    DrawOffices(m);
                    d.cash += OfficeSaleValue(member, true);
                    EmitEvent({.kind = EventKind::SoldOffice, .player = debtor, .square = m,
                               .amount = OfficeSaleValue(member, true), .why = Why::Debt});
                }
            }
            if (Covers(debtor, amount)) return true;
            if (sq.offices == 0) {
                d.cash += static_cast<double>(sq.liquidationValue);
                sq.bankrupt = true;
                EmitEvent({.kind = EventKind::Bankrupted, .player = debtor, .square = s,
                           .amount = static_cast<double>(sq.liquidationValue), .why = Why::Debt});
                if (Covers(debtor, amount)) return true;
            }
        }
    }
    return false;
}

// The creditor takes the debtor's cash and businesses, offices and
// bankruptcies included; then the debtor leaves the game.
void DebtorsPrison(int debtor, int creditor) {
    Player& d = players[debtor];
    Player& c = players[creditor];
    SetMessageLines("Assets of " + d.name + " are", "being transfered to " + c.name, "");
    ShowMessage();
    // A hand-over, not a copy: the debtor keeps nothing (his assets view after
    // the landing would otherwise still show the cash the creditor got).
    const double cash = d.cash;
    c.cash += d.cash;
    d.cash = 0;
    for (Square& sq : squares)
        if (sq.owner == debtor) sq.owner = static_cast<uint8_t>(creditor);
    EmitEvent({.kind = EventKind::Prison, .player = debtor, .other = creditor, .amount = cash});
    DropOut(debtor);
}

int DebtMenu(const std::string& title, int width) {
    menuItems[1] = kDealItem;
    menuItems[2] = kPrisonItem;
    return RunMenu(title, menuItems, 280, 60, 2, width);
}

bool DebtHandlingOver(int debtor) { return gameOver || players[debtor].icon == 0; }

// A debtor who cannot pay leaves the game: the bank takes his businesses
// back as they are, a player takes them over with his cash.
void Forfeit(int debtor, int creditor) {
    if (creditor == kBank)
        DropOut(debtor);
    else
        DebtorsPrison(debtor, creditor);
}

int settlementsUnderWay = 0;

// A payment the debtor's cash may not cover: until it does, a computer sells
// what it must and a human deals, or the debtor forfeits.
void Settle(int debtor, int creditor, int16_t amount, Why why) {
    Player& d = players[debtor];
    if (DebtHandlingOver(debtor)) return;
    if (Covers(debtor, amount)) {
        MakePayment(debtor, creditor, amount, why, true);
        return;
    }
    SettlementUnderWay settling;
    while (!DebtHandlingOver(debtor)) {
        if (Covers(debtor, amount)) {
            settling.End();
            MakePayment(debtor, creditor, amount, why, true);
            return;
        }
        if (d.isComputer) {
            if (ForcedSale(debtor, amount)) {
                settling.End();
                MakePayment(debtor, creditor, amount, why, false);
                return;
            }
            // A player creditor's prison says where the assets go itself.
            if (creditor == kBank) {
                SetMessageLines("Assets of " + d.name + " are", "being transfered to the bank.", "");
                ShowMessage();
            }
            Forfeit(debtor, creditor);
            return;
        }
        const int choice =
            creditor == kBank
                ? DebtMenu("You owe $" + FormatInt(amount, 6) + ", You have $" + FormatCash(d.cash, 6), 33)
                : DebtMenu("Debt is $" + FormatInt(amount, 6) + " You have $" + FormatCash(d.cash, 7), 32);
        if (d.isComputer) continue;  // handed over meanwhile: the forced sale follows
        switch (choice) {
            case 1:
                MakingDealMenu(debtor);
                break;
            case 2:
                Forfeit(debtor, creditor);
                return;
            case kMenuF1:
                OptionsMenu();
                break;
            default:  // Esc: ask again
                break;
        }
    }
}

}  // namespace

SettlementUnderWay::SettlementUnderWay() { ++settlementsUnderWay; }

void SettlementUnderWay::End() {
    if (active_) --settlementsUnderWay;
    active_ = false;
}

bool SettlementPending() { return settlementsUnderWay > 0; }

void ReceiveCash(int player, int16_t amount) {
    players[player].cash += static_cast<double>(amount);
    EmitEvent({.kind = EventKind::Paid, .other = player, .amount = static_cast<double>(amount), .why = Why::Card});
    SetMessageLines("", "Receive $" + FormatInt(amount, 5) + " in cash!", "");
    ShowMessage();
}

void PayBank(int player, int16_t amount, Why why) { Settle(player, kBank, amount, why); }

void PayPlayer(int debtor, int creditor, int16_t amount, Why why) { Settle(debtor, creditor, amount, why); }
