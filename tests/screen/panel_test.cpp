// The dialogs in words: a player who only chooses among the words (the page's
// panel, a screen reader) gets what the keys would give, whatever the cursor
// did before; what is said as a dialog opens, as its cursor moves, and for
// the speech keys; and nothing of it without a backend that wants words.
#include <deque>

#include "screen/deal_lists.h"
#include "screen/dialogs.h"
#include "screen/entry.h"
#include "screen/panel.h"
#include "screen_support.h"

namespace {

// A backend that wants words: it keeps the dialog shown and what is said,
// and at a wait with no key from the script it chooses the choice whose label
// begins with the next of its picks, giving that choice's keys.
class PanelPlayer : public WatchingPlatform {
public:
    HeadlessPlatform* script = nullptr;
    bool wants = true;
    DialogView shown;
    std::vector<std::string> typed;  // an entry box's text at each change
    std::vector<std::string> said;
    std::deque<std::string> picks;

    bool wantsWords() override { return wants; }
    void showDialog(const DialogView& view) override {
        shown = view;
        if (view.kind == "entry") typed.push_back(view.typed);
    }
    void say(const std::string& words) override { said.push_back(words); }
    bool waitKey(int64_t deadlineMs, KeyEvent& out) override {
        if (script->keysLeft() > 0 || (queued_.empty() && picks.empty()))
            return WatchingPlatform::waitKey(deadlineMs, out);
        if (queued_.empty()) {
            const std::string pick = picks.front();
            picks.pop_front();
            for (const DialogChoice& c : shown.choices)
                if (c.label.rfind(pick, 0) == 0) {
                    queued_.assign(c.keys.begin(), c.keys.end());
                    break;
                }
            if (queued_.empty()) {
                ADD_FAILURE() << "no choice " << pick;
                return false;
            }
        }
        out = queued_.front();
        queued_.pop_front();
        return true;
    }

private:
    std::deque<KeyEvent> queued_;
};

class PanelTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LoadBoard();
        player.inner = player.script = &platform();
        SetPlatform(&player);
    }
    PanelPlayer player;
};

SquareList Squares(std::initializer_list<int> list) {
    SquareList l{};
    int i = 1;
    for (int s : list) l[i++] = static_cast<uint8_t>(s);
    return l;
}

TEST_F(PanelTest, AChoiceGivesWhatItsKeysWouldWhereverTheCursorIs) {
    const MenuList items = MenuItems({"HUMAN    ", "COMPUTER ", "NOBODY   "});
    struct Case {
        const char* keys;  // pressed first, moving the cursor
        std::vector<std::string> picks;
        int result;
    } cases[] = {
        {"", {"NOBODY"}, 3},
        {"DOWN DOWN", {"HUMAN"}, 1},
        {"UP", {"COMPUTER"}, 2},
        {"DOWN", {"Leave"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Keys(c.keys);
        player.picks.assign(c.picks.begin(), c.picks.end());
        EXPECT_EQ(RunMenu("PLAYER #1", items, 280, 60, 3, 23), c.result);
        EXPECT_EQ(player.shown.kind, "");  // gone with the menu
    }
}

TEST_F(PanelTest, AListEntryOutOfTheWindowIsReachedByTheCursorKeys) {
    // 14 entries, 11 rows: the window scrolls to reach the last.
    SquareList list = Squares({2, 4, 6, 8, 10, 11, 13, 15, 16, 19, 21, 22, 24, 26});
    player.picks = {"26. "};
    EXPECT_EQ(ChooseProperty(list, 14, "ANN'S PROPERTY"), 14);
    // Back up from there once the window has moved: the keys count from the
    // cursor as it is now.
    Keys("DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN");
    player.picks = {"4. "};
    EXPECT_EQ(ChooseProperty(list, 14, "ANN'S PROPERTY"), 2);
}

TEST_F(PanelTest, ADealEntryOfTheOtherListIsReachedByTab) {
    const SquareList one = Squares({2, 4}), two = Squares({8, 10, 11});
    struct Case {
        const char* keys;
        std::string pick;
        DealChoice want;
    } cases[] = {
        {"", "11. ", {2, 3, 11}},
        {"TAB DOWN", "4. ", {1, 2, 4}},
        {"TAB DOWN DOWN", "8. ", {2, 1, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Keys(c.keys);
        player.picks = {c.pick};
        const DealChoice got = ChooseFromDealLists(one, two, 2, 3, "ANN $100.00", "BOB $200.00");
        EXPECT_EQ(std::make_tuple(got.list, got.position, got.square),
                  std::make_tuple(c.want.list, c.want.position, c.want.square));
    }
}

TEST_F(PanelTest, SaysADialogWholeAsItOpensAndThenEachItemTheCursorReaches) {
    Keys("DOWN DOWN ENTER");
    RunMenu("  PLAYER #1  ", MenuItems({"HUMAN    ", "COMPUTER ", "NOBODY   "}), 280, 60, 3, 23);
    SetMessageLines("  ANN", "You paid $ 250 to the bank.", "");
    Keys("F6 ENTER");
    ShowMessage();
    EXPECT_EQ(player.said, (std::vector<std::string>{"PLAYER #1. HUMAN", "COMPUTER", "NOBODY",
                                                     "ANN. You paid $ 250 to the bank.",
                                                     "ANN. You paid $ 250 to the bank."}));
}

TEST_F(PanelTest, TheHoldingsKeySaysTheCashSquareAndBusinessesOfTheOneAsked) {
    Seat({false, true});
    players[1].position = 6;
    squares[6].owner = 1;
    squares[8].owner = 1;
    squares[8].offices = 2;
    squares[8].bankrupt = true;
    Keys("F7 F8 F8 F9 ENTER");
    ShowMessageLines("", "", "");
    ASSERT_EQ(player.said.size(), 4u);
    EXPECT_EQ(player.said[0], "ANN: $25000, on LA CANTINA. Holds 2: LA CANTINA, KEYSTONE HOMES (bankrupt)");
    EXPECT_EQ(player.said[2], "7. VALMORADA ZOO, for sale at $5000");
    EXPECT_EQ(player.said[3], "6. LA CANTINA, owned by ANN, ANN is here");
}

TEST_F(PanelTest, TypingIsSeenAsTypedAndTheEntryEndsWithItsEnter) {
    Keys("\"12\" BS \"5\" ENTER");
    EXPECT_EQ(EnterAmount("How much?"), 15);
    EXPECT_EQ(player.typed, (std::vector<std::string>{"", "1", "12", "1", "15"}));
    EXPECT_EQ(player.said, std::vector<std::string>{"How much? Enter amount : Type an amount"});
}

TEST_F(PanelTest, NothingIsMadeForABackendThatWantsNoWords) {
    player.wants = false;
    Keys("F7 ENTER");
    ShowMessageLines("A", "B", "C");
    EXPECT_TRUE(player.said.empty());
    EXPECT_EQ(player.shown.kind, "");
}

}  // namespace

TEST_F(PanelTest, AnOffersWordsHoldBothSidesAndTheMoneyAndAMenuAfterItHasNone) {
    SetMessageLines("You give: VALMORADA GRIDDERS", "You get:  $  9400", "");
    menuItems = MenuItems({"Accept the deal", "Refuse"});
    player.picks = {"Refuse"};
    EXPECT_EQ(RunOffer("MARVIN OFFERS A DEAL", 2, 20), 2);
    EXPECT_EQ(player.said.front(), "MARVIN OFFERS A DEAL. You give: VALMORADA GRIDDERS. You get: $ 9400. Accept the deal");
    // The next menu is a menu of its own, without the offer's lines.
    player.said.clear();
    Keys("ENTER");
    RunMenu("  PLAYER #1  ", MenuItems({"HUMAN    ", "COMPUTER "}), 280, 60, 2, 23);
    EXPECT_EQ(player.said.front(), "PLAYER #1. HUMAN");
}
