// Faults found by fuzzing whole games with damaged board files: a byte field
// the board file sets to a value no new game can hold reached the rules as an
// index. A sound program either refuses the file as damaged (error 106) or
// keeps such a value from doing harm; it never lets an exception out of the
// turn, and never pays a player who does not exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/rules.h"
#include "state/board_file.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "state/temp_dir.h"
#include "support/game_fixture.h"

namespace {

// A board of zeros but square 2, a business of the first colour group with
// its token on the board; `position` (1..16) of square 2 is set to `value`.
std::string BoardWith(int position, int value) {
    std::vector<int> square2 = {3, 800, 400, 440, 0, 0, 500, 80, 320, 800, 2000, 2800, 3600, 540, 328, 0};
    square2[position - 1] = value;
    std::string text;
    for (int i = 0; i < 16; ++i) text += "0 ";
    text += "\r\n";
    for (int v : square2) text += std::to_string(v) + " ";
    text += "\r\n";
    return text;  // squares 3..44: the file ends early, every field 0
}

bool RunDirectoryBuilt() {
    std::error_code ec;
    for (const char* f : {"squares.dat", "cards.pix", "Valmor1.pix", "Valmor2.pix", "offices.pix", "icons.pix",
                          "iconmask.pix", "Surprise.txt"})
        if (std::filesystem::file_size(std::filesystem::path(VALMORADA_GAME_DIR) / f, ec) == 0 || ec) return false;
    return true;
}

struct DamagedField {
    const char* name;
    int position;      // in the square's 16 numbers
    int value;
    uint8_t ownerNow;  // the owner once play has begun (a purchase)
};

void PrintTo(const DamagedField& c, std::ostream* os) { *os << c.name << " " << c.value; }

class BoardValuesTest : public GameTest, public ::testing::WithParamInterface<DamagedField> {};

TEST_P(BoardValuesTest, LandingOnTheBusinessLetsNoExceptionOut) {
    if (!RunDirectoryBuilt()) GTEST_SKIP() << "the run directory has no pictures yet";
    UseGameDirectory();
    const DamagedField& c = GetParam();
    TempDir dir;
    try {
        ReadBoardFileFrom(dir.Write("squares.dat", BoardWith(c.position, c.value)));
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code, kErrInvalidNumber);  // refused as damaged: sound too
        return;
    }
    if (c.ownerNow != 0) squares[2].owner = c.ownerNow;
    playerCount = 2;
    for (int p = 1; p <= 2; ++p) {
        players[p].icon = static_cast<uint8_t>(10 + p);
        players[p].position = 2;
        players[p].cash = 25000;
        players[p].name = p == 1 ? "ANN" : "BOB";
    }
    currentPlayer = 1;
    Keys("ENTER ENTER ENTER ENTER ENTER ENTER");
    try {
        LandOnSquare(1);
    } catch (const ProgramExit&) {
        // the keys ran out at a later question: the landing itself went through
    } catch (const std::exception& e) {
        ADD_FAILURE() << c.name << " " << c.value << ": " << e.what();
    }
    for (int p = 3; p <= 6; ++p) EXPECT_EQ(players[p].cash, 0) << "player " << p << " was paid";
}

// Found as: "%% squares.dat\n1 40 1 50 14 4 5 50 16 164 4\x18 5 164\0 4 50 164"
// (a business on START owned by player 164): PayPlayer indexed players[164].
// Then: a business with 243 offices, bought by player 2: PayRent read
// rent[243].
INSTANTIATE_TEST_SUITE_P(FuzzRegression, BoardValuesTest,
                         ::testing::Values(DamagedField{"owner", 16, 164, 0}, DamagedField{"owner", 16, 7, 0},
                                           DamagedField{"owner", 16, 5, 0},
                                           DamagedField{"offices", 5, 243, 2}, DamagedField{"offices", 5, 6, 2}),
                         [](const auto& test) {
                             return std::string(test.param.name) + "_" + std::to_string(test.param.value);
                         });

}  // namespace
