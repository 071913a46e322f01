// The bank's offer of a business: the computer's reserve rule and the human's
// offer menu.
#include <gtest/gtest.h>

#include "deals/deals.h"
#include "rules_fixture.h"
#include "state/game_state.h"

namespace {

// Puts square 17, GALLERIA, up for sale: priced at 1500 and owned by 0, the bank.
class BuyingTest : public RulesTest {
protected:
    void SetUp() override {
        // Runs first, so that the price and owner set below are the ones that stand.
        RulesTest::SetUp();
        squares[17].price = 1500;
        squares[17].owner = 0;
    }
};

// The reserve is counted after paying: 3500 - 1500 leaves exactly 2000 and he buys, 3499 would
// leave 1999 and he declines.
TEST_F(BuyingTest, ComputerBuysOnlyKeepingTwoThousandInHand) {
    struct Case {
        double cash;
        bool buys;
    } cases[] = {{1500 + 2000, true}, {1500 + 1999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        Seat({true, true}, c.cash);
        transcript.clear();
        // The first case sells the square, so it has to go back to the bank for the second.
        squares[17].owner = 0;
        players[1].position = 17;

        OfferPurchase(1);

        // The stored name keeps its blanks up to 18 characters.
        const std::string bought = Message("I AM BUYING", "GALLERIA" + std::string(10, ' ') + " for  $  1500", "");
        EXPECT_EQ(Lines("message"),
                  std::vector<std::string>{c.buys ? bought : Middle("I WILL NOT BUY THIS PROPERTY")});
        EXPECT_EQ(squares[17].owner, c.buys ? 1 : 0);
        EXPECT_DOUBLE_EQ(players[1].cash, c.buys ? 2000 : c.cash);
    }
}

// Unlike the computer, a human may spend his last dollar. The first Enter takes "Buy this
// property", the second closes the assets list that follows a purchase.
TEST_F(BuyingTest, HumanWithCashEqualToThePriceBuysAndSeesNothingLeft) {
    Seat({false, true}, 1500);
    players[1].position = 17;
    Keys("ENTER ENTER");

    OfferPurchase(1);

    EXPECT_EQ(squares[17].owner, 1);
    EXPECT_DOUBLE_EQ(players[1].cash, 0);
    EXPECT_EQ(Lines("menu"),
              std::vector<std::string>{Tabs({"menu", "ANN", "Buy this property ", "Do some dealing   ",
                                             "Show assets       ", "Pass up this offer", "-> 1"})});
    EXPECT_EQ(Lines("list"), std::vector<std::string>{Tabs({"list", "Cash: $      0", "GALLERIA", "-> 1"})});
}

// At 1499 he is one dollar short. Whether he is refused or just looks at his assets, the offer
// menu comes back, hence two menus in both cases. It opens on its first line again, and Up from
// there wraps round to "Pass up this offer".
TEST_F(BuyingTest, HumanWhoCannotAffordOrPassesLeavesItWithTheBank) {
    struct Case {
        const char* keys;
        std::size_t menus;
        std::size_t messages;
    } cases[] = {
        {"ENTER ENTER UP ENTER", 2, 1},         // refused, then "Pass up this offer"
        {"DOWN DOWN ENTER ENTER ESC", 2, 0},    // a look at the assets, then Esc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Seat({false, true}, 1499);
        transcript.clear();
        players[1].position = 17;
        Keys(c.keys);

        OfferPurchase(1);

        EXPECT_EQ(squares[17].owner, 0);
        EXPECT_DOUBLE_EQ(players[1].cash, 1499);
        EXPECT_EQ(Lines("menu").size(), c.menus);
        EXPECT_EQ(Lines("message").size(), c.messages);
        if (c.messages) {
            EXPECT_TRUE(Has(Middle("YOU CAN'T AFFORD IT")));
        }
    }
}

TEST_F(BuyingTest, EndingTheGameFromTheOfferMenuEndsTheOffer) {
    // Cash enough to buy, so the square stays with the bank because the game ended and not for
    // want of money.
    Seat({false, true}, 25000);
    players[1].position = 17;
    Keys("F1 UP ENTER DOWN ENTER");  // options, "Quit, without saving", "End game"

    OfferPurchase(1);

    EXPECT_TRUE(gameOver);
    EXPECT_EQ(squares[17].owner, 0);
    // The offer, the options and the question about quitting.
    EXPECT_EQ(Lines("menu").size(), 3u) << "the offer does not come back";
}

TEST_F(BuyingTest, HumanRefusedForCashRaisesItInTheDealingMenuAndBuys) {
    Seat({false, true}, 1000);
    players[1].position = 17;
    squares[2].owner = 1;
    // Selling this business to the bank brings in 600, which lifts 1000 to 1600, enough for the
    // price of 1500.
    squares[2].liquidationValue = 600;
    // Refused; "Do some dealing", "Bankrupt business", the business, Esc; buy; assets.
    Keys("ENTER ENTER DOWN ENTER DOWN DOWN DOWN ENTER ENTER ESC ENTER ENTER");

    OfferPurchase(1);

    EXPECT_TRUE(Has(Middle("YOU CAN'T AFFORD IT")));
    EXPECT_EQ(squares[17].owner, 1);
    // 100 is left.
    EXPECT_DOUBLE_EQ(players[1].cash, 1000 + 600 - 1500);
    // Each scripted key was used, so the menus came in just the order the script assumes.
    EXPECT_EQ(platform().keysLeft(), 0u);
}

TEST_F(BuyingTest, ConcedingInTheDealingMenuEndsTheOfferAtOnce) {
    // Three players, so that two remain after Ann leaves and the game goes on.
    Seat({false, true, true}, 25000);
    players[1].position = 17;
    // "Do some dealing", "Quit, concede defeat", "Leave game", two messages.
    Keys("DOWN ENTER UP ENTER ENTER ENTER ENTER");

    OfferPurchase(1);

    // An icon of 0 marks a player who is out of the game.
    EXPECT_EQ(players[1].icon, 0);
    EXPECT_FALSE(gameOver);
    EXPECT_EQ(squares[17].owner, 0);
    EXPECT_EQ(Lines("menu").size(), 3u) << "the offer does not come back for a player who has left";
    EXPECT_EQ(platform().keysLeft(), 0u);
}

}  // namespace
