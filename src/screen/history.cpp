#include "screen/history.h"

#include <cmath>
#include <cstdio>

#include "state/card_text.h"
#include "state/game_state.h"

namespace {

// Blanks at either end cut, runs of blanks made one.
std::string Words(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string Name(int player) {
    if (player == 0) return "the bank";
    if (player < 1 || player > 6) return "player " + std::to_string(player);
    const std::string name = Words(players[player].name);
    return name.empty() ? "player " + std::to_string(player) : name;
}

std::string SquareName(int square) {
    return square >= 1 && square <= kSquareCount ? Words(squareNames[square]) : "square " + std::to_string(square);
}

// Whole dollars as such, cents only when there are any.
std::string Dollars(double amount) {
    char buf[64];
    if (amount == std::floor(amount) && std::fabs(amount) < 1e15)
        std::snprintf(buf, sizeof buf, "$%.0f", amount);
    else
        std::snprintf(buf, sizeof buf, "$%.2f", amount);
    return buf;
}

// The card's own words: its deck, then its text.
std::string CardWords(int card) {
    CardText lines;
    if (!ReadCardLines(card, lines)) return "card " + std::to_string(card);
    std::string text;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string w = Words(lines[i]);
        if (w.empty()) continue;
        if (!text.empty()) text += ' ';
        text += w;
    }
    const std::string deck = Words(lines[0]);
    return (deck.empty() ? "card " + std::to_string(card) : deck) + (text.empty() ? "" : ": " + text);
}

std::string Payment(const GameEvent& e) {
    const std::string amount = Dollars(e.amount);
    // From the bank: the one who gets it is the one it happened to.
    if (e.player == 0) {
        switch (e.why) {
            case Why::PayCheck: return Name(e.other) + ": received the " + amount + " pay check";
            case Why::Interest: return Name(e.other) + ": received " + amount + " interest";
            default: return Name(e.other) + ": received " + amount + " from the bank for a card";
        }
    }
    const std::string head = Name(e.player) + ": paid " + amount;
    switch (e.why) {
        case Why::Rent: return head + " rent to " + Name(e.other);
        case Why::Fee: return head + " to the bank for " + SquareName(e.square);
        case Why::CourtFee: return head + " to the bank to leave court";
        default: return head + " to " + Name(e.other) + " for a card";
    }
}

std::string Told(const GameEvent& e) {
    const std::string amount = Dollars(e.amount);
    const std::string debt = e.why == Why::Debt ? " to pay a debt" : "";
    switch (e.kind) {
        case EventKind::Turn: return "";
        case EventKind::Rolled:
            return "rolled " + std::to_string(e.die1) + " and " + std::to_string(e.die2) +
                   (e.die1 == e.die2 ? ", doubles" : "");
        case EventKind::Moved: return "moved to " + SquareName(e.square);
        case EventKind::Paid: return "";
        case EventKind::Bought: return "bought " + SquareName(e.square) + " for " + amount;
        case EventKind::BuiltOffice: return "built an office on " + SquareName(e.square) + " for " + amount;
        case EventKind::SoldOffice: return "sold an office on " + SquareName(e.square) + " for " + amount + debt;
        case EventKind::Bankrupted:
            return "put " + SquareName(e.square) + " into bankruptcy for " + amount + debt;
        case EventKind::Recovered: return "took " + SquareName(e.square) + " out of bankruptcy for " + amount;
        case EventKind::DrewCard: return "drew " + CardWords(e.card);
        case EventKind::Dealt: return "sold " + SquareName(e.square) + " to " + Name(e.other) + " for " + amount;
        case EventKind::WentToCourt:
            if (e.why == Why::ThreeDoubles) return "went to court for three doubles";
            if (e.why == Why::ReportToCourt) return "went to court from " + SquareName(kReportToCourtSquare);
            return "went to court by a card";
        case EventKind::LeftCourt:
            switch (e.why) {
                case Why::Doubles: return "came out of court with doubles";
                case Why::CourtFee: return "came out of court for the fee";
                case Why::ReleaseCard: return "came out of court with a release card";
                default: return "came out of court after three turns";
            }
        case EventKind::Prison:
            return "went to debtor's prison: " + Name(e.other) + " took " + amount + " and the businesses";
        case EventKind::HandedOver:
            return e.why == Why::ToComputer ? "handed to the computer" : "handed to a human";
        case EventKind::Left: return e.why == Why::Conceded ? "conceded and left the game" : "left the game";
        case EventKind::Won: return "won the game";
    }
    return "";
}

}  // namespace

std::string EventWords(const GameEvent& e) {
    if (e.kind == EventKind::Turn) return "--- " + Name(e.player) + "'s turn ---";
    if (e.kind == EventKind::Paid) return Payment(e);
    return Name(e.player) + ": " + Told(e);
}

std::vector<std::string> RecentEvents() {
    std::vector<std::string> out;
    for (const GameEvent& e : KeptEvents()) out.push_back(EventWords(e));
    return out;
}
