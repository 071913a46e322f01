// The assets view: the cash caption and the businesses in listing order.
#include <gtest/gtest.h>

#include "deals/deals.h"
#include "rules_fixture.h"
#include "state/game_state.h"

namespace {

using AssetsTest = RulesTest;

// The amount is rounded and set right in seven columns, so 1234.6 shows as 1235. Below one dollar
// it shows 0, whether the cash is a fraction or a debt.
TEST_F(AssetsTest, CashCaptionIsWholeDollarsInSevenWithZeroBelowOneDollar) {
    struct Case {
        double cash;
        const char* caption;
    } cases[] = {
        {0.5, "Cash: $      0"},   {0, "Cash: $      0"},       {-3, "Cash: $      0"},
        {1234, "Cash: $   1234"}, {1234.6, "Cash: $   1235"},  {25000, "Cash: $  25000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        Seat({true, true}, c.cash);
        // Drops whatever was recorded before, so that the check sees this case's list alone.
        transcript.clear();
        ShowAssets(1);
        EXPECT_EQ(Lines("list"), std::vector<std::string>{Tabs({"list", c.caption, "-> 1"})});
    }
}

TEST_F(AssetsTest, BusinessesAreListedInListingOrderBankruptOnesIncluded) {
    Seat({false, true}, 1000);
    // Set from the highest square down, so the order of assignment is not simply the order of the
    // squares.
    for (int s : {43, 25, 6, 2}) squares[s].owner = 1;
    squares[6].bankrupt = true;
    // Another player's business, which must not appear.
    squares[4].owner = 2;
    Keys("ENTER");

    ShowAssets(1);

    // The whole transcript is compared, so the final clearing of the prompt counts too.
    EXPECT_EQ(transcript, (std::vector<std::string>{
                              Tabs({"prompt", "ANN'S ASSETS,  PRESS <RETURN> TO CONTINUE"}),
                              Tabs({"list", "Cash: $   1000", "HARBOR MARKET", "LA CANTINA", "COASTAL CELLULAR",
                                    "OLD MILL TAVERN", "-> 1"}),
                              Tabs({"prompt", ""})}));
}

}  // namespace
