// The turn loop: the cycle of players, the court and its counter, the
// computer's court decisions, doubles, and F1 during a turn.
#include <algorithm>

#include "app/runner_instruments.h"
#include "game/game.h"
#include "platform/headless/headless_platform.h"
#include "screen/random.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

namespace {

class TurnLoopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseGameDirectory();
        InstallGameHooks();
        playerCount = 2;
        const char* names[] = {"  ALICE   ", "   BOB    ", "  CAROL   ", "   DAN    "};
        for (int p = 1; p <= 4; ++p) {
            players[p].icon = static_cast<uint8_t>(10 + p);
            players[p].position = 1;
            players[p].cash = 25000;
            players[p].name = names[p - 1];
            players[p].isComputer = false;
        }
        currentPlayer = 1;
    }

    // Plays until the script has no key left for a wait (90), the turn limit
    // (91) or the end of the game (0).
    int Play() {
        try {
            PlayGame();
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return 0;
    }

    // The same under a turn limit, for games that need no keys.
    int PlayTurns(long turns) {
        RunnerInstrumentOptions options;
        options.maxTurns = turns;
        options.transcript = [this](const std::string& line) { KeepLine(line); };
        RunnerInstruments limited(std::move(options));
        const ScopedInstruments installed(&limited);
        return Play();
    }

    std::vector<int> TurnOrder() const {
        std::vector<int> order;
        for (const auto& l : Lines("turn")) order.push_back(std::stoi(l.substr(5)));
        return order;
    }

    std::string Name(int p) const { return players[p].name.str(); }
};

// A seed under which the first Random(2000) draw satisfies want.
template <typename Want>
uint64_t SeedWithThreshold(Want want) {
    for (uint64_t seed = 1; seed < 200000; ++seed) {
        RandSeed(seed);
        if (want(Random(2000))) return seed;
    }
    ADD_FAILURE() << "no such seed";
    return 1;
}

}  // namespace

TEST_F(TurnLoopTest, CourtCounterReleasesAtTheStartOfTheThirdTurn) {
    for (int p = 1; p <= 2; ++p) {
        players[p].position = 12;
        players[p].courtTurns = 1;
    }
    players[2].isComputer = true;
    players[2].cash = 1000;  // too poor to pay: always rolls
    ForceDice({{1, 2}, {1, 2}, {1, 2}, {1, 2}});
    // Roll, roll, then the release message; the keys run out at the turn menu.
    Keys("ENTER ENTER ENTER");

    EXPECT_EQ(Play(), kExitKeysExhausted);

    EXPECT_EQ(TurnOrder(), (std::vector<int>{1, 2, 1, 2, 1}));
    const std::string courtMenu =
        Tabs({"menu", Name(1) + " IN COURT", "Roll for doubles", "Pay $2000 ", "-> 1"});
    EXPECT_EQ(Lines("menu"), (std::vector<std::string>{courtMenu, courtMenu}));
    EXPECT_EQ(Lines("message").back(),
              Tabs({"message", "", "After 3 turns, you are free from court", ""}));
    EXPECT_EQ(Lines("roll").size(), 4u);
    EXPECT_EQ(players[1].courtTurns, 0);
    EXPECT_EQ(players[1].position, 12);
    EXPECT_EQ(players[2].courtTurns, 3);
}

TEST_F(TurnLoopTest, PayingTheCourtNeedsMoreThan2000) {
    players[1].position = 12;
    players[1].courtTurns = 1;
    players[1].cash = 2000;
    Keys("DOWN ENTER ENTER");

    EXPECT_EQ(Play(), kExitKeysExhausted);

    EXPECT_TRUE(Has(Tabs({"message", "", "You don't have enough cash!", ""})));
    EXPECT_EQ(Lines("menu").front(),
              Tabs({"menu", Name(1) + " IN COURT", "Roll for doubles", "Pay $2000 ", "-> 2"}));
    EXPECT_EQ(players[1].cash, 2000);
    EXPECT_EQ(players[1].courtTurns, 2);
}

TEST_F(TurnLoopTest, ACaseDismissedCardFreesAHumanWhoThenPlaysHisTurn) {
    players[1].position = 12;
    players[1].courtTurns = 1;
    players[1].dismissCards = 1;
    // Use the card, confirm it, confirm "Just passing through."; then the turn menu.
    Keys("UP ENTER ENTER ENTER");

    EXPECT_EQ(Play(), kExitKeysExhausted);

    EXPECT_EQ(Lines("menu").front(), Tabs({"menu", Name(1) + " IN COURT", "Roll for doubles",
                                           "Pay $2000 ", "Use case dismissed card", "-> 3"}));
    const auto messages = Lines("message");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], Tabs({"message", "", "Used release from court card", ""}));
    EXPECT_EQ(messages[1], Tabs({"message", "", "Just passing through.", ""}));
    EXPECT_EQ(players[1].dismissCards, 0);
    EXPECT_EQ(players[1].courtTurns, 0);
    EXPECT_EQ(TurnOrder(), (std::vector<int>{1}));
}

TEST_F(TurnLoopTest, ComputerInCourtUsesItsCardOrPaysAboveADrawnThreshold) {
    struct Case {
        const char* what;
        double cash;
        int dismissCards;
        bool (*threshold)(int);
        bool leaves;
    };
    const Case cases[] = {
        {"card", 4500, 1, [](int) { return true; }, true},
        {"4500 above the threshold", 4500, 0, [](int r) { return r < 500; }, true},
        {"4500 at the threshold", 4500, 0, [](int r) { return r == 500; }, false},
        {"4500 below the threshold", 4500, 0, [](int r) { return r > 500; }, false},
        {"6000, highest threshold", 6000, 0, [](int r) { return r == 1999; }, true},
        {"4000, lowest threshold", 4000, 0, [](int r) { return r == 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        currentPlayer = 1;
        Player& cpu = players[1];
        cpu.isComputer = true;
        cpu.position = 12;
        cpu.courtTurns = 1;
        cpu.cash = c.cash;
        cpu.dismissCards = static_cast<uint8_t>(c.dismissCards);
        for (int s = 1; s <= kSquareCount; ++s) squares[s].owner = 0;
        squares[15].owner = 2;  // where a freed player's roll of 3 ends: just rent
        squares[15].rent[0] = 500;  // one he can pay, whatever the board's figures
        ForceDice({{1, 2}, {1, 2}});
        RandSeed(SeedWithThreshold(c.threshold));

        EXPECT_EQ(Play(), kExitKeysExhausted);  // at player 2's turn menu

        if (c.leaves) {
            EXPECT_EQ(cpu.position, 15);
            EXPECT_EQ(cpu.courtTurns, 0);
            EXPECT_EQ(cpu.dismissCards, 0);
            EXPECT_EQ(Lines("roll").size(), 1u);
        } else {
            EXPECT_EQ(cpu.position, 12);
            EXPECT_EQ(cpu.courtTurns, 2);
            EXPECT_EQ(cpu.cash, c.cash);
        }
        EXPECT_EQ(TurnOrder(), (std::vector<int>{1, 2}));
    }
}

TEST_F(TurnLoopTest, DoublesGiveTheMenuAgainUntilTheThirdSendsToCourt) {
    players[1].position = 2;
    squares[4].owner = 1;
    squares[8].owner = 1;
    ForceDice({{1, 1}, {2, 2}, {3, 3}});
    // Roll and confirm "You own this business" twice; roll and confirm the court.
    Keys("ENTER ENTER ENTER ENTER ENTER ENTER");

    EXPECT_EQ(Play(), kExitKeysExhausted);

    const std::string turnMenu =
        Tabs({"menu", Name(1) + " UP", "Roll the dice ", "Show assets   ", "Make a deal   ", "-> 1"});
    EXPECT_EQ(Lines("menu"), (std::vector<std::string>{turnMenu, turnMenu, turnMenu}));
    EXPECT_EQ(Lines("message").back(),
              Tabs({"message", "3 Doubles. You are now", "to report straight to court.", ""}));
    EXPECT_EQ(players[1].position, 12);
    EXPECT_EQ(players[1].courtTurns, 1);
    EXPECT_EQ(TurnOrder(), (std::vector<int>{1, 2}));
}

TEST_F(TurnLoopTest, APlayerWhoLeavesDuringHisDoublesTakesThemWithHim) {
    playerCount = 3;
    for (int p = 1; p <= 2; ++p) players[p].isComputer = true;
    for (int s = 1; s <= kSquareCount; ++s) squares[s].owner = 0;
    // Player 1 throws a double onto the $250 fee with $100 and nothing to
    // sell, and leaves; player 2 throws two doubles onto his own businesses.
    players[1].cash = 100;
    players[2].position = 2;
    squares[6].owner = 2;
    squares[15].owner = 2;
    ForceDice({{1, 1}, {2, 2}, {3, 3}, {1, 2}});

    EXPECT_EQ(Play(), kExitKeysExhausted);  // at player 3's turn menu

    EXPECT_EQ(players[1].icon, 0);
    EXPECT_EQ(Lines("roll").size(), 4u);
    EXPECT_EQ(players[2].position, 15);
    EXPECT_EQ(players[2].courtTurns, 0);
    EXPECT_EQ(TurnOrder(), (std::vector<int>{1, 2, 3}));
}

// A key that arrives before a human's menu or message is up (here: during the
// dice of the roll before) is not taken by it.
TEST_F(TurnLoopTest, AHumansMenuOrMessageActsOnlyOnKeysPressedWhileItIsUp) {
    struct Case {
        const char* what;
        bool inCourt;  // a roll that stays in court hands straight on to player 2's menu
        const char* waitingAt;
    } cases[] = {
        {"menu", true, "menu\t   BOB     UP"},
        {"message", false, "message\t\tYou own this business\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        currentPlayer = 1;
        players[1].position = c.inCourt ? 12 : 1;
        players[1].courtTurns = c.inCourt ? 1 : 0;
        squares[4].owner = 1;
        ForceDice({{1, 2}});
        // Roll, and an Enter while the dice fall.
        Keys("ENTER sleep:100 ENTER");

        EXPECT_EQ(Play(), kExitKeysExhausted);

        EXPECT_EQ(Lines("roll").size(), 1u);
        EXPECT_TRUE(std::none_of(transcript.begin(), transcript.end(), [&c](const std::string& l) {
            return l.rfind(c.waitingAt, 0) == 0;
        })) << "the early Enter closed it";
    }
}

TEST_F(TurnLoopTest, EscInTheTurnMenuChoosesNothing) {
    Keys("ESC ESC");
    EXPECT_EQ(Play(), kExitKeysExhausted);
    EXPECT_EQ(Lines("menu").size(), 2u);
    EXPECT_TRUE(Lines("roll").empty());
    EXPECT_EQ(TurnOrder(), (std::vector<int>{1}));
}

TEST_F(TurnLoopTest, TheCycleSkipsAPlayerWhoHasLeft) {
    struct Case {
        int start;
        std::vector<int> order;
    };
    const Case cases[] = {{1, {1, 3, 4, 1, 3}}, {2, {3, 4, 1, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        transcript.clear();
        playerCount = 4;
        for (int p = 1; p <= 4; ++p) players[p].isComputer = true;
        players[2].icon = 0;
        currentPlayer = static_cast<uint8_t>(c.start);

        EXPECT_EQ(PlayTurns(5), kExitTurnLimit);
        EXPECT_EQ(TurnOrder(), c.order);
    }
}

TEST_F(TurnLoopTest, ComputerTakingOverThePlayerOnTurnFinishesHisTurn) {
    players[1].position = 9;
    ForceDice({{1, 2}});
    // F1, "Computer take over player", player 1.
    Keys("F1 ENTER ENTER");

    EXPECT_EQ(Play(), kExitKeysExhausted);

    EXPECT_TRUE(players[1].isComputer);
    EXPECT_EQ(players[1].position, 12);
    EXPECT_EQ(Lines("roll").size(), 1u);
    EXPECT_EQ(TurnOrder(), (std::vector<int>{1, 2}));
}

TEST_F(TurnLoopTest, EndGameFromTheTurnMenuEndsTheLoop) {
    // F1, "Quit, without saving", " End game     ".
    Keys("F1 UP ENTER DOWN ENTER");
    EXPECT_EQ(Play(), 0);
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(TurnOrder(), (std::vector<int>{1}));
}

TEST_F(TurnLoopTest, ALoopWithNoOneLeftToPlayReturnsInsteadOfSpinning) {
    players[1].icon = 0;
    players[2].icon = 0;
    EXPECT_EQ(Play(), 0);
    EXPECT_TRUE(Lines("turn").empty());
}
