// Landing on a square: rent classes, rent-free landings, fees, interest and
// the squares that ask for nothing.
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "rules_fixture.h"
#include "state/game_state.h"

namespace {

class LandingTest : public RulesTest {
protected:
    // Rents rise by 100 from rent[0] = 100 to rent[5] = 600, so the amount paid tells which entry
    // was used: 400 means rent[3].
    void SetRents(int s) {
        for (int k = 0; k <= 5; ++k) squares[s].rent[k] = static_cast<int16_t>(100 * (k + 1));
    }
};

struct RentCase {
    const char* what;
    int square;
    uint8_t dice;
    // These squares also get the test rents. The square landed on must be among them, or no rent
    // would be due.
    std::vector<int> owned;     // by player 2
    std::vector<int> bankrupt;
    uint8_t offices;
    int expected;
};

TEST_F(LandingTest, RentFollowsTheSquaresClass) {
    // For a dice pair the rent is 50 times the throw with one held (7 gives 350) and 100 times
    // with both, even if the partner is bankrupt. A quartet uses the entry for the number held and
    // not bankrupt: three less one is two, so rent[1] = 200. A colour group goes by offices alone:
    // three give rent[3] = 400, and owning the whole group adds nothing.
    const RentCase cases[] = {
        {"dice pair, one of the two held", 25, 7, {25}, {}, 0, 350},
        {"dice pair, both held, partner bankrupt", 25, 7, {25, 43}, {43}, 0, 700},
        {"dice pair, landing on the other one", 43, 12, {25, 43}, {}, 0, 1200},
        {"quartet B, three held, one bankrupt", 7, 7, {7, 18, 29}, {29}, 0, 200},
        {"quartet A, all four held", 28, 7, {6, 17, 28, 39}, {}, 0, 400},
        {"quartet B ignores quartet A", 18, 7, {18, 6, 17}, {}, 0, 100},
        {"whole colour group without offices", 2, 7, {2, 4}, {}, 0, 100},
        {"colour group with three offices", 13, 7, {13}, {}, 3, 400},
    };
    for (const RentCase& c : cases) {
        SCOPED_TRACE(c.what);
        Seat({true, true});
        // The cases share one board, and a business left from the case before would change the
        // count of those held.
        for (int s = 1; s <= kSquareCount; ++s) {
            squares[s].owner = 0;
            squares[s].bankrupt = false;
            squares[s].offices = 0;
        }
        for (int s : c.owned) {
            squares[s].owner = 2;
            SetRents(s);
        }
        for (int s : c.bankrupt) squares[s].bankrupt = true;
        squares[c.square].offices = c.offices;
        diceTotal = c.dice;
        players[1].position = static_cast<uint8_t>(c.square);

        LandOnSquare(1);

        // Both sides are checked: what the payer loses, the owner gains. 25000 is the cash Seat
        // gives when no sum is named.
        EXPECT_DOUBLE_EQ(players[1].cash, 25000 - c.expected);
        EXPECT_DOUBLE_EQ(players[2].cash, 25000 + c.expected);
    }
}

TEST_F(LandingTest, RentMessageNamesPayerAndOwnerAndAssetsFollowForAHuman) {
    Seat({false, true});
    squares[25].owner = 2;
    diceTotal = 7;
    players[1].position = 25;
    // One ENTER for the rent message and one for the assets list.
    Keys("ENTER ENTER");

    LandOnSquare(1);

    EXPECT_TRUE(Has(Message("ANN", "Paid $   350 in cash to BOB", "")));
    EXPECT_EQ(Lines("list").size(), 1u);
}

TEST_F(LandingTest, RentFreeWaivesOneRentOnly) {
    Seat({true, true});
    squares[13].owner = 2;
    SetRents(13);
    players[1].position = 13;
    rentFree = true;

    LandOnSquare(1);
    EXPECT_TRUE(Has(Middle("RENT FREE! LUCKY ME")));
    // The first landing uses up the waiver, so the second one on the same square pays rent[0] =
    // 100.
    EXPECT_FALSE(rentFree);
    EXPECT_DOUBLE_EQ(players[1].cash, 25000);

    LandOnSquare(1);
    EXPECT_DOUBLE_EQ(players[1].cash, 25000 - 100);
    // One message for each landing: the waiver, then the payment.
    EXPECT_EQ(Lines("message").size(), 2u);
}

TEST_F(LandingTest, OwnOrBankruptBusinessChargesNothingAndKeepsRentFree) {
    struct Case {
        int owner;
        bool bankrupt;
        const char* message;
    } cases[] = {
        {1, false, "You own this business"},
        {2, true, "No rent, business is bankrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Seat({true, true});
        transcript.clear();
        squares[13].owner = static_cast<uint8_t>(c.owner);
        squares[13].bankrupt = c.bankrupt;
        players[1].position = 13;
        // Set beforehand to show that a landing which costs nothing anyway does not use up the
        // waiver.
        rentFree = true;

        LandOnSquare(1);

        EXPECT_TRUE(Has(Middle(c.message)));
        EXPECT_TRUE(rentFree);
        EXPECT_DOUBLE_EQ(players[1].cash, 25000);
        EXPECT_DOUBLE_EQ(players[2].cash, 25000);
    }
}

TEST_F(LandingTest, FeeSquaresChargeTheBank) {
    struct Case {
        int square;
        int fee;
        const char* message;
    } cases[] = {
        {3, 250, "You paid  $   250 to the bank."},
        {9, 3000, "You paid  $  3000 to the bank."},
    };
    for (const Case& c : cases) {
        Seat({true, true});
        players[1].position = static_cast<uint8_t>(c.square);
        LandOnSquare(1);
        EXPECT_DOUBLE_EQ(players[1].cash, 25000 - c.fee);
        // The amount is padded to six places after the dollar sign, so 250 has three blanks before
        // it and 3000 has two.
        EXPECT_TRUE(Has(Message("ANN", c.message, "")));
    }
}

TEST_F(LandingTest, TheBankPaysARollTimesHundredWithoutCountingADouble) {
    for (bool computer : {false, true}) {
        SCOPED_TRACE(computer ? "computer" : "human");
        Seat({computer, true});
        transcript.clear();
        players[1].position = kBankSquare;
        // Starts at 1 so that both mistakes would show: counting the double 6 would make it 2, and
        // resetting the run would make it 0.
        doublesCount = 1;
        ForceDice({{6, 6}});
        // Two messages and the assets list, each closed with ENTER.
        if (!computer) Keys("ENTER ENTER ENTER");

        LandOnSquare(1);

        const auto messages = Lines("message");
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], Middle("Collect interest on investments"));
        EXPECT_EQ(messages[1], Middle("You receive  $ 1200"));
        EXPECT_DOUBLE_EQ(players[1].cash, 25000 + 1200);
        // The throw does replace the dice total, unlike the run of doubles: 12 times 100 is the
        // 1200 paid.
        EXPECT_EQ(diceTotal, 12);
        EXPECT_EQ(doublesCount, 1);
        EXPECT_EQ(Lines("list").size(), 1u) << "the assets view follows once";
    }
}

// The player is seated with no court turns set, which makes him a visitor. The case of square 12
// with courtTurns 1 in the next test is the silent counterpart.
TEST_F(LandingTest, CourtRoomGreetsOnlyAVisitor) {
    Seat({false, true});
    players[1].position = kCourtSquare;
    Keys("ENTER");
    LandOnSquare(1);
    EXPECT_EQ(Lines("message"), std::vector<std::string>{Middle("Just passing through.")});
}

// Each square is tried with a human and with a computer, since the two differ in what follows the
// landing.
TEST_F(LandingTest, CornersCardSquaresAndCourtInSessionAskForNothing) {
    struct Case {
        int square;
        uint8_t courtTurns;
    } cases[] = {{1, 0}, {34, 0}, {5, 0}, {14, 0}, {20, 0}, {32, 0}, {37, 0}, {41, 0}, {12, 1}};
    for (bool computer : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "square " << c.square << (computer ? " computer" : " human"));
            Seat({computer, true});
            transcript.clear();
            players[1].position = static_cast<uint8_t>(c.square);
            players[1].courtTurns = c.courtTurns;

            // No keys are queued here, so the human's passes also show that nothing asks him for
            // one.
            LandOnSquare(1);  // a human would wait for a key if anything were shown

            EXPECT_TRUE(Lines("message").empty());
            EXPECT_DOUBLE_EQ(players[1].cash, 25000);
            // A computer's landing still writes its assets line to the transcript; a human gets no
            // list when nothing was asked of him.
            EXPECT_EQ(Lines("list").size(), computer ? 1u : 0u);
        }
    }
}

}  // namespace
