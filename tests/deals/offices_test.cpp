// Building and selling offices: the cash test, the five-office ceiling, the
// half-cost refund, and the refusals with their exact words.
#include "deals/deals.h"
#include "deals_fixture.h"

namespace {

using OfficesTest = DealsTest;

const char* const kSelectPrompt = "PRESS <RETURN> TO SELECT,  OR <SPACE> TO VIEW PROPERTY";

TEST_F(OfficesTest, BuildingNeedsCashAboveTheCostAndStopsAtFive) {
    // Square 2 of group 0 (with 4), office cost 20.
    struct Case {
        // Must be more than the office cost of 20: with 20 the building is refused, with 20.5 it
        // goes ahead and leaves 0.5.
        double cash;
        int officesBefore;
        int officesAfter;
        double cashAfter;
        const char* line2;  // nullptr: no message
    } cases[] = {
        {20, 0, 0, 20, "You only have $    20."},     // equal is not enough
        {20.5, 2, 3, 0.5, nullptr},
        {25000, 4, 5, 24980, nullptr},
        {25000, 5, 5, 25000, nullptr},                 // full: silently nothing
        {19, 5, 5, 19, "You only have $    19."},      // the cash test comes first
        {0.4, 0, 0, 0.4, "You only have $      0."},  // below $1: six blanks and a zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        Seat({false, false}, c.cash);
        // Both members of group 0, since building needs the whole group. The loop can do without
        // SetBoard because the one thing a case changes on the board, the offices on 2, is set
        // again below.
        Own(1, {2, 4});
        squares[2].offices = static_cast<uint8_t>(c.officesBefore);
        transcript.clear();
        // The first key picks square 2, the top entry. A refusal needs a second key to dismiss its
        // message; a full business shows none.
        Keys(c.line2 ? "ENTER ENTER" : "ENTER");

        ChangeOffices(1, +1);

        EXPECT_EQ(squares[2].offices, c.officesAfter);
        EXPECT_DOUBLE_EQ(players[1].cash, c.cashAfter);
        // Square 4 stays empty even when 2 reaches five, so the members of a group need not be
        // built up evenly.
        EXPECT_EQ(squares[4].offices, 0);
        std::vector<std::string> expected{Tabs({"prompt", kSelectPrompt}),
                                          Tabs({"list", "ANN'S PROPERTY", Name(2), Name(4), "-> 1"}),
                                          Tabs({"prompt", ""})};
        // The message follows the cleared prompt, because cash is tested after a business has been
        // picked from the list.
        if (c.line2) expected.push_back(Message("Offices for this property cost $   20", c.line2, ""));
        EXPECT_EQ(transcript, expected);
    }
}

TEST_F(OfficesTest, SellingPaysBackHalfTheCostRoundedDown) {
    Seat({false, false}, 1000);
    Own(1, {42, 44});  // group 7: two members, the empty slot blocks nothing
    // An odd cost makes the rounding visible: half of 75 is 37.5, and 37 is paid.
    squares[42].officeCost = 75;
    squares[42].offices = 2;
    Keys("ENTER ENTER ENTER");

    // Each call takes one key for the list. The third finds no office left on 42 and ends without
    // paying or showing a message.
    for (int i = 0; i < 3; ++i) ChangeOffices(1, -1);

    EXPECT_EQ(squares[42].offices, 0);
    EXPECT_DOUBLE_EQ(players[1].cash, 1074);  // 37 twice, then nothing
    EXPECT_TRUE(Lines("message").empty());
}

TEST_F(OfficesTest, ChangesAreRefusedWithTheirMessages) {
    struct Case {
        const char* what;
        int direction;
        // Its size also steers the set-up: two entries stand for group 1 with its third member
        // lost, while {8, 10, 11} is the whole group.
        std::vector<int> own;   // player 1's businesses
        const char* keys;
        std::vector<std::string> message;  // empty: none
    } cases[] = {
        {"nothing owned, selling", -1, {}, "ENTER", {"", "You don't have a place to put one", ""}},
        {"nothing owned, building", +1, {}, "ENTER", {"", "You don't have a place to put one", ""}},
        {"quartet business", +1, {6}, "ENTER ENTER",
         {"This property is not improvable", "This property is not zoned for offices", ""}},
        {"dice pair business", -1, {25}, "ENTER ENTER",
         {"This property is not improvable", "This property is not zoned for offices", ""}},
        // 11 went to player 2: the offices on 8 can no longer be sold.
        {"group given away in part, selling", -1, {8, 10}, "ENTER ENTER",
         {"This property is not improvable", "You must own every business of this", "color before construction."}},
        {"group given away in part, building", +1, {8, 10}, "DOWN ENTER ENTER",
         {"This property is not improvable", "You must own every business of this", "color before construction."}},
        {"Esc in the list", +1, {8, 10, 11}, "ESC", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears owners and offices, so 11 does not stay with player 2 when the Esc case gives it
        // to player 1.
        SetBoard();
        Seat({false, false}, 25000);
        for (int s : c.own) squares[s].owner = 1;
        if (c.own.size() == 2) squares[11].owner = 2;  // the third of group 1 traded away
        // Set in every case, even where nobody owns 8, so that both a sale and a building there
        // would show as a change from 3.
        squares[8].offices = 3;
        transcript.clear();
        Keys(c.keys);

        ChangeOffices(1, c.direction);

        EXPECT_EQ(squares[8].offices, 3);
        EXPECT_EQ(squares[10].offices, 0);
        EXPECT_DOUBLE_EQ(players[1].cash, 25000);
        const auto messages = Lines("message");
        // Only the Esc case has no message. There the group is complete and the cash ample, so
        // leaving the list is what stops the building.
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], Message(c.message[0], c.message[1], c.message[2]));
        }
        // With nothing owned the refusal comes before any list, which is why a single ENTER is
        // enough in those cases.
        if (c.own.empty()) {
            EXPECT_TRUE(Lines("list").empty());
        }
    }
}

TEST_F(OfficesTest, BankruptBusinessTakesOfficesAndStaysBankrupt) {
    Seat({false, false}, 25000);
    Own(1, {42, 44});
    squares[44].bankrupt = true;
    // DOWN moves from 42 to 44, the bankrupt one, which the list still offers for building.
    Keys("DOWN ENTER");

    ChangeOffices(1, +1);

    EXPECT_EQ(squares[44].offices, 1);
    EXPECT_TRUE(squares[44].bankrupt);
    // The usual price applies despite the bankruptcy: 10 · 44 = 440.
    EXPECT_DOUBLE_EQ(players[1].cash, 25000 - 440);
}

}  // namespace
