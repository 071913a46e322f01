// The dealing menu: where each item leads and that it comes back, the
// concession with its own small menu, the options menu on F1, and the menu
// as a debtor's way to raise money.
#include "deals/deals.h"
#include "deals_fixture.h"
#include "rules/rules.h"

namespace {

class MakingDealTest : public DealsTest {
protected:
    static std::string Menu(int result) {
        return Tabs({"menu", "ANN MAKING DEAL", "Sell offices", "Buy offices ", "Buy/Sell business",
                     "Bankrupt business", "Take out of bankruptcy", "Quit, concede defeat",
                     "-> " + std::to_string(result)});
    }
    static std::string Concession(int result) {
        return Tabs({"menu", "ANN", "Leave game", "Keep playing", "-> " + std::to_string(result)});
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(transcript.begin(), transcript.end(), line));
    }
};

TEST_F(MakingDealTest, EscLeavesAtOnce) {
    Seat({false, false});
    Keys("ESC");
    MakingDealMenu(1);
    EXPECT_EQ(transcript, (std::vector<std::string>{Tabs({"prompt", "PRESS <RETURN> TO SELECT,  OR <ESC> TO EXIT"}),
                                                    Menu(0), Tabs({"prompt", ""})}));
}

TEST_F(MakingDealTest, EachItemRunsItsDealingAndComesBack) {
    struct Case {
        const char* keys;   // choose the item, answer it
        int item;
        std::string answer;  // the line the item leaves
    } cases[] = {
        {"ENTER ENTER", 1, Middle("You don't have a place to put one")},
        {"DOWN ENTER ENTER", 2, Middle("You don't have a place to put one")},
        {"DOWN DOWN ENTER ESC", 3, Tabs({"menu", "TO WHO?", "BOB", "-> 0"})},
        {"UP UP UP ENTER ENTER", 4, Middle("No property to liquidate")},
        {"UP UP ENTER ENTER", 5, Middle("No property to recover")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Seat({false, false});
        transcript.clear();
        Keys(std::string(c.keys) + " ESC");
        MakingDealMenu(1);
        const auto menus = Lines("menu");
        ASSERT_GE(menus.size(), 2u);
        EXPECT_EQ(menus.front(), Menu(c.item));
        EXPECT_EQ(menus.back(), Menu(0));
        EXPECT_TRUE(Has(c.answer));
    }
}

TEST_F(MakingDealTest, KeepPlayingEscAndF1InTheConcessionLeaveThePlayerIn) {
    for (const char* keys : {"DOWN ENTER", "ESC", "F1 F1 ESC"}) {
        SCOPED_TRACE(keys);
        Seat({false, false});
        transcript.clear();
        Keys(std::string("UP ENTER ") + keys + " ESC");
        MakingDealMenu(1);
        EXPECT_EQ(players[1].icon, 11);
        EXPECT_FALSE(gameOver);
        EXPECT_EQ(Lines("menu").back(), Menu(0));
        EXPECT_EQ(Count(Menu(6)), 1);
        EXPECT_TRUE(Has(Tabs({"prompt", "ANN quitting this game. Assets will go to the bank."})));
        EXPECT_TRUE(Lines("message").empty());
    }
    // F1 only showed the question again: no options menu.
    EXPECT_EQ(Count(Concession(59)), 2);
    for (const auto& line : Lines("menu")) EXPECT_EQ(line.find("OPTIONS MENU"), std::string::npos);
}

TEST_F(MakingDealTest, LeavingTheGameHandsEverythingToTheBank) {
    struct Case {
        int players;
        bool winner;
    } cases[] = {{3, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        gameOver = false;
        SetBoard();
        Seat(std::vector<bool>(c.players, false));
        Own(1, {2, 4});
        squares[2].offices = 2;
        squares[4].bankrupt = true;
        transcript.clear();
        // No key after the messages: the menu must not come back.
        Keys(c.winner ? "UP ENTER ENTER ENTER ENTER ENTER" : "UP ENTER ENTER ENTER ENTER");

        MakingDealMenu(1);

        EXPECT_EQ(players[1].icon, 0);
        EXPECT_EQ(gameOver, c.winner);
        EXPECT_EQ(squares[2].owner, 0);
        EXPECT_EQ(squares[2].offices, 0);
        EXPECT_TRUE(squares[4].bankrupt);
        EXPECT_DOUBLE_EQ(players[1].cash, 25000);
        std::vector<std::string> messages{Message("Assets of ANN are", "being transfered to the bank.", ""),
                                          Middle("ANN IS DROPING OUT")};
        if (c.winner) messages.push_back(Message("WE HAVE A WINNER!!", "", "BOB"));
        EXPECT_EQ(Lines("message"), messages);
        EXPECT_EQ(Lines("menu"), (std::vector<std::string>{Menu(6), Concession(1)}));
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

TEST_F(MakingDealTest, F1OpensTheOptionsAndEndingTheGameThereEndsTheMenu) {
    Seat({false, false});
    // F1; "Quit, without saving"; " End game     ".
    Keys("F1  UP ENTER  DOWN ENTER");
    MakingDealMenu(1);
    EXPECT_TRUE(gameOver);
    const auto menus = Lines("menu");
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0], Menu(59));
    EXPECT_EQ(menus[1].substr(0, menus[1].find('\t', 5)), "menu\tOPTIONS MENU");
    EXPECT_EQ(players[1].icon, 11);
}

TEST_F(MakingDealTest, ADebtorRaisesTheMoneyHereAndPaysOnLeaving) {
    Seat({false, false}, 100);
    Own(1, {19});  // liquidation value 950
    // Do some dealing; Bankrupt business; its only entry; Esc: the payment
    // goes through, then his assets are shown.
    Keys("ENTER  UP UP UP ENTER ENTER  ESC  ENTER ENTER");

    PayPlayer(1, 2, 500);

    EXPECT_TRUE(squares[19].bankrupt);
    EXPECT_DOUBLE_EQ(players[1].cash, 550);
    EXPECT_DOUBLE_EQ(players[2].cash, 600);
    EXPECT_EQ(Lines("message"), std::vector<std::string>{Message("ANN", "Paid $   500 in cash to BOB", "")});
    EXPECT_EQ(Count(Menu(0)), 1);
    EXPECT_EQ(platform().keysLeft(), 0u);
}

TEST_F(MakingDealTest, ADebtorWhoConcedesLeavesAndIsNotAskedAgain) {
    Seat({false, false, false}, 100);
    Own(1, {19});
    // Do some dealing; Quit, concede defeat; Leave game; the two messages.
    Keys("ENTER  UP ENTER  ENTER  ENTER ENTER");

    PayPlayer(1, 2, 500);

    EXPECT_EQ(players[1].icon, 0);
    EXPECT_FALSE(gameOver);
    EXPECT_EQ(squares[19].owner, 0);   // the bank's, not the creditor's
    EXPECT_DOUBLE_EQ(players[2].cash, 100);
    const auto menus = Lines("menu");
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].substr(0, 18), "menu\tDebt is $   5");
    EXPECT_EQ(platform().keysLeft(), 0u);
}

// Handing the player on turn to the computer from inside his own menu ends
// that menu as Esc would: nothing is chosen for him afterwards. The purchase
// offer is then the computer's to decide, by its own rule.
TEST_F(MakingDealTest, AHandOverFromInsideAHumansMenuEndsItAsEscWould) {
    struct Case {
        const char* what;
        void (*run)();
        int ownerOf4;
    } cases[] = {
        {"dealing menu", [] { MakingDealMenu(1); }, 0},
        {"purchase offer", [] { OfferPurchase(1); }, 1},
        {"dealing from the offer", [] { OfferPurchase(1); }, 1},
        {"purchase offer, too little cash", [] { OfferPurchase(1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoard();
        Seat({false, false}, std::string(c.what) == "purchase offer, too little cash" ? 2399 : 25000);
        Own(1, {2});
        players[1].position = 4;
        transcript.clear();
        // F1, "Computer take over player", ANN; then what would be
        // "Bankrupt business" and its list, or "Buy this property".
        std::string keys = "F1 ENTER ENTER UP UP UP ENTER ENTER";
        if (std::string(c.what) == "dealing from the offer") keys = "DOWN ENTER " + keys;
        Keys(keys);

        c.run();

        EXPECT_TRUE(players[1].isComputer);
        EXPECT_EQ(platform().keysLeft(), 5u);
        EXPECT_FALSE(squares[2].bankrupt);
        EXPECT_EQ(squares[4].owner, c.ownerOf4);
        EXPECT_TRUE(Lines("list").empty());
        const auto menus = Lines("menu");
        ASSERT_FALSE(menus.empty());
        EXPECT_EQ(menus.back().substr(0, menus.back().find('\t', 5)), "menu\tWHO?");
        if (std::string(c.what) != "dealing menu") {
            const auto messages = Lines("message");
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.back(), c.ownerOf4 == 1 ? Message("I AM BUYING", "JOKE CELLAR       for  $   400", "")
                                                        : Middle("I WILL NOT BUY THIS PROPERTY"));
        }
        while (platform().keysLeft() > 0) ReadKey();
        EmptyKeyboard();
    }
}

}  // namespace
