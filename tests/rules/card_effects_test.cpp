// What the cards do: moves with and without the pay check, rent-free trips,
// the choices of destination and hotel, payments from every other player.
#include <gtest/gtest.h>

#include <functional>

#include "game/game.h"
#include "rules/rules.h"
#include "rules_fixture.h"
#include "screen/card_picture.h"
#include "screen/sprites.h"
#include "state/game_state.h"

namespace {

// Gives the card tests a bare board, so that a move or payment comes from the card and not from a
// business owned by chance.
class CardEffectTest : public RulesTest {
protected:
    // Seats the players on a board with every business the bank's.
    void Start(const std::vector<bool>& computer, double cash = 25000) {
        Seat(computer, cash);
        // Squares are numbered from 1, so the last index is kSquareCount itself.
        for (int s = 1; s <= kSquareCount; ++s) {
            squares[s].owner = 0;
            squares[s].bankrupt = false;
            squares[s].offices = 0;
        }
        // A global that some cards set; left over from one case it would spoil the next.
        rentFree = false;
        transcript.clear();
    }
};

const std::string kPayCheck = "Receive $4000 pay check";

std::string Repeat(const std::string& key, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += key;
    return out;
}

// One card drawn by player 1, with his situation before and the outcome expected after.
struct CardCase {
    const char* what;
    int card;
    int from;
    bool computer;
    // Keys for a human player; a computer player needs none.
    std::string keys;
    // Changes to the board, made after Start has cleared it.
    std::function<void()> setup;
    int to;
    // Relative to the 25000 each player starts with, pay check included.
    double cashChange;
    std::vector<std::string> middleLines;  // the messages, each on its middle line
    bool rentFree;
};

// The pay check depends on passing START: card 2 leads to 13, which from 20 means going round and
// 4000, but from 5 does not. In the choice of destination Esc does not cancel, and the list begins
// at square 1, so nineteen times Down reaches square 20. Choosing the square he stands on is no
// trip round the board and pays nothing.
TEST_F(CardEffectTest, EachCardMovesAndPaysAsItSays) {
    const auto none = [] {};
    const CardCase cases[] = {
        {"2 from beyond 13 passes START", 2, 20, true, "", none, 13, 4000, {kPayCheck}, true},
        {"2 from before 13", 2, 5, true, "", none, 13, 0, {}, true},
        {"21 from before THE BANK", 21, 20, true, "", none, 23, 0, {}, false},
        {"21 from beyond THE BANK", 21, 37, true, "", none, 23, 4000, {kPayCheck}, false},
        {"22 pays through the bank, not as a pay check", 22, 37, true, "", none, 1, 4000,
         {"Receive $ 4000 in cash!"}, false},
        {"29 goes back three", 29, 37, true, "", none, 34, 0, {}, false},
        {"13 to the racetrack and 3000", 13, 14, true, "", none, 28, 3000, {"Receive $ 3000 in cash!"}, false},
        {"17 round to KEYSTONE HOMES rent free", 17, 14, true, "", none, 8, 4000, {kPayCheck}, true},
        {"26 to VALMORADA GRIDDERS rent free", 26, 5, true, "", none, 11, 0, {}, true},
        {"27 round to PLATINUM CARD", 27, 37, true, "", none, 33, 4000, {kPayCheck}, false},
        {"9 pays the bank", 9, 5, true, "", none, 5, -1000, {}, false},
        {"7 does nothing", 7, 5, true, "", none, 5, 0, {}, false},
        {"10 with GALLERIA his own", 10, 5, true, "", [] { squares[17].owner = 1; }, 5, 0,
         {"Lucky you own GALLERIA"}, false},
        {"10 with GALLERIA unowned", 10, 5, true, "", none, 5, 0, {"Lucky you, GALLERIA is unowned."}, false},
        {"30 sends the computer to START", 30, 32, true, "", none, 1, 4000, {kPayCheck}, false},
        {"34 computer owning REGAL HILLS goes to REGAL GRAND", 34, 32, true, "", [] { squares[38].owner = 1; }, 36,
         1000, {"Receive $ 1000 in cash!"}, true},
        {"34 computer owning all three hotels", 34, 32, true, "",
         [] {
             for (int s : {35, 36, 38}) squares[s].owner = 1;
         },
         38, 1000, {"Receive $ 1000 in cash!"}, true},
        {"30 human picks his own square after Esc", 30, 20, false, "ENTER ESC" + Repeat(" DOWN", 19) + " ENTER",
         none, 20, 0, {}, false},
        {"30 human goes round to LAUGH BREAK", 30, 20, false, "ENTER DOWN DOWN ENTER ENTER", none, 3, 4000,
         {kPayCheck}, false},
        {"34 human picks REGAL HILLS after Esc", 34, 32, false, "ENTER ESC DOWN DOWN ENTER ENTER", none, 38, 1000,
         {"Receive $ 1000 in cash!"}, true},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the position and setup, because it seats the players afresh and
        // clears the board.
        Start({c.computer, true, true});
        players[1].position = static_cast<uint8_t>(c.from);
        c.setup();
        ForceCards({c.card});
        Keys(c.keys);

        // The flag selects the pile: cards numbered below 20 are drawn with true, the others with
        // false.
        DrawCard(c.card < 20);

        const Player& p = players[1];
        EXPECT_EQ(p.position, c.to);
        EXPECT_DOUBLE_EQ(p.cash, 25000 + c.cashChange);
        EXPECT_EQ(rentFree, c.rentFree);
        std::vector<std::string> expected;
        for (const std::string& m : c.middleLines) expected.push_back(Middle(m));
        // This message has the player's name on its top line, so it does not fit middleLines, and
        // the row for card 9 leaves that empty.
        if (c.card == 9) expected.push_back(Message("ANN", "You paid  $  1000 to the bank.", ""));
        // The full list is compared, so a row without messages also proves that none appeared.
        EXPECT_EQ(Lines("message"), expected);
        EXPECT_EQ(Lines("card").size(), 1u) << "a card never draws a second one";
        EXPECT_TRUE(pictureShown);
        // The token must be headed for the final square, with its target found by the player's
        // icon and not his number.
        EXPECT_EQ(targetX[p.icon], squares[p.position].tokenX);
        EXPECT_EQ(targetY[p.icon], squares[p.position].tokenY);
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

// Bankruptcy of the business does not spare the visitor: 1000 goes from Ann to Bob, its owner.
TEST_F(CardEffectTest, GalleriaOfAnotherPlayerCostsAThousandEvenInBankruptcy) {
    Start({true, true});
    squares[17].owner = 2;
    squares[17].bankrupt = true;
    ForceCards({10});
    DrawCard(true);
    EXPECT_DOUBLE_EQ(players[1].cash, 24000);
    EXPECT_DOUBLE_EQ(players[2].cash, 26000);
    EXPECT_EQ(Lines("message"), std::vector<std::string>{Message("ANN", "Paid $  1000 in cash to BOB", "")});
}

TEST_F(CardEffectTest, EveryOtherPlayerStillInPaysInPlayerOrder) {
    Start({true, true, true, true});
    // Carol has left the game, so she is passed over and keeps her 25000. Bob and Dan pay 300
    // each, which makes 25600 for Ann.
    players[3].icon = 0;
    ForceCards({23});
    DrawCard(false);
    EXPECT_EQ(Lines("message"), (std::vector<std::string>{Message("BOB", "Paid $   300 in cash to ANN", ""),
                                                          Message("DAN", "Paid $   300 in cash to ANN", "")}));
    EXPECT_DOUBLE_EQ(players[1].cash, 25600);
    EXPECT_DOUBLE_EQ(players[3].cash, 25000);
}

TEST_F(CardEffectTest, APayerWhoCannotPayGoesToPrisonAndTheOthersStillPay) {
    Start({true, true, true});
    // The payer must have more than the amount. Bob drops out and his 300 goes to Ann as his
    // assets, then Carol pays her 300 as usual.
    players[2].cash = 300;  // equal to the amount: not enough
    ForceCards({23});
    DrawCard(false);
    EXPECT_EQ(Lines("message"), (std::vector<std::string>{
                                    Message("Assets of BOB are", "being transfered to ANN", ""),
                                    Middle("BOB IS DROPING OUT"),
                                    Message("CAROL", "Paid $   300 in cash to ANN", "")}));
    EXPECT_EQ(players[2].icon, 0);
    EXPECT_DOUBLE_EQ(players[1].cash, 25000 + 300 + 300);
    // Two players are still in.
    EXPECT_FALSE(gameOver);
}

TEST_F(CardEffectTest, CourtCardSendsThePlayerToCourt) {
    Start({true, true});
    players[1].position = 5;
    ForceCards({6});
    DrawCard(true);
    EXPECT_EQ(players[1].position, kCourtSquare);
    EXPECT_EQ(players[1].courtTurns, 1);
    EXPECT_TRUE(Has(Message("You got caught", "", "Go straight to court")));
    EXPECT_TRUE(pictureShown);
}

// The roll takes him from 33 to 37, and the card back three to 34. Drawing card 29 by itself
// leaves a player on 34, as the table above shows, so being sent to court comes from RollAndMove
// dealing with the square he ends on.
TEST_F(CardEffectTest, BackThreeOntoReportToCourtEndsInCourt) {
    Start({true, true});
    players[1].position = 33;
    // Dice and card are both fixed before the roll, since RollAndMove uses them in a single call.
    ForceDice({{1, 3}});  // to SURPRISE 3
    ForceCards({29});
    RollAndMove(1);
    EXPECT_EQ(Lines("card").size(), 1u);
    EXPECT_EQ(players[1].position, kCourtSquare);
    EXPECT_EQ(players[1].courtTurns, 1);
}

}  // namespace
