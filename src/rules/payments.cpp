// Every movement of money between players and the bank, and the debt handling
// when a payer's cash does not cover what he owes.
#include <string>

#include "computer/computer_player.h"
#include "deals/deals.h"
#include "game/game.h"
#include "rules/rules.h"
#include "screen/decider.h"
#include "screen/dialogs.h"
#include "screen/sprites.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

constexpr int kBank = 0;

const char* const kDealItem = TrKey("  Do some dealing       ");
const char* const kPrisonItem = TrKey("  Go to debtor's prison ");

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
        SetMessageLines(d.name, Tr("You paid  $%1 to the bank.", FormatInt(amount, 6)), "");
    } else {
        SetMessageLines(d.name, Tr("Paid $%1 in cash to %2", FormatInt(amount, 6), players[creditor].name), "");
    }
    ShowMessage();
    if (showAssets && !d.isComputer) ShowAssets(debtor);
}

bool Covers(int player, int16_t amount) { return players[player].cash > static_cast<double>(amount); }

// A computer debtor sells what its strategy names: offices back to the bank
// at full cost, businesses into bankruptcy. Returns true when his cash then
// covers the debt; the caller then pays at once.
bool ForcedSale(int debtor, int16_t amount) {
    Player& d = players[debtor];
    for (const SaleStep& step : StrategyFor(gameState, debtor).SellsToPay(gameState, debtor, amount)) {
        Square& sq = squares[step.square];
        if (step.kind == SaleStep::Kind::SellOffice) {
            sq.offices = static_cast<uint8_t>(sq.offices - 1);
            DrawOffices(step.square);
            d.cash += OfficeSaleValue(sq, true);
            EmitEvent({.kind = EventKind::SoldOffice, .player = debtor, .square = step.square,
                       .amount = OfficeSaleValue(sq, true), .why = Why::Debt});
        } else {
            d.cash += static_cast<double>(sq.liquidationValue);
            sq.bankrupt = true;
            EmitEvent({.kind = EventKind::Bankrupted, .player = debtor, .square = step.square,
                       .amount = static_cast<double>(sq.liquidationValue), .why = Why::Debt});
        }
    }
    return Covers(debtor, amount);
}

// The creditor takes the debtor's cash and businesses, offices and
// bankruptcies included; then the debtor leaves the game.
void DebtorsPrison(int debtor, int creditor) {
    Player& d = players[debtor];
    Player& c = players[creditor];
    SetMessageLines(Tr("Assets of %1 are", d.name), Tr("being transfered to %1", c.name), "");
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
    menuItems[1] = Tr(kDealItem);
    menuItems[2] = Tr(kPrisonItem);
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
    // The debtor answers for his debt, on anyone's turn: each payer of a card
    // that makes every player pay, a human owing a computer who is on turn.
    DeciderScope asking(debtor);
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
                SetMessageLines(Tr("Assets of %1 are", d.name), Tr("being transfered to the bank."), "");
                ShowMessage();
            }
            Forfeit(debtor, creditor);
            return;
        }
        const int choice =
            creditor == kBank
                ? DebtMenu(Tr("You owe $%1, You have $%2", FormatInt(amount, 6), FormatCash(d.cash, 6)), 33)
                : DebtMenu(Tr("Debt is $%1 You have $%2", FormatInt(amount, 6), FormatCash(d.cash, 7)), 32);
        if (d.isComputer) continue;  // handed over meanwhile: the forced sale follows
        switch (choice) {
            case 1:
                MakingDealMenu(debtor);
                break;
            case 2:
                Forfeit(debtor, creditor);
                return;
            case kMenuF1:
                OpenOptions();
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
    SetMessageLines("", Tr("Receive $%1 in cash!", FormatInt(amount, 5)), "");
    ShowMessage();
}

void PayBank(int player, int16_t amount, Why why) { Settle(player, kBank, amount, why); }

void PayPlayer(int debtor, int creditor, int16_t amount, Why why) { Settle(debtor, creditor, amount, why); }
