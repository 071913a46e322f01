#include "state/game_state.h"

#include <algorithm>

#include "state/game_events.h"

GameState gameState;

void ResetGameState() {
    gameState = GameState{};
    SetKeptEvents({});
}

namespace {

IndexedArray<std::string, 1, 44> PaddedNames() {
    static const char* const names[44] = {
        "START", "HARBOR MARKET", "LAUGH BREAK", "JOKE CELLAR", "SURPRISE 1", "LA CANTINA",
        "VALMORADA ZOO", "KEYSTONE HOMES", "INCORPORATION FEES", "VALMORADA KICKERS",
        "VALMORADA GRIDDERS", "COURT ROOM", "BLUE WAVE CRUISES", "TREASURE HUNT 1",
        "SAFEHOLD INSURANCE", "FIZZ COLA", "GALLERIA", "CITY SYMPHONY", "CRAB SHACK", "SURPRISE 2",
        "GRAND BEACH HOTEL", "CITY MAGAZINE", "THE BANK", "SKYLINE AIRWAYS", "COASTAL CELLULAR",
        "SUGAR CANDIES", "FRESHMART", "SEASIDE RACETRACK", "SAFARI PARK", "WAVE 101 FM", "DIET FIZZ",
        "TREASURE HUNT 2", "PLATINUM CARD", "REPORT TO COURT", "REGAL BAYSIDE", "REGAL GRAND",
        "SURPRISE 3", "REGAL HILLS", "AQUA GARDENS", "PIER AMUSEMENTS", "TREASURE HUNT 3",
        "TOP FLOOR GRILL", "OLD MILL TAVERN", "CORNER REALTORS"};
    IndexedArray<std::string, 1, 44> out;
    for (int i = 1; i <= 44; ++i) {
        std::string n = names[i - 1];
        std::size_t width = (i % 2 == 1) ? 18 : 17;
        if (n.size() < width) n.append(width - n.size(), ' ');
        out[i] = n;
    }
    return out;
}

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
    return v != 0 && std::find(set.begin(), set.end(), v) != set.end();
}

}  // namespace

const IndexedArray<std::string, 1, 44> squareNames = PaddedNames();
const SquareList allSquares = [] {
    SquareList all;
    for (int i = 1; i <= kSquareCount; ++i) all[i] = static_cast<uint8_t>(i);
    return all;
}();

const std::array<uint8_t, 32> ownableSquares = {2,  4,  6,  7,  8,  10, 11, 13, 15, 16, 17,
                                                18, 19, 21, 22, 24, 25, 26, 27, 28, 29, 30,
                                                31, 33, 35, 36, 38, 39, 40, 42, 43, 44};
const std::array<uint8_t, 32> businessOrder = {2,  4,  8,  10, 11, 13, 15, 16, 19, 21, 22,
                                               24, 26, 27, 30, 31, 33, 35, 36, 38, 42, 44,
                                               6,  17, 28, 39, 7,  18, 29, 40, 25, 43};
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
const std::array<std::array<uint8_t, 6>, 4> sideBusinesses = {{{2, 4, 8, 10, 11, 0},
                                                               {13, 15, 16, 19, 21, 22},
                                                               {24, 26, 27, 30, 31, 33},
                                                               {35, 36, 38, 42, 44, 0}}};
const std::array<uint8_t, 16> diceTumbleFaces = {6, 8, 7, 9, 7, 8, 6, 9, 7, 8, 9, 6, 7, 8, 9, 6};

const IndexedArray<std::string, 1, 8> computerNames = Padded<1, 8>(
    {" UNIBLAB  ", "  MARVIN  ", " HAL 9000 ", "  ENIAC   ", " KRILL 33 ", " THINKER  ", "  SILVER  ",
     "  NEWTON  "},
    10);
const IndexedArray<std::string, 1, 8> tokenCaptions = Padded<1, 8>(
    {"JET AIRLINER", "RADIO TOWER", "ZOO GORILLA", "BANK TOWER", "HOTEL", "GROCERY BAG", "CRUISE SHIP",
     "CELLULAR PHONE"},
    22);

bool InRaisedPictures(int picture) {
    return picture == 1 || picture == 8 || picture == 19 || picture == 20 || picture == 21;
}
bool InDeckOnePictures(int picture) { return picture == 35 || picture == 42 || picture == 43; }
bool InDeckTwoPictures(int picture) { return picture == 38 || picture == 41 || picture == 44; }
bool InQuartetA(int square) { return Contains(quartetA, square); }
bool InQuartetB(int square) { return Contains(quartetB, square); }

int SideOf(int square) {
    for (int side = 0; side < 4; ++side)
        if (Contains(sideBusinesses[side], square)) return side;
    return -1;
}

const char* LevelWord(ComputerLevel level) {
    switch (level) {
        case ComputerLevel::Easy: return "easy";
        case ComputerLevel::Strong: return "strong";
        case ComputerLevel::Classic: break;
    }
    return "classic";
}

bool LevelFromWord(const std::string& word, ComputerLevel& level) {
    std::string lower;
    for (char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (ComputerLevel l : {ComputerLevel::Classic, ComputerLevel::Easy, ComputerLevel::Strong})
        if (lower == LevelWord(l)) {
            level = l;
            return true;
        }
    return false;
}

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
    return static_cast<double>(forced ? sq.officeCost : sq.officeCost / 2);
}

double HoldingsValue(int player) {
    if (player < 1 || player > 6) return 0;
    const bool forced = players[player].isComputer;
    double value = 0;
    for (const Square& sq : squares) {
        if (sq.owner != player) continue;
        value += sq.offices * OfficeSaleValue(sq, forced);
        if (!sq.bankrupt) value += static_cast<double>(sq.liquidationValue);
    }
    return value;
}
