/*
 * Holds the game being played and the fixed board tables, and answers questions about ownership
 * and worth from the two together. Squares and players count from 1, groups and sides from 0, and
 * a 0 inside a table is an empty slot that searches must skip. OwnsWholeGroup can look at a copied
 * state, while OwnedBusinesses and HoldingsValue read the one global game. Square names are made
 * at program start and again whenever RetranslateSquareNames is called.
 */
#include "state/game_state.h"

#include <algorithm>

#include "state/format.h"
#include "state/game_events.h"
#include "state/translation.h"

GameState gameState;

void ResetGameState() {
    // Assigned in place, so squares, players and the other references bound to its parts stay
    // valid.
    gameState = GameState{};
    // The kept events live outside GameState and would otherwise carry over into the next game.
    SetKeptEvents({});
}

namespace {

// In board order: the name of square n is at n - 1.
const char* const kSquareNames[44] = {
    TrKey("START"), TrKey("HARBOR MARKET"), TrKey("LAUGH BREAK"), TrKey("JOKE CELLAR"),
    TrKey("SURPRISE 1"), TrKey("LA CANTINA"), TrKey("VALMORADA ZOO"), TrKey("KEYSTONE HOMES"),
    TrKey("INCORPORATION FEES"), TrKey("VALMORADA KICKERS"), TrKey("VALMORADA GRIDDERS"), TrKey("COURT ROOM"),
    TrKey("BLUE WAVE CRUISES"), TrKey("TREASURE HUNT 1"), TrKey("SAFEHOLD INSURANCE"), TrKey("FIZZ COLA"),
    TrKey("GALLERIA"), TrKey("CITY SYMPHONY"), TrKey("CRAB SHACK"), TrKey("SURPRISE 2"),
    TrKey("GRAND BEACH HOTEL"), TrKey("CITY MAGAZINE"), TrKey("THE BANK"), TrKey("SKYLINE AIRWAYS"),
    TrKey("COASTAL CELLULAR"), TrKey("SUGAR CANDIES"), TrKey("FRESHMART"), TrKey("SEASIDE RACETRACK"),
    TrKey("SAFARI PARK"), TrKey("WAVE 101 FM"), TrKey("DIET FIZZ"), TrKey("TREASURE HUNT 2"),
    TrKey("PLATINUM CARD"), TrKey("REPORT TO COURT"), TrKey("REGAL BAYSIDE"), TrKey("REGAL GRAND"),
    TrKey("SURPRISE 3"), TrKey("REGAL HILLS"), TrKey("AQUA GARDENS"), TrKey("PIER AMUSEMENTS"),
    TrKey("TREASURE HUNT 3"), TrKey("TOP FLOOR GRILL"), TrKey("OLD MILL TAVERN"), TrKey("CORNER REALTORS")};

// In the language of the game; a translation longer than the room is cut.
IndexedArray<std::string, 1, 44> PaddedNames() {
    IndexedArray<std::string, 1, 44> out;
    for (int i = 1; i <= 44; ++i) {
        std::size_t width = SquareNameWidth(i);
        // Cut first and then padded, so the result has exactly the width. START on square 1 gets
        // 13 blanks to fill 18 places.
        std::string n = Cut(Tr(kSquareNames[i - 1]), width);
        if (n.size() < width) n.append(width - n.size(), ' ');
        out[i] = n;
    }
    return out;
}

IndexedArray<std::string, 1, 44> gSquareNames = PaddedNames();

// Pads only: a longer item stays whole. The list must not have more items than Lo..Hi has places,
// and missing ones would stay empty strings.
template <int Lo, int Hi>
IndexedArray<std::string, Lo, Hi> Padded(std::initializer_list<const char*> items, std::size_t width) {
    IndexedArray<std::string, Lo, Hi> out;
    int i = Lo;
    for (const char* item : items) {
        std::string s = item;
        if (s.size() < width) s.append(width - s.size(), ' ');
        out[i++] = s;
    }
    return out;
}

template <std::size_t N>
bool Contains(const std::array<uint8_t, N>& set, int v) {
    // Zero fills the unused slots, so without the first test square 0 would count as a member of
    // any set that has one.
    return v != 0 && std::find(set.begin(), set.end(), v) != set.end();
}

}  // namespace

// Bound to the list itself, so names made again by RetranslateSquareNames show through it at once.
const IndexedArray<std::string, 1, 44>& squareNames = gSquareNames;
void RetranslateSquareNames() { gSquareNames = PaddedNames(); }
std::size_t SquareNameWidth(int square) { return square % 2 == 1 ? 18 : 17; }
const SquareList allSquares = [] {
    SquareList all;
    for (int i = 1; i <= kSquareCount; ++i) all[i] = static_cast<uint8_t>(i);
    return all;
}();

const std::array<uint8_t, 32> ownableSquares = {2,  4,  6,  7,  8,  10, 11, 13, 15, 16, 17,
                                                18, 19, 21, 22, 24, 25, 26, 27, 28, 29, 30,
                                                31, 33, 35, 36, 38, 39, 40, 42, 43, 44};
// The same 32 squares as ownableSquares in another order: the colour groups one after another,
// then quartetA, quartetB and dicePair. OwnedBusinesses lists in this order.
const std::array<uint8_t, 32> businessOrder = {2,  4,  8,  10, 11, 13, 15, 16, 19, 21, 22,
                                               24, 26, 27, 30, 31, 33, 35, 36, 38, 42, 44,
                                               6,  17, 28, 39, 7,  18, 29, 40, 25, 43};
// The first and last groups have two businesses, hence the zeros.
const std::array<std::array<uint8_t, 3>, 8> groupMembers = {{{2, 4, 0},
                                                             {8, 10, 11},
                                                             {13, 15, 16},
                                                             {19, 21, 22},
                                                             {24, 26, 27},
                                                             {30, 31, 33},
                                                             {35, 36, 38},
                                                             {42, 44, 0}}};
const std::array<uint8_t, 8> groupColors = {2, 6, 13, 14, 12, 9, 4, 5};
const std::array<uint8_t, 4> quartetA = {6, 17, 28, 39};
const std::array<uint8_t, 4> quartetB = {7, 18, 29, 40};
const std::array<uint8_t, 2> dicePair = {25, 43};
// Each side joins two neighbouring rows of groupMembers: side 0 has groups 0 and 1, side 3 has
// groups 6 and 7.
const std::array<std::array<uint8_t, 6>, 4> sideBusinesses = {{{2, 4, 8, 10, 11, 0},
                                                               {13, 15, 16, 19, 21, 22},
                                                               {24, 26, 27, 30, 31, 33},
                                                               {35, 36, 38, 42, 44, 0}}};
const std::array<uint8_t, 16> diceTumbleFaces = {6, 8, 7, 9, 7, 8, 6, 9, 7, 8, 9, 6, 7, 8, 9, 6};

const IndexedArray<std::string, 1, 8> computerNames = Padded<1, 8>(
    {" UNIBLAB  ", "  MARVIN  ", " HAL 9000 ", "  ENIAC   ", " KRILL 33 ", " THINKER  ", "  SILVER  ",
     "  NEWTON  "},
    10);
// These stay keys, not passed through Tr here, so RetranslateSquareNames leaves them alone.
const IndexedArray<std::string, 1, 8> tokenCaptions = Padded<1, 8>(
    {TrKey("JET AIRLINER"), TrKey("RADIO TOWER"), TrKey("ZOO GORILLA"), TrKey("BANK TOWER"), TrKey("HOTEL"),
     TrKey("GROCERY BAG"), TrKey("CRUISE SHIP"), TrKey("CELLULAR PHONE")},
    22);

bool InRaisedPictures(int picture) {
    return picture == 1 || picture == 8 || picture == 19 || picture == 20 || picture == 21;
}
bool InDeckOnePictures(int picture) { return picture == 35 || picture == 42 || picture == 43; }
bool InDeckTwoPictures(int picture) { return picture == 38 || picture == 41 || picture == 44; }
bool InQuartetA(int square) { return Contains(quartetA, square); }
bool InQuartetB(int square) { return Contains(quartetB, square); }

// Square 15 gives 1. Square 6 gives -1 although it can be owned, because the quartets and dicePair
// are on no side's list.
int SideOf(int square) {
    for (int side = 0; side < 4; ++side)
        if (Contains(sideBusinesses[side], square)) return side;
    return -1;
}

const char* LevelWord(ComputerLevel level) {
    switch (level) {
        case ComputerLevel::Easy: return "easy";
        case ComputerLevel::Strong: return "strong";
        // Leaves the switch for the return below, which also serves a value outside the enum.
        case ComputerLevel::Classic: break;
    }
    return "classic";
}

bool LevelFromWord(const std::string& word, ComputerLevel& level) {
    std::string lower;
    // Lowers A to Z by hand, so the result does not depend on the locale.
    for (char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Compares with LevelWord's own words, so the two directions cannot drift apart. When none
    // matches, level keeps its value.
    for (ComputerLevel l : {ComputerLevel::Classic, ComputerLevel::Easy, ComputerLevel::Strong})
        if (lower == LevelWord(l)) {
            level = l;
            return true;
        }
    return false;
}

// group must be 0..7, as it is not checked. A business in bankruptcy still counts as owned, and
// player 0 would match squares without an owner.
bool OwnsWholeGroup(const GameState& state, int player, int group) {
    for (uint8_t member : groupMembers[group])
        if (member != 0 && state.squares[member].owner != player) return false;
    return true;
}

bool OwnsWholeGroup(int player, int group) { return OwnsWholeGroup(gameState, player, group); }

namespace {

template <typename Keep>
int ListOwned(int player, SquareList& list, Keep keep) {
    int count = 0;
    // The count goes up before it is used, so the list starts at 1. Entries after the returned
    // count keep whatever they held.
    for (uint8_t s : businessOrder)
        if (squares[s].owner == player && keep(squares[s])) list[++count] = s;
    return count;
}

}  // namespace

int OwnedBusinesses(int player, SquareList& list) {
    return ListOwned(player, list, [](const Square&) { return true; });
}

int OwnedBusinesses(int player, SquareList& list, bool bankrupt) {
    return ListOwned(player, list, [bankrupt](const Square& sq) { return sq.bankrupt == bankrupt; });
}

double OfficeSaleValue(const Square& sq, bool forced) {
    // The halving is done in whole numbers: an office that cost 125 brings 62 when not forced.
    return static_cast<double>(forced ? sq.officeCost : sq.officeCost / 2);
}

double HoldingsValue(int player) {
    // Guards the index into players, and keeps 0 from collecting the squares nobody owns.
    if (player < 1 || player > 6) return 0;
    const bool forced = players[player].isComputer;
    double value = 0;
    for (const Square& sq : squares) {
        if (sq.owner != player) continue;
        // With 3 offices that cost 100 each and a liquidation value of 200, a human's square adds
        // 3 * 50 + 200 = 350 and a computer's 3 * 100 + 200 = 500. A bankrupt square adds only its
        // offices.
        value += sq.offices * OfficeSaleValue(sq, forced);
        if (!sq.bankrupt) value += static_cast<double>(sq.liquidationValue);
    }
    return value;
}
