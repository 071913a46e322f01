/*
 * Turns game events into sentences in the game's language. EventWords chooses between three
 * shapes: a heading for a turn, a payment told by Payment, or a player's name followed by the
 * phrase Told gives. RecentEvents does this for the kept events in the order it receives them. No
 * text is stored here: names of players and squares are looked up at each call, so an old event is
 * told with the names that hold now.
 */
#include "screen/history.h"

#include <cmath>
#include <cstdio>

#include "state/card_text.h"
#include "state/format.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

// Player 0 stands for the bank and 1 to 6 index the players. Any other number is told as a number,
// so it never reaches the array; an empty name falls back the same way, as "player 3".
std::string Name(int player) {
    if (player == 0) return Tr("the bank");
    if (player < 1 || player > 6) return Tr("player %1", player);
    const std::string name = Words(players[player].name);
    return name.empty() ? Tr("player %1", player) : name;
}

// The range is checked before squareNames is indexed; a square outside 1..kSquareCount is told by
// its number.
std::string SquareName(int square) {
    return square >= 1 && square <= kSquareCount ? Words(squareNames[square]) : Tr("square %1", square);
}

// Whole dollars as such, cents only when there are any.
std::string Dollars(double amount) {
    char buf[64];
    // 1200 gives "$1200" and 12.5 gives "$12.50". A whole amount of 1e15 or more takes the other
    // branch and ends in ".00".
    if (amount == std::floor(amount) && std::fabs(amount) < 1e15)
        std::snprintf(buf, sizeof buf, "$%.0f", amount);
    else
        std::snprintf(buf, sizeof buf, "$%.2f", amount);
    return buf;
}

// The card's own words: its deck, then its text.
std::string CardWords(int card) {
    CardText lines;
    if (!ReadCardLines(card, lines)) return Tr("card %1", card);
    std::string text;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string w = Words(lines[i]);
        if (w.empty()) continue;
        if (!text.empty()) text += ' ';
        text += w;
    }
    const std::string deck = Words(lines[0]);
    // Without a deck line the card's number takes its place; without text the colon goes too.
    return (deck.empty() ? Tr("card %1", card) : deck) + (text.empty() ? "" : ": " + text);
}

// Here e.player is the payer and e.other the receiver, so money from the bank has player 0 and the
// sentence must open with e.other instead.
std::string Payment(const GameEvent& e) {
    const std::string amount = Dollars(e.amount);
    // From the bank: the one who gets it is the one it happened to.
    if (e.player == 0) {
        switch (e.why) {
            case Why::PayCheck: return Tr("%1: received the %2 pay check", Name(e.other), amount);
            case Why::Interest: return Tr("%1: received %2 interest", Name(e.other), amount);
            default: return Tr("%1: received %2 from the bank for a card", Name(e.other), amount);
        }
    }
    const std::string who = Name(e.player);
    // The two fees name the bank outright and do not look at e.other. The default does, and reads
    // "the bank" when it is 0.
    switch (e.why) {
        case Why::Rent: return Tr("%1: paid %2 rent to %3", who, amount, Name(e.other));
        case Why::Fee: return Tr("%1: paid %2 to the bank for %3", who, amount, SquareName(e.square));
        case Why::CourtFee: return Tr("%1: paid %2 to the bank to leave court", who, amount);
        default: return Tr("%1: paid %2 to %3 for a card", who, amount, Name(e.other));
    }
}

// Gives a phrase without its subject, which EventWords puts in front. Turn and Paid are empty here
// because EventWords handles both before it calls this.
std::string Told(const GameEvent& e) {
    const std::string amount = Dollars(e.amount);
    // Only changes the wording of SoldOffice and Bankrupted; the other kinds ignore it.
    const bool debt = e.why == Why::Debt;
    switch (e.kind) {
        case EventKind::Turn: return "";
        case EventKind::Rolled:
            return e.die1 == e.die2 ? Tr("rolled %1 and %2, doubles", e.die1, e.die2)
                                    : Tr("rolled %1 and %2", e.die1, e.die2);
        case EventKind::Moved: return Tr("moved to %1", SquareName(e.square));
        case EventKind::Paid: return "";
        case EventKind::Bought: return Tr("bought %1 for %2", SquareName(e.square), amount);
        case EventKind::BuiltOffice: return Tr("built an office on %1 for %2", SquareName(e.square), amount);
        case EventKind::SoldOffice:
            return debt ? Tr("sold an office on %1 for %2 to pay a debt", SquareName(e.square), amount)
                        : Tr("sold an office on %1 for %2", SquareName(e.square), amount);
        case EventKind::Bankrupted:
            return debt ? Tr("put %1 into bankruptcy for %2 to pay a debt", SquareName(e.square), amount)
                        : Tr("put %1 into bankruptcy for %2", SquareName(e.square), amount);
        case EventKind::Recovered: return Tr("took %1 out of bankruptcy for %2", SquareName(e.square), amount);
        case EventKind::DrewCard: return Tr("drew %1", CardWords(e.card));
        case EventKind::Dealt: return Tr("sold %1 to %2 for %3", SquareName(e.square), Name(e.other), amount);
        case EventKind::WentToCourt:
            if (e.why == Why::ThreeDoubles) return Tr("went to court for three doubles");
            if (e.why == Why::ReportToCourt) return Tr("went to court from %1", SquareName(kReportToCourtSquare));
            return Tr("went to court by a card");
        case EventKind::LeftCourt:
            switch (e.why) {
                case Why::Doubles: return Tr("came out of court with doubles");
                case Why::CourtFee: return Tr("came out of court for the fee");
                case Why::ReleaseCard: return Tr("came out of court with a release card");
                // Every reason without a case above is told as the three turns served, so a new
                // way out of court needs its own case.
                default: return Tr("came out of court after three turns");
            }
        case EventKind::Prison:
            return Tr("went to debtor's prison: %1 took %2 and the businesses", Name(e.other), amount);
        case EventKind::HandedOver:
            return e.why == Why::ToComputer ? Tr("handed to the computer") : Tr("handed to a human");
        case EventKind::Left: return e.why == Why::Conceded ? Tr("conceded and left the game") : Tr("left the game");
        case EventKind::Won: return Tr("won the game");
    }
    return "";
}

}  // namespace

std::string EventWords(const GameEvent& e) {
    // Turn and Paid have to be caught before the last line, where Told's empty answer would leave
    // a bare "ANN: ".
    if (e.kind == EventKind::Turn) return Tr("--- %1's turn ---", Name(e.player));
    if (e.kind == EventKind::Paid) return Payment(e);
    return Tr("%1: %2", Name(e.player), Told(e));
}

std::vector<std::string> RecentEvents() {
    std::vector<std::string> out;
    for (const GameEvent& e : KeptEvents()) out.push_back(EventWords(e));
    return out;
}
