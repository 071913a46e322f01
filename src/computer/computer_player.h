// The computer players: every decision a computer makes, asked of the
// strategy that plays its seat. A strategy only decides. It reads the state
// it is handed and nothing else, so that it can be asked on a copy and play
// ahead on it; it draws nothing and shows nothing. The game's files ask it
// and carry the answer out as given, with the words and pictures that go with
// it, so an answer keeps to the rules.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "state/game_state.h"

// The court menu's choices, numbered as the menu numbers them.
enum class CourtMove { Roll = 1, Pay = 2, UseReleaseCard = 3 };

// What a computer does with one of its businesses as it looks after its
// holdings before it rolls.
enum class HoldingsMove { Keep, Recover, BuildOffice };

// One step of the sale that raises the money for a debt: an office sold back
// to the bank, or a business put into bankruptcy.
struct SaleStep {
    enum class Kind : uint8_t { SellOffice, Bankrupt };
    Kind kind;
    uint8_t square;
    bool operator==(const SaleStep&) const = default;
};

// A computer's answer to a deal.
enum class Consent { Agrees, NotForThatPrice, KeepsReserve };

// Random numbers for a strategy to draw, uniform 0..n-1: the game hands it
// its own generator, a strategy playing ahead may use one of its own.
using RandomDraw = std::function<int(int n)>;

class ComputerStrategy {
public:
    virtual ~ComputerStrategy() = default;

    // The bank offers player the business square he stands on, at its price.
    virtual bool BuysBusiness(const GameState& state, int player, int square) const = 0;
    // Player is in court at the start of his turn; a release card is used
    // only when he has one.
    virtual CourtMove InCourt(const GameState& state, int player, const RandomDraw& random) const = 0;
    // Before he rolls, player passes over the squares, the last first, and is
    // asked this for each business he owns, the state as his earlier moves
    // left it. An office goes only on a business of a colour group he owns
    // whole and not in bankruptcy, up to kMaxOffices; only a bankrupt business
    // recovers. Its cost comes out of his cash.
    virtual HoldingsMove LooksAfter(const GameState& state, int player, int square) const = 0;
    // Debtor owes amount and his cash does not cover it (only more cash than
    // a debt pays it): what he sells, in order, up to the step after which it
    // does, or all he would sell when it never does (then he forfeits). An
    // office goes back to the bank at its whole cost; only a business of his
    // without offices goes into bankruptcy, for its liquidation value.
    virtual std::vector<SaleStep> SellsToPay(const GameState& state, int debtor, int16_t amount) const = 0;
    // Computer's answer to deal, of which it is one side: each business
    // handed over is its giver's, and whoever pays can.
    virtual Consent ConsentsToDeal(const GameState& state, int computer, const Deal& deal) const = 0;
    // What computer keeps in hand, which it names when it refuses a deal
    // for its cash.
    virtual int CashReserve(const GameState& state, int computer) const = 0;
    // At the start of his turn player may put a deal to another player
    // (player is its first side); the game asks the other side and makes it
    // if agreed. Only deals the player agrees to himself.
    virtual std::optional<Deal> ProposesDeal(const GameState& state, int player) const = 0;
    // The card that lets player advance to any square: the square, 1..44.
    virtual int ChoosesDestination(const GameState& state, int player) const = 0;
    // The card that sends player to a hotel: 35, 36 or 38.
    virtual int ChoosesHotel(const GameState& state, int player) const = 0;
};

// The strategy that plays seat 1..6 in state: the one place where a seat's
// computer is chosen, by the seat's level (state.levels).
const ComputerStrategy& StrategyFor(const GameState& state, int seat);
const ComputerStrategy& StrategyOfLevel(ComputerLevel level);

// The game's own computer player, the one its rules describe.
const ComputerStrategy& ClassicStrategy();
// Weaker on purpose: it builds late and keeps too much cash, and misjudges
// some deals, though it never gives its businesses away.
const ComputerStrategy& EasyStrategy();
// It plays by the value of the board: the landing odds of its squares, the
// danger of its next moves, the deals that complete its groups.
const ComputerStrategy& StrongStrategy();

// Who holds square once deal is made.
inline int OwnerAfter(const GameState& state, const Deal& deal, int square) {
    if (deal.fromFirst & SquareBit(square)) return deal.second;
    if (deal.fromSecond & SquareBit(square)) return deal.first;
    return state.squares[square].owner;
}
// The money player gets from deal (negative: what he pays).
inline double CashIn(const Deal& deal, int player) {
    return player == deal.first ? -deal.cash : player == deal.second ? deal.cash : 0;
}
// The other side of deal from player.
inline int PartnerIn(const Deal& deal, int player) { return player == deal.first ? deal.second : deal.first; }
// Whether player hands over any business in deal.
inline bool Gives(const Deal& deal, int player) {
    return (player == deal.first ? deal.fromFirst : player == deal.second ? deal.fromSecond : 0) != 0;
}
