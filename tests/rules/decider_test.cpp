// Who answers a dialog when the rules name another player than the one on
// turn: the debtor (a human owing a computer on turn, each payer of a card
// that makes every player pay), the dealing player, whoever pressed F1. Each
// human's dialogs wait for his keys, each computer's close after its pause,
// whoever is on turn; the transcript names the decider of every dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "rules/rules.h"
#include "rules_fixture.h"
#include "screen/keyboard.h"
#include "state/game_state.h"

namespace {

class NamedDeciderTest : public RulesTest {
protected:
    // What each dialog's line says of who decided and what came of it:
    // "list @2 -> 0"; the other lines are left out.
    std::vector<std::string> Decisions() const {
        std::vector<std::string> out;
        for (const std::string& line : written) {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos || line.compare(tab + 1, 1, "@") != 0) continue;
            const std::size_t end = line.find('\t', tab + 1);
            std::string d = line.substr(0, tab) + " " + line.substr(tab + 1, end - tab - 1);
            const std::size_t result = line.rfind("\t-> ");
            if (result != std::string::npos) d += " " + line.substr(result + 1);
            out.push_back(d);
        }
        return out;
    }
};

constexpr int kBobsBusiness = 2;     // liquidation value $800
constexpr int kCarolsBusiness = 4;

struct DeciderCase {
    const char* what;
    std::vector<bool> computer;      // ANN, BOB, CAROL; ANN is on turn
    double bobsCash;                 // he owns a business; CAROL owns one too
    int card;
    std::string keys;
    std::vector<std::string> decisions;
};

TEST_F(NamedDeciderTest, TheRulesNamedDeciderWaitsForItsHumanAndTimesOutForItsComputer) {
    const DeciderCase cases[] = {
        {"a human owing a computer's card deals and bankrupts a business at his own keys",
         {true, false},
         200,
         23,
         "ENTER  DOWN DOWN DOWN ENTER ESC  DOWN DOWN DOWN ENTER ENTER  ESC  ENTER ENTER",
         {"card @1", "menu @2 -> 1", "menu @2 -> 4", "list @2 -> 0", "menu @2 -> 4", "list @2 -> 1",
          "menu @2 -> 0", "message @2", "list @2 -> 1"}},
        {"the payers of a computer's card: the human at Enter, the computer by itself",
         {true, false, true},
         25000,
         23,
         "ENTER ENTER",
         {"card @1", "message @2", "list @2 -> 1", "message @3"}},
        {"the payers of a human's card: the computer by itself, the human at Enter",
         {false, true, false},
         25000,
         23,
         "ENTER  ENTER ENTER",
         {"card @1", "message @2", "message @3", "list @3 -> 1"}},
        {"a human debtor deals with a computer during a computer's turn and reads its answer",
         {true, false, true},
         200,
         23,
         "ENTER  DOWN DOWN ENTER  DOWN ENTER  TAB ENTER \"1\" ENTER  ENTER"
         "  DOWN DOWN DOWN ENTER ENTER  ESC  ENTER ENTER",
         {"card @1", "menu @2 -> 1", "menu @2 -> 3", "menu @2 -> 2", "deal @2 -> 1", "entry @2 -> 1",
          "message @2", "menu @2 -> 4", "list @2 -> 1", "menu @2 -> 0", "message @2", "list @2 -> 1",
          "message @3"}},
        {"F1 in a human debtor's menu on a computer's turn: the options are his",
         {true, false, true},
         200,
         23,
         "F1  DOWN DOWN ENTER  ENTER  DOWN ENTER  ENTER ENTER",
         {"card @1", "menu @2 -> 59", "menu @2 -> 3", "message @2", "menu @2 -> 2", "message @2", "message @2",
          "message @3"}},
        {"F1 in a computer's pause: the options are the keyboard's, not the computer's",
         {true, false},
         25000,
         1,
         "sleep:1000 F1  DOWN DOWN ENTER  ENTER ENTER",
         {"card @1", "message @1", "menu @0 -> 3", "message @0", "message @0"}},
    };
    for (const DeciderCase& c : cases) {
        SCOPED_TRACE(c.what);
        Seat(c.computer);
        for (int s = 1; s <= kSquareCount; ++s) {
            squares[s].owner = 0;
            squares[s].offices = 0;
            squares[s].bankrupt = false;
        }
        players[2].cash = c.bobsCash;
        squares[kBobsBusiness].owner = 2;
        if (c.computer.size() > 2) squares[kCarolsBusiness].owner = 3;
        // A held-back key counts from now.
        Keys("sleep:0 code:1");
        ASSERT_TRUE(KeyPressed());
        ReadKey();
        ClearTranscript();
        ForceCards({c.card});
        Keys(c.keys);

        try {
            DrawCard(c.card < 20);
        } catch (const ProgramExit& e) {
            ADD_FAILURE() << "a computer's dialog waited for keys (exit " << e.code << ")";
        }

        EXPECT_EQ(Decisions(), c.decisions);
        EXPECT_EQ(platform().keysLeft(), 0u) << "a human's dialog closed without his keys";
        // What a failed case left must not reach the next one.
        while (platform().keysLeft() > 0) ReadKey();
        EmptyKeyboard();
    }
}

}  // namespace
