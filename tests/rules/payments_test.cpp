// Payments and debt: the strict cash test, the human's debt menu, the
// computer's forced sale and debtor's prison.
#include <gtest/gtest.h>

#include <functional>

#include "rules/rules.h"
#include "rules_fixture.h"
#include "state/game_state.h"

namespace {

using PaymentsTest = RulesTest;

// Hands squares 1 to kSquareCount back to the bank (owner 0), with no offices and no bankruptcy,
// so that a test's expected sums depend only on the holdings it then sets up itself. It must
// therefore run before those assignments. officeCost and liquidationValue are left alone: a figure
// set by one case stays on its square for the next, and a test that counts on a sale price has to
// set it.
void ClearBoardHoldings() {
    for (int s = 1; s <= kSquareCount; ++s) {
        squares[s].owner = 0;
        squares[s].offices = 0;
        squares[s].bankrupt = false;
    }
}

TEST_F(PaymentsTest, ReceiveCashAddsBeforeAnnouncing) {
    Seat({true, true});
    ReceiveCash(1, 700);
    EXPECT_DOUBLE_EQ(players[1].cash, 25700);
    EXPECT_EQ(Lines("message"), std::vector<std::string>{Middle("Receive $  700 in cash!")});
}

TEST_F(PaymentsTest, HumanPaymentShowsThePaymentThenTheAssets) {
    Seat({false, true});
    // Two Enters for each payment, one for the payment message and one for the assets view after
    // it. The two "list" lines expected below are those two views.
    Keys("ENTER ENTER ENTER ENTER");
    PayBank(1, 1500);
    PayPlayer(1, 2, 300);
    EXPECT_DOUBLE_EQ(players[1].cash, 25000 - 1500 - 300);
    EXPECT_DOUBLE_EQ(players[2].cash, 25300);
    EXPECT_EQ(Lines("message"), (std::vector<std::string>{
                                    Message("ANN", "You paid  $  1500 to the bank.", ""),
                                    Message("ANN", "Paid $   300 in cash to BOB", "")}));
    EXPECT_EQ(Lines("list").size(), 2u);
}

TEST_F(PaymentsTest, CashEqualToTheAmountIsNotEnough) {
    // A computer with nothing to sell goes through four empty passes and leaves.
    Seat({true, true, true}, 1000);
    ClearBoardHoldings();
    // The debtor must hold more than the debt, so 1000 against 1000 already counts as unable to
    // pay.
    PayBank(1, 1000);
    EXPECT_EQ(players[1].icon, 0);
    // Leaving towards the bank does not empty the player's purse; a debt to another player does,
    // as the creditor tests below check.
    EXPECT_DOUBLE_EQ(players[1].cash, 1000);
    EXPECT_EQ(Lines("message"), (std::vector<std::string>{
                                    Message("Assets of ANN are", "being transfered to the bank.", ""),
                                    Middle("ANN IS DROPING OUT")}));

    // A human gets the debt menu; here he chooses debtor's prison.
    Seat({false, true, true}, 1000);
    // The first half's messages would otherwise be counted in the exact comparisons below. Seat
    // has likewise been called again, because ANN lost her icon in the first half.
    transcript.clear();
    Keys("DOWN ENTER ENTER");
    PayBank(1, 1000);
    // The last field is the menu's answer: 2 for the second item, 0 when it is left with Esc.
    EXPECT_EQ(Lines("menu"), std::vector<std::string>{Tabs(
                                 {"menu", "You owe $  1000, You have $  1000", "  Do some dealing       ",
                                  "  Go to debtor's prison ", "-> 2"})});
    EXPECT_EQ(Lines("message"), std::vector<std::string>{Middle("ANN IS DROPING OUT")});
    EXPECT_EQ(players[1].icon, 0);
}

// One row of the forced sale table. The holdings function runs on a cleared board just before the
// payment and check runs just after it; cashAfter is compared whether or not the debt was paid.
struct ForcedSaleCase {
    const char* what;
    double cash;
    int16_t amount;
    std::function<void()> holdings;
    bool paid;
    double cashAfter;
    std::function<void()> check;
};

TEST_F(PaymentsTest, ComputerDebtorSellsOfficesThenBusinessesLowestFirst) {
    // Three members with five offices each, every office bringing in its full officeCost of 1000.
    // One visit sells one office from each of the three, so cash rises by 3000 at a time: a debt
    // of 2500 is met after one visit with 500 over, while 3500 needs a second visit and leaves
    // 6000 - 3500 = 2500.
    auto group1WithFiveOffices = [] {
        for (int s : {8, 10, 11}) {
            squares[s].owner = 1;
            squares[s].offices = 5;
            squares[s].officeCost = 1000;
            squares[s].liquidationValue = 700;
        }
    };
    const ForcedSaleCase cases[] = {
        {"a business without offices goes bankrupt on the first pass", 100, 500,
         [] {
             // 100 in cash plus 600 from the sale makes 700, which is above 500 and leaves 200.
             squares[2].owner = 1;
             squares[2].liquidationValue = 600;
         },
         true, 200, [] { EXPECT_TRUE(squares[2].bankrupt); }},
        {"one visit takes an office from every member of the group", 0, 2500, group1WithFiveOffices, true, 500,
         [] {
             for (int s : {8, 10, 11}) EXPECT_EQ(squares[s].offices, 4) << s;
             for (int s : {8, 10, 11}) EXPECT_FALSE(squares[s].bankrupt) << s;
         }},
        {"the next member's visit takes one more from each", 0, 3500, group1WithFiveOffices, true, 2500,
         [] {
             for (int s : {8, 10, 11}) EXPECT_EQ(squares[s].offices, 3) << s;
         }},
        {"the last business visited pays at once", 0, 1000,
         [] {
             // Both sales are needed. Square 2 brings 100 and square 44 lifts it to 1100, which
             // exceeds the debt and leaves 100; the 1000 of square 44 alone would only equal it.
             squares[2].owner = 1;
             squares[2].liquidationValue = 100;
             squares[44].owner = 1;
             squares[44].liquidationValue = 1000;
         },
         true, 100,
         [] {
             EXPECT_TRUE(squares[2].bankrupt);
             EXPECT_TRUE(squares[44].bankrupt);
         }},
        {"not enough after four passes", 0, 5000,
         [] {
             // The single sale raises 100 of the 5000 owed. That 100 stays in the debtor's purse
             // when he leaves, hence the expected cash of an unpaid case.
             squares[2].owner = 1;
             squares[2].liquidationValue = 100;
         },
         false, 100,
         [] {
             EXPECT_EQ(players[1].icon, 0);
             EXPECT_EQ(squares[2].owner, 0);
             EXPECT_TRUE(squares[2].bankrupt) << "back to the bank still bankrupt";
         }},
    };
    for (const ForcedSaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs fresh seats, since the last one puts player 1 out of the game.
        Seat({true, true, true}, c.cash);
        transcript.clear();
        ClearBoardHoldings();
        c.holdings();

        PayBank(1, c.amount);

        EXPECT_DOUBLE_EQ(players[1].cash, c.cashAfter);
        // Pads the amount to six columns, as the game's message does: 500 gets three spaces and
        // 2500 two. The subtraction is unsigned and cannot wrap, because an int16_t prints in six
        // characters at most.
        const auto paidLine = Message("ANN", "You paid  $" + std::string(6 - std::to_string(c.amount).size(), ' ') +
                                                 std::to_string(c.amount) + " to the bank.",
                                      "");
        EXPECT_EQ(Has(paidLine), c.paid);
        EXPECT_TRUE(Lines("list").empty()) << "no assets view after a forced sale";
        c.check();
    }
}

TEST_F(PaymentsTest, ComputerDebtorsPrisonHandsCashAndBusinessesToTheCreditor) {
    Seat({true, true, true});
    ClearBoardHoldings();
    players[1].cash = 1000;
    players[2].cash = 300;
    squares[2].owner = 2;
    squares[2].liquidationValue = 50;
    // BOB's 300 and the 50 from his only business fall short of 500, so the creditor receives the
    // 350 there is, not the debt.
    PayPlayer(2, 1, 500);

    EXPECT_EQ(players[2].icon, 0);
    EXPECT_DOUBLE_EQ(players[1].cash, 1000 + 350);
    EXPECT_DOUBLE_EQ(players[2].cash, 0) << "handed over, not copied";
    EXPECT_EQ(squares[2].owner, 1);
    EXPECT_TRUE(squares[2].bankrupt);
    EXPECT_EQ(Lines("message"), (std::vector<std::string>{
                                    Message("Assets of BOB are", "being transfered to ANN", ""),
                                    Middle("BOB IS DROPING OUT")}));
}

// Unlike a computer, a human who picks debtor's prison has nothing sold first. The creditor gets
// just the 300 in cash, and the businesses change owner with their two offices or their bankruptcy
// as they stood.
TEST_F(PaymentsTest, HumanDebtorsPrisonTowardsAPlayerKeepsOfficesAndBankruptcies) {
    Seat({false, false, true});
    ClearBoardHoldings();
    players[1].cash = 1000;
    players[2].cash = 300;
    squares[13].owner = 2;
    squares[13].offices = 2;
    squares[15].owner = 2;
    squares[15].bankrupt = true;
    // One Enter more than the same choice takes when the debt is to the bank.
    Keys("DOWN ENTER ENTER ENTER");

    PayPlayer(2, 1, 500);

    EXPECT_EQ(players[2].icon, 0);
    EXPECT_DOUBLE_EQ(players[1].cash, 1300);
    EXPECT_DOUBLE_EQ(players[2].cash, 0);
    EXPECT_EQ(squares[13].owner, 1);
    EXPECT_EQ(squares[13].offices, 2);
    EXPECT_EQ(squares[15].owner, 1);
    EXPECT_TRUE(squares[15].bankrupt);
}

// The bank takes businesses back without their offices, yet a bankrupt one stays bankrupt. The
// human gets only the leaving message, not the "Assets of" one that a computer's exit to the bank
// shows first.
TEST_F(PaymentsTest, HumanDebtorsPrisonTowardsTheBankReturnsEverythingToTheBank) {
    Seat({false, true, true});
    ClearBoardHoldings();
    players[1].cash = 100;
    for (int s : {8, 10, 11}) {
        squares[s].owner = 1;
        squares[s].offices = 3;
    }
    squares[6].owner = 1;
    squares[6].bankrupt = true;
    Keys("DOWN ENTER ENTER");

    PayBank(1, 3000);

    EXPECT_EQ(players[1].icon, 0);
    for (int s : {8, 10, 11}) {
        EXPECT_EQ(squares[s].owner, 0) << s;
        EXPECT_EQ(squares[s].offices, 0) << s;
    }
    EXPECT_EQ(squares[6].owner, 0);
    EXPECT_TRUE(squares[6].bankrupt);
    EXPECT_EQ(Lines("message"), std::vector<std::string>{Middle("ANN IS DROPING OUT")});
}

// Esc answers the menu with 0 and it opens again under the same title; only then do Down and Enter
// choose prison. The column widths in the titles matter: towards the bank, cash of 300 fills six
// columns but the zero seven, while towards a player both fill seven.
TEST_F(PaymentsTest, DebtMenuComesBackAfterEscAndShowsCashBelowOneDollarAsZero) {
    struct Case {
        bool toBank;
        double cash;
        const char* title;
        const char* keys;
    } cases[] = {
        {true, 0.5, "You owe $   500, You have $      0", "ESC DOWN ENTER ENTER"},
        {true, 300, "You owe $   500, You have $   300", "ESC DOWN ENTER ENTER"},
        {false, 0.5, "Debt is $   500 You have $      0", "ESC DOWN ENTER ENTER ENTER"},
        {false, 300, "Debt is $   500 You have $    300", "ESC DOWN ENTER ENTER ENTER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Seat({false, true, true});
        transcript.clear();
        ClearBoardHoldings();
        players[1].cash = c.cash;
        Keys(c.keys);

        if (c.toBank)
            PayBank(1, 500);
        else
            PayPlayer(1, 2, 500);

        const std::string items = Tabs({"  Do some dealing       ", "  Go to debtor's prison "});
        EXPECT_EQ(Lines("menu"), (std::vector<std::string>{Tabs({"menu", c.title, items, "-> 0"}),
                                                           Tabs({"menu", c.title, items, "-> 2"})}));
        EXPECT_EQ(players[1].icon, 0);
        // The creditor receives the exact cash, cents included: 0.5 is shown as 0 in the title but
        // still makes 25000.5.
        EXPECT_DOUBLE_EQ(players[2].cash, c.toBank ? 25000 : 25000 + c.cash);
        // No key left over means that no expected dialog failed to appear.
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

TEST_F(PaymentsTest, HumanDebtorWhoRaisesCashInTheDealingMenuPaysOnLeavingIt) {
    Seat({false, true, true});
    ClearBoardHoldings();
    players[1].cash = 100;
    squares[2].owner = 1;
    squares[2].liquidationValue = 600;
    // "Do some dealing", "Bankrupt business", the one business, Esc; then the
    // payment message and the assets view.
    Keys("ENTER DOWN DOWN DOWN ENTER ENTER ESC ENTER ENTER");

    // 100 in cash and 600 from the bankruptcy make 700. The debt is tested again when the dealing
    // menu closes, and paying 500 leaves 200.
    PayPlayer(1, 2, 500);

    EXPECT_TRUE(squares[2].bankrupt);
    EXPECT_DOUBLE_EQ(players[1].cash, 200);
    EXPECT_DOUBLE_EQ(players[2].cash, 25500);
    EXPECT_EQ(Lines("menu").size(), 3u) << "debt menu, dealing menu twice; the debt menu does not return";
    EXPECT_TRUE(Has(Message("ANN", "Paid $   500 in cash to BOB", "")));
    EXPECT_EQ(platform().keysLeft(), 0u);
}

TEST_F(PaymentsTest, HumanDebtorWhoConcedesInTheDealingMenuLeavesUnpaid) {
    Seat({false, true, true});
    ClearBoardHoldings();
    players[1].cash = 100;
    // "Do some dealing", "Quit, concede defeat", "Leave game", two messages.
    Keys("ENTER UP ENTER ENTER ENTER ENTER");

    PayPlayer(1, 2, 500);

    EXPECT_EQ(players[1].icon, 0);
    // Conceding differs from debtor's prison here: BOB gets neither the 500 owed nor ANN's
    // remaining 100.
    EXPECT_DOUBLE_EQ(players[2].cash, 25000);
    EXPECT_EQ(Lines("menu").size(), 3u) << "the debt menu does not come back";
    EXPECT_EQ(platform().keysLeft(), 0u);
}

}  // namespace
