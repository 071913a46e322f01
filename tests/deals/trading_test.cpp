// Deals between players: whom the dealer can pick, the two boxes as the
// players see them (captions, rows, cursor, scrolling), and what a deal moves.
#include "deals/deals.h"
#include "deals_fixture.h"
#include "state/saved_game.h"

namespace {

class TradingTest : public DealsTest {
protected:
    // What the deal screen shows at a wait: the names in the rows of box 1
    // (row base 50) and the row of its cursor (0 if none).
    struct View {
        std::vector<std::string> names;
        int cursorRow = 0;
    };
    void WatchBox1(int rows) {
        watch.onWait = [this, rows] {
            View view;
            const int v = GetVisualPage();
            for (int r = 1; r <= rows; ++r) {
                std::string name = ReadText(v, 366, 50 + r * 8, 18, 11);
                view.names.push_back(name.erase(name.find_last_not_of(' ') + 1));
                if (ReadText(v, 358, 50 + r * 8, 1, 11) == "\x10") view.cursorRow = r;
            }
            views.push_back(view);
            if (onView) onView(views.size() - 1);
        };
    }
    std::vector<View> views;
    std::function<void(std::size_t)> onView;

    static std::string DealLine(const std::vector<std::string>& fields) {
        std::vector<std::string> all{"deal"};
        all.insert(all.end(), fields.begin(), fields.end());
        return Tabs(all);
    }
};

TEST_F(TradingTest, ToWhoOffersOnlyThePlayersStillIn) {
    struct Case {
        const char* keys;
        int menus;
    } cases[] = {{"ENTER", 1}, {"ESC", 1}, {"F1 ENTER", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Seat({false, false, false, false});
        players[2].icon = 0;
        transcript.clear();
        Keys(c.keys);
        EXPECT_EQ(ChooseOtherPlayer(3), std::string(c.keys) == "ESC" ? 0 : 1);
        const auto menus = Lines("menu");
        ASSERT_EQ(menus.size(), static_cast<std::size_t>(c.menus));
        EXPECT_EQ(menus.back().substr(0, menus.back().rfind('\t')), Tabs({"menu", "TO WHO?", "ANN", "DAN"}));
    }
    // Nobody else left: no question to ask.
    Seat({false, false});
    players[2].icon = 0;
    transcript.clear();
    EXPECT_EQ(ChooseOtherPlayer(1), 0);
    EXPECT_TRUE(transcript.empty());
}

TEST_F(TradingTest, NoOtherPlayerOrNoBusinessesMeansNoScreenAndNoMessage) {
    for (const char* keys : {"ESC", "ENTER"}) {
        SCOPED_TRACE(keys);
        Seat({false, true, false});
        players[2].icon = 0;
        Own(2, {2, 4});  // a player who has left is not asked about
        transcript.clear();
        Keys(keys);
        TradeBusiness(1);
        EXPECT_EQ(transcript, std::vector<std::string>{Tabs({"menu", "TO WHO?", "CAROL",
                                                            std::string("-> ") + (keys[0] == 'E' && keys[1] == 'S' ? "0" : "1")})});
    }
}

TEST_F(TradingTest, DealsMoveTheBusinessAndTheCashOrSayWhyNot) {
    struct Case {
        const char* what;
        const char* keys;  // after TO WHO?
        int square;
        int ownerAfter;
        double annAfter, bobAfter;
        std::vector<std::string> message;
        const char* result;
    } cases[] = {
        {"sold for all the buyer has", "ENTER \"1000\" ENTER ENTER", 2, 2, 26000, 0,
         {"ANN Selling HARBOR MARKET    ", "to BOB", "for  $ 1000.00"}, "1"},
        {"bought from the other list", "TAB ENTER \"25\" ENTER ENTER", 8, 1, 24975, 1025,
         {"BOB Selling KEYSTONE HOMES   ", "to ANN", "for  $   25.00"}, "1"},
        {"bankrupt, with offices", "DOWN ENTER \"999\" ENTER ENTER", 4, 2, 25999, 1,
         {"ANN Selling JOKE CELLAR      ", "to BOB", "for  $  999.00"}, "2"},
        {"no price typed", "ENTER ENTER ENTER", 2, 1, 25000, 1000, {"", "No money, no deal.", ""}, "1"},
        {"price 0", "ENTER \"000\" ENTER ENTER", 2, 1, 25000, 1000, {"", "No money, no deal.", ""}, "1"},
        {"buyer a dollar short", "ENTER \"1001\" ENTER ENTER", 2, 1, 25000, 1000,
         {"", "BOB can't afford it", ""}, "1"},
        {"Esc", "DOWN ESC ENTER", 2, 1, 25000, 1000, {"", "No deal was made. ", ""}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoard();
        Seat({false, false});
        players[2].cash = 1000;
        Own(1, {2, 4});
        Own(2, {8});
        squares[4].offices = 3;
        squares[4].bankrupt = true;
        transcript.clear();
        Keys(std::string("ENTER ") + c.keys);

        TradeBusiness(1);

        EXPECT_EQ(squares[c.square].owner, c.ownerAfter);
        EXPECT_EQ(squares[4].offices, 3);
        EXPECT_TRUE(squares[4].bankrupt);
        EXPECT_DOUBLE_EQ(players[1].cash, c.annAfter);
        EXPECT_DOUBLE_EQ(players[2].cash, c.bobAfter);
        const std::string deal = DealLine({"ANN $25000.00", Name(2), Name(4), "|", "BOB $ 1000.00", Name(8),
                                           std::string("-> ") + c.result});
        const std::string message = Message(c.message[0], c.message[1], c.message[2]);
        const auto after = std::find(transcript.begin(), transcript.end(), deal);
        ASSERT_NE(after, transcript.end());
        // The boxes close, then the price is asked for (unless Esc), then the message.
        ASSERT_EQ(transcript.back(), Tabs({"prompt", ""}));
        EXPECT_EQ(transcript[transcript.size() - 2], message);
        EXPECT_EQ(Lines("entry").size(), c.result[0] == '0' ? 0u : 1u);
        EXPECT_EQ(transcript[1], Tabs({"prompt", "PRESS <RETURN> TO SELECT, <TAB> SWITCH, <SPACE> TO VIEW, <ESC> TO EXIT "}));
    }
}

TEST_F(TradingTest, AFourteenBusinessListScrollsOneRowAtATimeBothWays) {
    Seat({false, false});
    for (int i = 0; i < 14; ++i) squares[businessOrder[i]].owner = 1;
    Own(2, {42});
    WatchBox1(10);
    // A dot in the gap between name and mark: a copied row carries it along,
    // a redrawn one would not. Planted before the first scroll each way, looked
    // for at the next wait.
    std::vector<int> dots;
    onView = [&dots](std::size_t i) {
        const int keep = GetActivePage();
        SetActivePage(GetVisualPage());
        if (i == 10 || i == 11) dots.insert(dots.end(), {GetPixel(512, 61), GetPixel(512, 69)});
        if (i == 24 || i == 25) dots.insert(dots.end(), {GetPixel(512, 61), GetPixel(512, 69)});
        if (i == 10) PutPixel(512, 69, 5);
        if (i == 24) PutPixel(512, 61, 5);
        SetActivePage(keep);
    };
    std::string keys = "ENTER ";
    for (int i = 0; i < 14; ++i) keys += "DOWN ";  // the last one does nothing
    for (int i = 0; i < 14; ++i) keys += "UP ";    // and so does this one
    Keys(keys + "ESC ENTER");

    TradeBusiness(1);

    auto entries = [](int first) {
        std::vector<std::string> names;
        for (int e = first; e < first + 10; ++e) names.push_back(Name(businessOrder[e - 1]));
        return names;
    };
    // views[k]: after k keys in the deal screen (the first wait is the TO WHO? menu).
    ASSERT_EQ(views.size(), 1u + 1 + 14 + 14 + 1);
    const View* v = &views[1];
    EXPECT_EQ(v[0].names, entries(1));
    EXPECT_EQ(v[0].cursorRow, 1);
    EXPECT_EQ(v[9].names, entries(1));
    EXPECT_EQ(v[9].cursorRow, 10);
    EXPECT_EQ(v[10].names, entries(2));  // the tenth Down scrolls
    EXPECT_EQ(v[10].cursorRow, 10);
    for (int k : {13, 14}) {
        EXPECT_EQ(v[k].names, entries(5)) << k;  // entry 14 in the last row
        EXPECT_EQ(v[k].cursorRow, 10);
    }
    EXPECT_EQ(v[23].names, entries(5));
    EXPECT_EQ(v[23].cursorRow, 1);
    EXPECT_EQ(v[24].names, entries(4));
    for (int k : {27, 28}) {
        EXPECT_EQ(v[k].names, entries(1)) << k;
        EXPECT_EQ(v[k].cursorRow, 1);
    }
    // Planted in row 2 before the first scroll down, the dot is in row 1 after
    // it; planted in row 1 before the first scroll up, it is in row 2 after it.
    EXPECT_EQ(dots, (std::vector<int>{0, 0, 5, 0, 0, 0, 0, 5}));
    EXPECT_EQ(transcript.back(), Tabs({"prompt", ""}));
}


TEST_F(TradingTest, BothCaptionsStartWhereTheFirstCaptionPutsThem) {
    struct Case {
        std::string caption1, caption2;
        int x;
    } cases[] = {
        {"ANN $25000.00", "DAN $1.00", 383},                 // (21 - 13) div 2 = 4
        {std::string(23, 'A') + "B", "BOB $  500.00", 343},  // (21 - 24) div 2 = -1, not -2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption1);
        Seat({false, false});
        SquareList one{}, two{};
        one[1] = 2;
        one[2] = 4;
        two[1] = 8;
        std::vector<std::pair<std::string, std::string>> read;
        watch.onWait = [&] {
            const int v = GetVisualPage();
            // Box 1: 34..82, so box 2's row base is 106 and its top 90. Read
            // from the second character: a long caption's first one lies on
            // the outline.
            read.emplace_back(ReadText(v, c.x + 8, 38, static_cast<int>(c.caption1.size()) - 1, 11),
                              ReadText(v, c.x + 8, 94, static_cast<int>(c.caption2.size()) - 1, 11));
        };
        Keys("ESC ENTER");
        EXPECT_EQ(DealScreen(one, two, 2, 1, c.caption1, c.caption2, 1, 2), 0);
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read[0].first, c.caption1.substr(1));
        EXPECT_EQ(read[0].second, c.caption2.substr(1));
    }
}

TEST_F(TradingTest, EachListKeepsItsOwnCursorAcrossTab) {
    Seat({false, false});
    Own(1, {2, 4, 8});
    Own(2, {10, 11, 13});
    // Where the cursor marks stand when Enter is pressed: the 7th wait (TO
    // WHO?, then the deal screen after 0..5 keys). Box 2's row base is
    // 50 + (3 + 2)*8 + 3*8 = 114.
    int box1 = 0, box2 = 0, waits = 0;
    watch.onWait = [&] {
        if (++waits != 7) return;
        const int v = GetVisualPage();
        for (int r = 1; r <= 3; ++r) {
            if (ReadText(v, 358, 50 + r * 8, 1, 11) == "\x10") box1 = r;
            if (ReadText(v, 358, 114 + r * 8, 1, 11) == "\x10") box2 = r;
        }
    };
    Keys("ENTER  DOWN TAB DOWN DOWN TAB  ENTER \"300\" ENTER ENTER");

    TradeBusiness(1);

    EXPECT_EQ(box1, 2);
    EXPECT_EQ(box2, 0);
    EXPECT_EQ(squares[4].owner, 2);  // box 1's second entry was dealt
    EXPECT_EQ(squares[11].owner, 2);
    EXPECT_TRUE(Has(DealLine({"ANN $25000.00", Name(2), Name(4), Name(8), "|", "BOB $25000.00", Name(10), Name(11),
                              Name(13), "-> 2"})));
}

TEST_F(TradingTest, AnEmptyListHasNothingToActOn) {
    Seat({false, false});
    Own(2, {10, 11});
    // Enter, V and Space on the empty first list do nothing; then Tab to the
    // second list and buy its first entry.
    Keys("ENTER  ENTER \"V\" SPACE DOWN UP  TAB ENTER \"700\" ENTER ENTER");

    TradeBusiness(1);

    EXPECT_FALSE(pictureShown);
    EXPECT_EQ(squares[10].owner, 1);
    EXPECT_DOUBLE_EQ(players[1].cash, 24300);
    EXPECT_EQ(Lines("deal"), std::vector<std::string>{DealLine(
                                 {"ANN $25000.00", "|", "BOB $25000.00", Name(10), Name(11), "-> 1"})});
    EXPECT_EQ(Lines("entry").size(), 1u);
}

TEST_F(TradingTest, SpaceShowsTheCardAndEscPutsTheScreenBack) {
    Seat({false, false});
    Own(1, {2, 4});
    Own(2, {8});
    Keys("ENTER");
    ChooseOtherPlayer(1);  // the menu has come and gone: the screen as a deal starts
    const Page shown = CopyPage(visualPage), hidden = CopyPage(activePage);
    SquareList one{}, two{};
    one[1] = 2;
    one[2] = 4;
    two[1] = 8;
    Keys("SPACE DOWN \"V\" ESC ENTER");

    EXPECT_EQ(DealScreen(one, two, 2, 1, "ANN", "BOB", 1, 2), 0);

    // Picture 4 (one colour, 4 % 15 + 1) in the card area, with its flag set.
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(PixelOf(CopyPage(visualPage), 70, 55), 5);
    EXPECT_TRUE(SameInside(CopyPage(visualPage), shown, 350, 34, 542, 300));
    EXPECT_TRUE(CopyPage(activePage) == hidden);
    EXPECT_EQ(GetActivePage(), activePage);
    EXPECT_EQ(Lines("message"), std::vector<std::string>{Middle("No deal was made. ")});
}

TEST_F(TradingTest, TheDealScreenWaitsForAKeyOnAComputerPlayersTurnToo) {
    // BOB deals (a debtor, say) while ANN, a computer, is on turn.
    Seat({true, false});
    Own(1, {2});
    Own(2, {8});
    // Long after a computer's list would have closed by itself.
    Keys("ENTER sleep:20000 ESC");
    TradeBusiness(2);
    EXPECT_EQ(Lines("deal"), std::vector<std::string>{DealLine(
                                 {"BOB $25000.00", Name(8), "|", "ANN $25000.00", Name(2), "-> 0"})});
    EXPECT_TRUE(Lines("entry").empty());
    EXPECT_EQ(squares[2].owner, 1);
}

TEST_F(TradingTest, AComputerAgreesOnlyToADealWorthItsWhile) {
    // Prices here: 100 a square number, recovery 60, office 10 (the fixture's
    // board, no rents); a whole colour group counts twice. The whole table of
    // answers is in deal_consent_test.cpp; here, what the screen says and does.
    struct Case {
        const char* what;
        const char* keys;  // in the deal screen, up to the price typed
        int price;
        void (*set)();
        int square;
        const char* answer;  // "" for a deal made
    } cases[] = {
        {"its business for $1", "TAB ENTER", 1, [] { Own(2, {8}); }, 8, "I WILL NOT SELL FOR THAT PRICE"},
        {"its business at its price", "TAB ENTER", 800, [] { Own(2, {8}); }, 8, ""},
        {"one of its whole group, offices and all, a dollar short", "TAB ENTER", 3859,
         [] { Own(2, {8, 10, 11}); squares[8].offices = 2; }, 8, "I WILL NOT SELL FOR THAT PRICE"},
        {"one of its whole group at what the group loses", "TAB ENTER", 3860,
         [] { Own(2, {8, 10, 11}); squares[8].offices = 2; }, 8, ""},
        {"the one completing ANN's group at its price", "TAB ENTER", 400, [] { Own(1, {2}); Own(2, {4}); }, 4,
         "I WILL NOT SELL FOR THAT PRICE"},
        {"the one completing ANN's group at what it adds to hers", "TAB ENTER", 1000,
         [] { Own(1, {2}); Own(2, {4}); }, 4, ""},
        {"a bankrupt business at price less recovery", "ENTER", 160,
         [] { Own(1, {4}); squares[4].bankrupt = true; }, 4, ""},
        {"a bankrupt business, a dollar more", "ENTER", 161, [] { Own(1, {4}); squares[4].bankrupt = true; }, 4,
         "I WILL NOT BUY FOR THAT PRICE"},
        {"one completing its group at what it adds", "ENTER", 800, [] { Own(1, {2}); Own(2, {4}); }, 2, ""},
        {"one completing its group, a dollar more", "ENTER", 801, [] { Own(1, {2}); Own(2, {4}); }, 2,
         "I WILL NOT BUY FOR THAT PRICE"},
        {"a fair one leaving it less than $2000", "ENTER", 200, [] { Own(1, {2}); players[2].cash = 2199; }, 2,
         "I MUST KEEP $2000 IN HAND"},
        {"a fair one leaving it $2000", "ENTER", 200, [] { Own(1, {2}); players[2].cash = 2200; }, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoard();
        Seat({false, true});
        c.set();
        const int seller = squares[c.square].owner;
        const int buyer = 3 - seller;
        const double sellerCash = players[seller].cash, buyerCash = players[buyer].cash;
        const bool agreed = c.answer[0] == 0;
        // Who holds the business while each message is up.
        std::vector<int> owners;
        watch.onWait = [&] { owners.push_back(squares[c.square].owner); };
        transcript.clear();
        Keys(std::string("ENTER ") + c.keys + " \"" + std::to_string(c.price) + "\" ENTER ENTER" +
             (agreed ? " ENTER" : ""));

        TradeBusiness(1);

        const auto messages = Lines("message");
        if (agreed) {
            EXPECT_EQ(squares[c.square].owner, buyer);
            EXPECT_DOUBLE_EQ(players[seller].cash, sellerCash + c.price);
            EXPECT_DOUBLE_EQ(players[buyer].cash, buyerCash - c.price);
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[0], Message("BOB", "IT'S A DEAL", ""));
            EXPECT_EQ(messages[1].rfind(Tabs({"message", players[seller].name.str() + " Selling "}), 0), 0u);
            // The business has changed hands by the time BOB says so: a save
            // made at his words holds the deal.
            ASSERT_GE(owners.size(), 2u);
            EXPECT_EQ(owners[owners.size() - 2], buyer);
        } else {
            EXPECT_EQ(squares[c.square].owner, seller);
            EXPECT_DOUBLE_EQ(players[seller].cash, sellerCash);
            EXPECT_DOUBLE_EQ(players[buyer].cash, buyerCash);
            EXPECT_EQ(messages, std::vector<std::string>{Message("BOB", c.answer, "")});
        }
        watch.onWait = nullptr;
    }
    // Between humans the players agree at the screen: any price goes.
    SetBoard();
    Seat({false, false});
    Own(2, {8});
    Keys("ENTER TAB ENTER \"1\" ENTER ENTER");
    TradeBusiness(1);
    EXPECT_EQ(squares[8].owner, 1);
}

// F1 at the computer's "IT'S A DEAL" saves the game with the deal made: the
// transfer comes before the words, and nothing is left to do after a save.
TEST_F(TradingTest, ASaveAtTheComputersConsentHoldsTheDeal) {
    Seat({false, true});
    Own(2, {8});
    // BOB's KEYSTONE HOMES for 800; F1 at "IT'S A DEAL", "Save game & resume
    // play", the save's two messages; then the deal's own message.
    Keys("ENTER TAB ENTER \"800\" ENTER F1 DOWN DOWN ENTER ENTER ENTER ENTER");

    TradeBusiness(1);

    ASSERT_TRUE(Has(Middle("Game Saved")));
    EXPECT_EQ(squares[8].owner, 1);
    EXPECT_EQ(platform().keysLeft(), 0u);
    // What the saved game holds.
    squares[8].owner = 2;
    players[1].cash = players[2].cash = 0;
    ASSERT_EQ(ReadGameStateFile(kSavedGameFile), LoadOutcome::Loaded);
    EXPECT_EQ(squares[8].owner, 1);
    EXPECT_DOUBLE_EQ(players[1].cash, 24200);
    EXPECT_DOUBLE_EQ(players[2].cash, 25800);
}

}  // namespace
