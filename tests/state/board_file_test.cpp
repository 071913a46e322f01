/*
 * Checks how the text of a board file becomes the global squares: 44 squares of 16 numbers each,
 * 704 in all, read in order. Whole boards are built with BoardNumbers and Join, read with
 * ReadBoardFileFrom and compared by ExpectSquare, which takes its expected numbers from Value just
 * as the text does. The tests share squares, so Scribble dirties it first where a read must prove
 * that it replaces old contents. Failures arrive as RunTimeError.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "state/board_file.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "state/temp_dir.h"
#include "support/special_files.h"

namespace {

// Number k (0..15) of square s in the test board: distinct everywhere, and
// large enough that the byte fields show their low 8 bits.
int Value(int s, int k) {
    // A board may hold no offices above 5, no owner and no token off the
    // screen: the byte fields still show their low 8 bits within that.
    if (k == 4) return 256 * s + s % 6;
    if (k == 15) return 256 * s;
    // 13 * 44 = 572 and 7 * 44 = 308 keep even the last square within the largest accepted token
    // place, 594 and 328.
    if (k == 13) return 13 * s;
    if (k == 14) return 7 * s;
    return s * 100 + k;
}

std::vector<int> BoardNumbers(int squaresWritten = 44) {
    std::vector<int> n;
    for (int s = 1; s <= squaresWritten; ++s)
        for (int k = 0; k < 16; ++k) n.push_back(Value(s, k));
    return n;
}

// The separator also follows the last number, so text that a caller appends starts a new token.
std::string Join(const std::vector<int>& numbers, const std::string& separator) {
    std::string text;
    for (int v : numbers) text += std::to_string(v) + separator;
    return text;
}

// A square the file did not reach must read as zeros. For one that is present, the byte fields are
// cut first: square 3's picture is written as 300 and expected as 300 & 0xFF = 44.
void ExpectSquare(int s, bool present) {
    auto v = [&](int k) { return present ? Value(s, k) : 0; };
    const Square& sq = squares[s];
    SCOPED_TRACE("square " + std::to_string(s));
    EXPECT_EQ(sq.picture, v(0) & 0xFF);
    EXPECT_EQ(sq.price, v(1));
    EXPECT_EQ(sq.liquidationValue, v(2));
    EXPECT_EQ(sq.recoveryCost, v(3));
    EXPECT_EQ(sq.offices, v(4) & 0xFF);
    EXPECT_EQ(sq.group, v(5) & 0xFF);
    EXPECT_EQ(sq.officeCost, v(6));
    for (int r = 0; r <= 5; ++r) EXPECT_EQ(sq.rent[r], v(7 + r));
    EXPECT_EQ(sq.tokenX, v(13));
    EXPECT_EQ(sq.tokenY, v(14));
    EXPECT_EQ(sq.owner, v(15) & 0xFF);
    // No number in the file sets this flag, so after Scribble it is false only if the read itself
    // resets it.
    EXPECT_FALSE(sq.bankrupt);
}

// Leftovers that a read must overwrite.
void Scribble() {
    for (Square& sq : squares) {
        sq.price = -7;
        sq.owner = 9;
        sq.bankrupt = true;
    }
}

int ErrorCode(const std::string& path) {
    try {
        ReadBoardFileFrom(path);
    } catch (const RunTimeError& e) {
        return e.code;
    }
    return 0;
}

TEST(BoardFile, LineDivisionCarriesNoMeaning) {
    TempDir dir;
    struct Layout {
        const char* name;
        std::string text;
    };
    const std::vector<Layout> layouts = {
        {"one line", Join(BoardNumbers(), " ")},
        {"one number a line", Join(BoardNumbers(), "\r\n")},
        {"tabs and control codes", "\t\x01" + Join(BoardNumbers(), "\f\x1f \n\n")},
        {"no separator after the last", [] {
             std::string t = Join(BoardNumbers(), " ");
             t.pop_back();
             return t;
         }()},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        Scribble();
        ReadBoardFileFrom(dir.Write("squares.dat", layout.text));
        for (int s = 1; s <= 44; ++s) ExpectSquare(s, true);
    }
}

TEST(BoardFile, MissingNumbersReadAsZero) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        int squaresPresent;
    };
    // If reading went on past Ctrl-Z in the second case, square 21 would take the numbers of
    // square 1.
    const std::vector<Case> cases = {
        {"cut after square 40", Join(BoardNumbers(40), "\r\n"), 40},
        {"Ctrl-Z then more text", Join(BoardNumbers(20), " ") + "\x1a" + Join(BoardNumbers(), " ") + " junk", 20},
        {"Ctrl-Z right after a number", Join(BoardNumbers(3), " ") + "\x1a", 3},
        {"empty file", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scribble();
        ReadBoardFileFrom(dir.Write("squares.dat", c.text));
        for (int s = 1; s <= 44; ++s) ExpectSquare(s, s <= c.squaresPresent);
    }
}

TEST(BoardFile, CtrlZEndsTheNumberItTouches) {
    TempDir dir;
    std::vector<int> n = BoardNumbers(1);
    // The literal is split because a hex escape takes in all hex digits that follow, so 66 would
    // become part of it. The 55 is number 17, square 2's picture.
    std::string text = Join(n, " ") + "55\x1a" "66 77";
    ReadBoardFileFrom(dir.Write("squares.dat", text));
    EXPECT_EQ(squares[2].picture, 55);
    EXPECT_EQ(squares[2].price, 0);
}

TEST(BoardFile, NumbersAfterTheLastAreNotRead) {
    TempDir dir;
    // Read as a number, 1x2 would raise an error, so a quiet return shows that reading stops after
    // number 704.
    ReadBoardFileFrom(dir.Write("squares.dat", Join(BoardNumbers(), " ") + "1x2 not a number"));
    ExpectSquare(44, true);
}

TEST(BoardFile, ByteFieldsKeepTheLowEightBits) {
    TempDir dir;
    std::vector<int> n(704, 0);
    n[0] = -1;     // picture
    // 261 - 256 = 5: the limit of 5 offices applies to the stored byte, not to the number as
    // written.
    n[4] = 261;    // offices
    n[5] = -256;   // group
    n[15] = 512;   // owner
    n[1] = -32768; // price keeps its sign
    n[16 + 1] = 32767;
    ReadBoardFileFrom(dir.Write("squares.dat", Join(n, "\n")));
    EXPECT_EQ(squares[1].picture, 255);
    EXPECT_EQ(squares[1].offices, 5);
    EXPECT_EQ(squares[1].group, 0);
    EXPECT_EQ(squares[1].owner, 0);
    EXPECT_EQ(squares[1].price, -32768);
    EXPECT_EQ(squares[2].price, 32767);
}

TEST(BoardFile, ValuesNoGameCanHoldAreADamagedBoard) {
    TempDir dir;
    // The token limits keep a 46 by 22 sprite on the 640 by 350 screen: 594 + 46 = 640 and 328 +
    // 22 = 350.
    const struct {
        int field, value;
    } cases[] = {{4, 6}, {15, 1}, {13, 595}, {13, -1}, {14, 329}, {14, -1}};
    for (const auto& c : cases) {
        std::vector<int> n(704, 0);
        n[16 * 7 + c.field] = c.value;   // square 8
        try {
            ReadBoardFileFrom(dir.Write("squares.dat", Join(n, " ")));
            ADD_FAILURE() << "number " << c.field + 1 << " = " << c.value << " accepted";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code, kErrInvalidNumber);
        }
        // The same field at its limit must pass, which pins the boundary from both sides, such as
        // 5 offices against 6.
        n[16 * 7 + c.field] = c.field == 13 ? 594 : c.field == 14 ? 328 : c.field == 4 ? 5 : 0;
        EXPECT_NO_THROW(ReadBoardFileFrom(dir.Write("squares.dat", Join(n, " "))));
    }
}

TEST(BoardFile, SignsAndLeadingZerosAreNumbers) {
    TempDir dir;
    // Three numbers and 701 zeros make a full board. The long run of zeros shows that length alone
    // is no overflow.
    std::string text = "+7 -0 0000000000000000000012 " + Join(std::vector<int>(701, 0), " ");
    ReadBoardFileFrom(dir.Write("squares.dat", text));
    EXPECT_EQ(squares[1].picture, 7);
    EXPECT_EQ(squares[1].price, 0);
    EXPECT_EQ(squares[1].liquidationValue, 12);
}

TEST(BoardFile, ABadTokenIsInvalidNumericFormat) {
    TempDir dir;
    // 32768 and -32769 lie one step outside the signed 16-bit range, whose two ends are accepted
    // as prices above.
    const char* tokens[] = {"12x", "x12", "-", "+", "1-2", "--1", "1.5", "32768", "-32769",
                            "99999999999999999999", "$1F", "\x80"};
    for (const char* token : tokens) {
        SCOPED_TRACE(token);
        std::string text = "1 2 3 " + std::string(token) + " " + Join(BoardNumbers(), " ");
        EXPECT_EQ(ErrorCode(dir.Write("squares.dat", text)), kErrInvalidNumber);
    }
    // A bad token after the end of the file is never read.
    EXPECT_EQ(ErrorCode(dir.Write("squares.dat", "1 2\x1a" "bad")), 0);
}

TEST(BoardFile, MissingOrUnreadableFileIsFileNotFound) {
    TempDir dir;
    EXPECT_EQ(ErrorCode(dir.File("squares.dat")), kErrFileNotFound);
    for (const auto& c : kSpecialFiles) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PlaceSpecialFile(dir.File("special.dat"), c.kind));
        EXPECT_EQ(ErrorCode(dir.File("special.dat")), kErrFileNotFound);
    }

    // ReadBoardFile takes no path and looks in the working directory, so the test moves into the
    // temporary one and must go back at the end, because the directory belongs to the whole
    // process.
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    try {
        ReadBoardFile();
        ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code, kErrFileNotFound);
        EXPECT_EQ(e.file, "squares.dat");
    }
    dir.Write("squares.dat", Join(BoardNumbers(), " "));
    ReadBoardFile();
    ExpectSquare(44, true);
    ASSERT_EQ(chdir(old), 0);
}

}  // namespace
