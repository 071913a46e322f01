// The one global game state: the 44 squares, the six player slots, the global
// variables and the constant board tables. Plain records, read and written
// directly by square number and player number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/checked.h"

struct Square {
    uint8_t picture = 0;
    int16_t price = 0;
    int16_t liquidationValue = 0;
    int16_t recoveryCost = 0;
    uint8_t offices = 0;
    uint8_t group = 0;
    int16_t officeCost = 0;
    IndexedArray<int16_t, 0, 5> rent;
    int16_t tokenX = 0;
    int16_t tokenY = 0;
    uint8_t owner = 0;
    bool bankrupt = false;
};

struct Player {
    uint8_t icon = 0;
    uint8_t position = 0;
    double cash = 0;
    uint8_t courtTurns = 0;
    uint8_t dismissCards = 0;
    ShortString<10> name;
    bool isComputer = false;
    bool spareFlag = false;
};

// How a seat plays while a computer plays it: by the game's own rules for its
// computers (the default), weaker on purpose, or by the value of the board.
enum class ComputerLevel : uint8_t { Classic, Easy, Strong };
// "classic", "easy", "strong": the level's word in the saved game and on the
// runner's command line; false for any other word (any case is the same).
const char* LevelWord(ComputerLevel level);
bool LevelFromWord(const std::string& word, ComputerLevel& level);

// A deal between two players: the businesses each hands the other, a bit a
// square (SquareBit), and the money the first pays the second (negative: the
// second pays the first). Offices and bankruptcy go with a business.
struct Deal {
    uint8_t first = 0, second = 0;
    uint64_t fromFirst = 0, fromSecond = 0;
    double cash = 0;
    bool operator==(const Deal&) const = default;
};
constexpr uint64_t SquareBit(int square) { return uint64_t{1} << square; }
constexpr std::size_t kMaxRefusedDeals = 200;

using MenuList = IndexedArray<ShortString<40>, 1, 15>;
using SquareList = IndexedArray<uint8_t, 1, 44>;

// Where the game stands, as one value: a computer player can copy it and
// play ahead on the copy without touching the game. What the screen shows
// (the message lines, the menu items, whether a picture is up) is no part of
// it: the screen keeps that itself.
struct GameState {
    IndexedArray<Square, 1, 44> squares;
    IndexedArray<Player, 1, 6> players;
    uint8_t playerCount = 0;
    uint8_t currentPlayer = 1;
    uint8_t doublesCount = 0;
    uint8_t diceTotal = 0;
    bool gameOver = false;
    bool rentFree = false;
    // The computer players a human took over in the turn under way: they still
    // answer deals as computers until the next turn starts.
    IndexedArray<bool, 1, 6> madeHumanThisTurn{};
    // The level each seat plays at whenever a computer plays it.
    IndexedArray<ComputerLevel, 1, 6> levels{};
    // The deals computers offered humans and were refused, the latest for
    // each pair of players and businesses, at most kMaxRefusedDeals: none is
    // offered again.
    std::vector<Deal> refusedDeals;
};

// The game being played. Its parts keep the names the game has always used
// for them, bound to it at compile time, so reading squares[s] costs what it
// did when each was a variable of its own.
extern GameState gameState;
inline constexpr IndexedArray<Square, 1, 44>& squares = gameState.squares;
inline constexpr IndexedArray<Player, 1, 6>& players = gameState.players;
inline constexpr uint8_t& playerCount = gameState.playerCount;
inline constexpr uint8_t& currentPlayer = gameState.currentPlayer;
inline constexpr uint8_t& doublesCount = gameState.doublesCount;
inline constexpr uint8_t& diceTotal = gameState.diceTotal;
inline constexpr bool& gameOver = gameState.gameOver;
inline constexpr bool& rentFree = gameState.rentFree;
inline constexpr IndexedArray<bool, 1, 6>& madeHumanThisTurn = gameState.madeHumanThisTurn;

// Every square, 1..44, for the list that offers any of them.
extern const SquareList allSquares;

// Back to the values a fresh program has before start-up (ResetProgram).
void ResetGameState();

// --- Board tables ----------------------------------------------------------------
constexpr int kSquareCount = 44;
constexpr int kStartSquare = 1;
constexpr int kCourtSquare = 12;
constexpr int kBankSquare = 23;
constexpr int kReportToCourtSquare = 34;

// Names in the language of the game, padded to SquareNameWidth: 18 (odd
// squares) or 17 (even squares) characters.
extern const IndexedArray<std::string, 1, 44>& squareNames;
std::size_t SquareNameWidth(int square);
// The names made again in the language just set (SetLanguage).
void RetranslateSquareNames();
extern const std::array<uint8_t, 32> ownableSquares;   // board order
extern const std::array<uint8_t, 32> businessOrder;    // listing order
extern const std::array<std::array<uint8_t, 3>, 8> groupMembers;  // 0 = empty slot
extern const std::array<uint8_t, 8> groupColors;
extern const std::array<uint8_t, 4> quartetA;
extern const std::array<uint8_t, 4> quartetB;
extern const std::array<uint8_t, 2> dicePair;
extern const std::array<std::array<uint8_t, 6>, 4> sideBusinesses;  // 0 = unused slot
extern const std::array<uint8_t, 16> diceTumbleFaces;
extern const IndexedArray<std::string, 1, 8> computerNames;   // 10 characters each
extern const IndexedArray<std::string, 1, 8> tokenCaptions;   // padded to 22

bool InRaisedPictures(int picture);
bool InDeckOnePictures(int picture);
bool InDeckTwoPictures(int picture);
bool InQuartetA(int square);
bool InQuartetB(int square);
// Which of the four board sides (0..3, the order of sideBusinesses) a
// colour-group business lies on; -1 for any other square.
int SideOf(int square);

// Whether player owns every business of the group (in state, or in the game).
bool OwnsWholeGroup(const GameState& state, int player, int group);
bool OwnsWholeGroup(int player, int group);
// The businesses player owns, in listing order, as list[1..count]; returns
// count. The second form takes only those whose bankrupt flag is as given.
int OwnedBusinesses(int player, SquareList& list);
int OwnedBusinesses(int player, SquareList& list, bool bankrupt);

// What an office brings back when it is sold: half its cost when the player
// sells it, the whole cost in a computer's forced sale.
double OfficeSaleValue(const Square& sq, bool forced);
// What a player's holdings would raise: each office sold (as his own debts
// would sell it: forced for a computer) and each business not yet in
// bankruptcy put into it for its liquidation value.
double HoldingsValue(int player);
