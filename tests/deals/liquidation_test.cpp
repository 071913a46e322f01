// Bankruptcy and recovery: who is offered, what is paid, and the refusals.
#include "deals/deals.h"
#include "deals_fixture.h"

namespace {

using LiquidationTest = DealsTest;

TEST_F(LiquidationTest, LiquidationNeedsNoOfficesAndRecoveryTakesTheCostBack) {
    Seat({false, false}, 1000);
    Own(1, {19, 6});
    // Belongs to the other player, so it must be absent from the list checked below.
    Own(2, {13});
    squares[19].offices = 1;
    squares[19].officeCost = 190;
    // Adds to the businesses given above. ChangeOffices works only for the owner of a whole colour
    // group, so the office on 19 could not be sold without these.
    Own(1, {21, 22});
    // Liquidate 19 with its office: refused. Sell the office, then liquidate it.
    Keys("ENTER ENTER   ENTER   ENTER");

    // Takes two keys, one to pick 19 and one to dismiss the refusal. The sale and the second
    // attempt take one each.
    LiquidateBusiness(1);
    EXPECT_FALSE(squares[19].bankrupt);
    EXPECT_DOUBLE_EQ(players[1].cash, 1000);
    ChangeOffices(1, -1);
    // Half of the office cost comes back: 1000 + 190 / 2 = 1095.
    EXPECT_DOUBLE_EQ(players[1].cash, 1095);
    LiquidateBusiness(1);
    EXPECT_TRUE(squares[19].bankrupt);
    EXPECT_DOUBLE_EQ(players[1].cash, 1095 + 950);

    EXPECT_EQ(Lines("message"), std::vector<std::string>{
                                    Message("", "You must sell the offices before", "you can liquidate this business")});
    // One list for each call: the refused liquidation, the sale and the liquidation that succeeds.
    // In the first, 6 comes after 19, 21 and 22, so the order is not that of the square numbers.
    const auto lists = Lines("list");
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0], Tabs({"list", "SELECT PROPERTY", Name(19), Name(21), Name(22), Name(6), "-> 1"}));

    // Recovery: only the bankrupt businesses are offered; cash equal to the
    // cost is enough and leaves nothing.
    transcript.clear();
    // The recovery cost of 19 is 60 · 19 = 1140.
    players[1].cash = 1140;
    Keys("ENTER");
    RecoverBusiness(1);
    EXPECT_FALSE(squares[19].bankrupt);
    EXPECT_DOUBLE_EQ(players[1].cash, 0);
    // The whole transcript is compared, which also shows that a successful recovery gives no
    // message.
    EXPECT_EQ(transcript, (std::vector<std::string>{
                              Tabs({"prompt", "PRESS <RETURN> TO SELECT,  OR <SPACE> TO VIEW PROPERTY"}),
                              Tabs({"list", "SELECT PROPERTY", Name(19), "-> 1"}), Tabs({"prompt", ""})}));
}

TEST_F(LiquidationTest, RefusalsLeaveEverythingAsItWas) {
    struct Case {
        const char* what;
        bool recover;
        bool bankrupt;   // of both businesses
        // Recovering square 2 costs 60 · 2 = 120, so 119 is refused while the 500 of the Esc case
        // would have been enough.
        double cash;
        const char* keys;
        const char* line2;  // nullptr: no message
    } cases[] = {
        {"all already bankrupt", false, true, 500, "ENTER", "No property to liquidate"},
        {"none bankrupt", true, false, 500, "ENTER", "No property to recover"},
        {"cash a dollar short", true, true, 119, "ENTER ENTER", "You can't afford it"},
        {"Esc when liquidating", false, false, 500, "ESC", nullptr},
        {"Esc when recovering", true, true, 500, "ESC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoard();
        Seat({false, false}, c.cash);
        Own(1, {2, 4});
        squares[2].bankrupt = squares[4].bankrupt = c.bankrupt;
        Own(2, {8});
        // Set to the opposite state, 8 would qualify in the first two cases if ownership were
        // ignored, and a list would appear in place of the message.
        squares[8].bankrupt = !c.bankrupt;  // another player's business is never offered
        transcript.clear();
        Keys(c.keys);

        c.recover ? RecoverBusiness(1) : LiquidateBusiness(1);

        EXPECT_EQ(squares[2].bankrupt, c.bankrupt);
        EXPECT_EQ(squares[4].bankrupt, c.bankrupt);
        // Cash must match exactly, so a charge or payout made before the refusal would be noticed.
        EXPECT_DOUBLE_EQ(players[1].cash, c.cash);
        if (c.line2)
            EXPECT_EQ(Lines("message"), std::vector<std::string>{Middle(c.line2)});
        else
            EXPECT_TRUE(Lines("message").empty());
    }
}

}  // namespace
