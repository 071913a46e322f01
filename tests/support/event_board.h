// The game as its events tell it: taken from the state once, then changed by
// events alone. Where it differs from the state afterwards, an event is
// missing or says something else than what the rules did.
#pragma once

#include <array>
#include <string>

#include "state/game_events.h"
#include "state/game_state.h"

// Players and squares keep the game's own numbers, both counted from 1, so slot 0 is left out of
// every comparison. An owner of 0 is the bank.
struct EventBoard {
    std::array<double, 7> cash{};
    std::array<int, 7> position{};
    std::array<bool, 7> in{}, inCourt{}, computer{};
    std::array<int, 45> owner{}, offices{};
    std::array<bool, 45> bankrupt{};

    // Seats above playerCount keep their zero defaults here.
    static EventBoard OfGame() {
        EventBoard b;
        for (int p = 1; p <= playerCount; ++p) {
            b.cash[p] = players[p].cash;
            b.position[p] = players[p].position;
            b.in[p] = players[p].icon != 0;
            // Court turns shrink to a flag, because the events tell only of going in and coming
            // out, not of the turns still to sit.
            b.inCourt[p] = players[p].courtTurns > 0;
            b.computer[p] = players[p].isComputer;
        }
        for (int q = 1; q <= kSquareCount; ++q) {
            b.owner[q] = squares[q].owner;
            b.offices[q] = squares[q].offices;
            b.bankrupt[q] = squares[q].bankrupt;
        }
        return b;
    }

    // The first thing the game has otherwise than this board; "" when none.
    std::string DifferenceFromGame() const {
        // The game goes through the same OfGame as the starting board, so both sides are reduced
        // alike before they are compared.
        const EventBoard game = OfGame();
        auto differs = [](const std::string& what, auto inGame, auto told) {
            // Cash prints with six decimals, so a smaller difference is reported as two
            // equal-looking numbers. Flags print as 1 or 0.
            return what + ": " + std::to_string(inGame) + " in the game, " + std::to_string(told) + " by the events";
        };
        for (int p = 1; p <= 6; ++p) {
            const std::string who = "player " + std::to_string(p);
            // Cash is compared exactly, without a tolerance: an amount rounded in the event but
            // not in the state counts as a difference.
            if (game.cash[p] != cash[p]) return differs(who + "'s cash", game.cash[p], cash[p]);
            if (game.position[p] != position[p]) return differs(who + "'s square", game.position[p], position[p]);
            if (game.in[p] != in[p]) return differs(who + " in the game", game.in[p], in[p]);
            if (game.inCourt[p] != inCourt[p]) return differs(who + " in court", game.inCourt[p], inCourt[p]);
            if (game.computer[p] != computer[p]) return differs(who + " a computer", game.computer[p], computer[p]);
        }
        for (int q = 1; q <= kSquareCount; ++q) {
            const std::string what = "square " + std::to_string(q);
            if (game.owner[q] != owner[q]) return differs(what + "'s owner", game.owner[q], owner[q]);
            if (game.offices[q] != offices[q]) return differs(what + "'s offices", game.offices[q], offices[q]);
            if (game.bankrupt[q] != bankrupt[q]) return differs(what + " bankrupt", game.bankrupt[q], bankrupt[q]);
        }
        return "";
    }

    // The bank (0) keeps no cash of its own here.
    void Pay(int from, int to, double amount) {
        // Buying for 3000 by player 2 comes in as Pay(2, 0, 3000) and lowers only cash[2].
        if (from != 0) cash[from] -= amount;
        if (to != 0) cash[to] += amount;
    }

    // Events must be applied in the order they happened, since Prison and Left act on whatever the
    // player owns at that moment.
    void Apply(const GameEvent& e) {
        const int p = e.player, s = e.square;
        switch (e.kind) {
            case EventKind::Moved: position[p] = s; break;
            case EventKind::Paid: Pay(p, e.other, e.amount); break;
            case EventKind::Bought: Pay(p, 0, e.amount); owner[s] = p; break;
            case EventKind::BuiltOffice: Pay(p, 0, e.amount); ++offices[s]; break;
            case EventKind::SoldOffice: Pay(0, p, e.amount); --offices[s]; break;
            case EventKind::Bankrupted: Pay(0, p, e.amount); bankrupt[s] = true; break;
            case EventKind::Recovered: Pay(p, 0, e.amount); bankrupt[s] = false; break;
            // Money and square go opposite ways: e.other pays p and becomes the owner. The offices
            // stay on the square.
            case EventKind::Dealt: Pay(e.other, p, e.amount); owner[s] = e.other; break;
            case EventKind::WentToCourt: position[p] = kCourtSquare; inCourt[p] = true; break;
            case EventKind::LeftCourt: inCourt[p] = false; break;
            // Everything p owns passes to e.other with its offices still standing, unlike in Left.
            // If e.other is 0, the squares go to the bank.
            case EventKind::Prison:
                Pay(p, e.other, e.amount);
                for (int& o : owner)
                    if (o == p) o = e.other;
                break;
            // Any reason other than ToComputer puts a human in the seat.
            case EventKind::HandedOver: computer[p] = e.why == Why::ToComputer; break;
            // Cash and position stay as they were and are still compared afterwards.
            case EventKind::Left:
                // What he still has goes back to the bank, its offices pulled down.
                for (int q = 1; q <= kSquareCount; ++q)
                    if (owner[q] == p) owner[q] = 0, offices[q] = 0;
                in[p] = false;
                break;
            // An event kind not listed above changes nothing here, so if its rule alters a tracked
            // value, DifferenceFromGame reports it.
            default: break;
        }
    }
};
