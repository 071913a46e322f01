// Dice and movement: where a roll takes a token, the pay check, the court by
// three doubles and by REPORT TO COURT, and the computer's pass over its
// businesses before it rolls.
#include <algorithm>

#include "game/game.h"
#include "screen/card_picture.h"
#include "screen/sprites.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

namespace {

class MovementTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseGameDirectory();
        InstallGameHooks();  // F1 to the options menu
        playerCount = 2;
        for (int p = 1; p <= 2; ++p) {
            players[p].icon = static_cast<uint8_t>(10 + p);
            players[p].position = 1;
            players[p].cash = 25000;
            players[p].name = "  TESTER  ";
            // Message boxes of a computer on turn close by themselves.
            players[p].isComputer = true;
        }
        currentPlayer = 1;
    }
};

}  // namespace

TEST_F(MovementTest, RollAndMoveTakesTheTokenStraightToItsSquare) {
    struct Case {
        int from, courtTurns, doublesBefore, die1, die2;
        int to, cash, courtAfter, doublesAfter;
        std::vector<std::string> messages;  // middle lines
    };
    const std::string payCheck = Tabs({"message", "", "Receive $4000 pay check", ""});
    const std::string threeDoubles =
        Tabs({"message", "3 Doubles. You are now", "to report straight to court.", ""});
    const std::string caught = Tabs({"message", "You got caught", "", "Go straight to court"});
    const Case cases[] = {
        {40, 0, 0, 1, 3, 44, 25000, 0, 0, {}},
        {40, 0, 0, 2, 3, 1, 29000, 0, 0, {payCheck}},
        {40, 0, 0, 6, 6, 8, 29000, 0, 1, {payCheck}},
        // The third double pays the pay check first, then goes to court.
        {40, 0, 2, 3, 3, 12, 29000, 1, 0, {payCheck, threeDoubles}},
        // In court only a double moves the token, and it frees the player.
        {12, 2, 0, 3, 4, 12, 25000, 2, 0, {}},
        {12, 1, 0, 5, 5, 22, 25000, 0, 1, {}},
        // REPORT TO COURT: no pay check on the way back, and the double
        // no longer counts.
        {30, 0, 0, 2, 2, 12, 25000, 1, 0, {caught}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.die1) + "," + std::to_string(c.die2));
        transcript.clear();
        Player& pl = players[1];
        pl.position = static_cast<uint8_t>(c.from);
        pl.cash = 25000;
        pl.courtTurns = static_cast<uint8_t>(c.courtTurns);
        doublesCount = static_cast<uint8_t>(c.doublesBefore);
        ForceDice({{c.die1, c.die2}});

        RollAndMove(1);

        EXPECT_EQ(pl.position, c.to);
        EXPECT_EQ(pl.cash, c.cash);
        EXPECT_EQ(pl.courtTurns, c.courtAfter);
        EXPECT_EQ(doublesCount, c.doublesAfter);
        EXPECT_EQ(Lines("message"), c.messages);
        if (c.to != c.from) {
            EXPECT_EQ(spriteX[pl.icon], squares[c.to].tokenX);
            EXPECT_EQ(spriteY[pl.icon], squares[c.to].tokenY);
            EXPECT_TRUE(pictureShown);
        }
    }
}

TEST_F(MovementTest, RollAndMoveOfAPlayerWhoLeftDoesNothing) {
    players[1].icon = 0;
    players[1].position = 40;
    ForceDice({{6, 6}});
    RollAndMove(1);
    EXPECT_EQ(players[1].position, 40);
    EXPECT_TRUE(Lines("roll").empty());
}

TEST_F(MovementTest, ComputerBuildsOnlyWithMoreThanCostPlusReserve) {
    struct Case {
        double cash;
        int officesOn2, officesOn4;
        double cashAfter;
    };
    // Square 4 comes before square 2: the pass runs from the board's end.
    const Case cases[] = {{3500, 0, 0, 3500}, {3501, 0, 1, 1001}, {6002, 1, 1, 1002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        for (int s : {2, 4}) {
            squares[s].owner = 1;
            squares[s].offices = 0;
            squares[s].officeCost = 2500;
        }
        players[1].cash = c.cash;
        players[1].position = 9;  // the roll of 3 ends on COURT ROOM: nothing to pay
        ForceDice({{1, 2}});
        bool turnDone = false;

        ComputerTurn(1, turnDone);

        EXPECT_EQ(squares[2].offices, c.officesOn2);
        EXPECT_EQ(squares[4].offices, c.officesOn4);
        EXPECT_EQ(players[1].cash, c.cashAfter);
        EXPECT_EQ(players[1].position, 12);
        EXPECT_TRUE(turnDone);
    }
}

TEST_F(MovementTest, ComputerNeverBuildsOutsideAGroupAndRecoversAboveReserve) {
    struct Case {
        double cash;
        bool bankruptAfter;
        double cashAfter;
    };
    const Case cases[] = {{1500, true, 1500}, {1501, false, 1001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        squares[6].owner = 1;  // a business of no colour group
        squares[6].offices = 0;
        squares[7].owner = 1;
        squares[7].bankrupt = true;
        squares[7].recoveryCost = 500;
        players[1].cash = c.cash;
        players[1].position = 9;
        ForceDice({{1, 2}});
        bool turnDone = false;

        ComputerTurn(1, turnDone);

        EXPECT_EQ(squares[7].bankrupt, c.bankruptAfter);
        EXPECT_EQ(players[1].cash, c.cashAfter);
    }
    players[1].cash = 100000;
    players[1].position = 9;
    ForceDice({{1, 2}});
    bool turnDone = false;
    ComputerTurn(1, turnDone);
    EXPECT_EQ(squares[6].offices, 0);
}

TEST_F(MovementTest, ComputerRollingADoubleIsNotDone) {
    players[1].position = 8;
    squares[10].owner = 1;  // its own business: nothing to pay
    ForceDice({{1, 1}});
    bool turnDone = true;
    ComputerTurn(1, turnDone);
    EXPECT_EQ(players[1].position, 10);
    EXPECT_FALSE(turnDone);
    EXPECT_EQ(doublesCount, 1);
}

TEST_F(MovementTest, F1DuringTheComputersPassOpensTheOptionsMenu) {
    players[1].position = 9;
    ForceDice({{1, 2}});
    Keys("sleep:0 F1 ESC");
    bool turnDone = false;
    ComputerTurn(1, turnDone);
    EXPECT_EQ(Lines("menu").front().substr(0, 17), "menu\tOPTIONS MENU");
    EXPECT_EQ(players[1].position, 12);
}

// However the moment falls, F1 in a computer's turn reaches the options menu:
// during the dice, a message, its assets list or a card.
struct F1Moment {
    const char* what;
    bool onCard;  // the roll of 1 + 2 ends on a card square, else on the court
    int sleepMs;
};

class F1InComputersTurnTest : public MovementTest, public testing::WithParamInterface<F1Moment> {};

TEST_P(F1InComputersTurnTest, OpensTheOptionsAtTheNextPause) {
    const F1Moment& c = GetParam();
    int from = 9;  // to the court: "Just passing through."
    if (c.onCard) {
        for (int s = 4; s <= kSquareCount && from == 9; ++s)
            if (InDeckOnePictures(squares[s].picture)) from = s - 3;
    }
    players[1].position = static_cast<uint8_t>(from);
    ForceDice({{1, 2}});
    ForceCards({1});  // money from the bank: nothing to decide
    Keys("sleep:" + std::to_string(c.sleepMs) + " F1 ESC");
    bool turnDone = false;

    ComputerTurn(1, turnDone);

    EXPECT_EQ(Lines("menu"), std::vector<std::string>{Tabs({"menu", "OPTIONS MENU", "Computer take over player",
                                                            "Human take over player ", "Save game & resume play",
                                                            "Save game & Quit", "Quit, without saving", "-> 0"})});
    // It opened after the roll: the key came during the turn, not before it.
    auto starts = [this](const char* kind) {
        return std::find_if(transcript.begin(), transcript.end(),
                            [kind](const std::string& l) { return l.rfind(kind, 0) == 0; });
    };
    EXPECT_LT(starts("roll\t"), starts("menu\t"));
    EXPECT_EQ(platform().keysLeft(), 0u);
    EXPECT_TRUE(turnDone);
}

INSTANTIATE_TEST_SUITE_P(Moments, F1InComputersTurnTest,
                         testing::Values(F1Moment{"dice falling", false, 200}, F1Moment{"message up", false, 1500},
                                         F1Moment{"assets list up", false, 5000}, F1Moment{"card up", true, 2000}),
                         [](const testing::TestParamInfo<F1Moment>& param) {
                             std::string name = param.param.what;
                             for (char& ch : name) if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(MovementTest, ComputerWhoLeavesOnACardIsNotAskedAboutTheSquare) {
    playerCount = 3;
    players[3] = players[2];
    players[3].icon = 13;
    int cardSquare = 0;
    for (int s = 4; s <= kSquareCount && !cardSquare; ++s)
        if (InDeckOnePictures(squares[s].picture)) cardSquare = s;
    ASSERT_NE(cardSquare, 0);
    players[1].position = static_cast<uint8_t>(cardSquare - 3);
    players[1].cash = 500;  // and nothing to sell: the $1000 card sends him to prison
    ForceDice({{1, 2}});
    ForceCards({9});
    bool turnDone = false;

    ComputerTurn(1, turnDone);

    EXPECT_EQ(players[1].icon, 0);
    EXPECT_FALSE(gameOver);
    const auto out = std::find_if(transcript.begin(), transcript.end(), [](const std::string& l) {
        return l.find(" IS DROPING OUT") != std::string::npos;
    });
    ASSERT_NE(out, transcript.end());
    EXPECT_EQ(std::count_if(out, transcript.end(),
                            [](const std::string& l) { return l.rfind("list\t", 0) == 0; }),
              0);
}
