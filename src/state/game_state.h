// The one global game state: the 44 squares, the six player slots, the global
// variables and the constant board tables. Plain records, read and written
// directly by square number and player number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

using MenuList = IndexedArray<ShortString<40>, 1, 15>;
using SquareList = IndexedArray<uint8_t, 1, 44>;

extern IndexedArray<Square, 1, 44> squares;
extern IndexedArray<Player, 1, 6> players;

extern uint8_t playerCount;
extern uint8_t currentPlayer;
extern uint8_t doublesCount;
extern uint8_t diceTotal;
extern bool gameOver;
extern bool pictureShown;
extern bool rentFree;
// The computer players a human took over in the turn under way: they still
// answer deals as computers until the next turn starts.
extern IndexedArray<bool, 1, 6> madeHumanThisTurn;
extern IndexedArray<ShortString<40>, 1, 3> messageLines;
extern MenuList menuItems;
extern SquareList allSquares;

// Sets the three message lines at once (the caller then shows them).
void SetMessageLines(const std::string& line1, const std::string& line2, const std::string& line3);

// Back to the values a fresh program has before start-up (ResetProgram).
void ResetGameState();

// --- Board tables ----------------------------------------------------------------
constexpr int kSquareCount = 44;
constexpr int kCourtSquare = 12;
constexpr int kBankSquare = 23;
constexpr int kReportToCourtSquare = 34;

// Names padded to 18 (odd squares) or 17 (even squares) characters.
extern const IndexedArray<std::string, 1, 44> squareNames;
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

// Whether player owns every business of the group.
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
