// Pointing at the dialogs: each script of clicks must leave exactly what the
// keys the player would have pressed leave — the dialog's answer, its
// transcript line, the virtual clock, the screen at the last wait and at the
// end — so that nothing beyond the screen layer can tell them apart.
#include <string>
#include <vector>

#include "screen/card_box.h"
#include "screen/card_picture.h"
#include "screen/deal_lists.h"
#include "screen/dialogs.h"
#include "screen/entry.h"
#include "screen/hooks.h"
#include "screen_support.h"

namespace {

std::string Times(int n, const std::string& key) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key + " ";
    return s;
}

struct Outcome {
    int result = 0;
    std::vector<std::string> transcript;
    int64_t clock = 0;
    Page lastWait, end;
    bool picture = false;
};

class PointerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        UseGameDirectory();
        watch.onWait = [this] { lastWait = CopyPage(GetVisualPage()); };
        start = CopyPage(visualPage);
    }

    // Runs the dialog on the script from the same screen each time.
    Outcome Run(const std::string& script, const std::function<int()>& dialog) {
        if (pictureShown) TakeDownPicture();
        EXPECT_TRUE(CopyPage(visualPage) == start) << "the screen before the dialog is not the same";
        transcript.clear();
        SyncKeyClock();
        const int64_t before = platform().nowMs();
        Keys(script);
        Outcome o;
        o.result = dialog();
        EXPECT_EQ(platform().keysLeft(), 0u) << script;
        o.transcript = transcript;
        o.clock = platform().nowMs() - before;
        o.lastWait = lastWait;
        o.end = CopyPage(visualPage);
        o.picture = pictureShown;
        return o;
    }

    struct Case {
        const char* what;
        std::string pointer, keys;
        int result;
        // The pointer's keys are followed by keys of the player's, so both
        // scripts end on the same wait and its screen must agree too.
        bool sameLastWait;
    };

    void Check(const std::vector<Case>& cases, const std::function<int()>& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ": " + c.pointer + " | " + c.keys);
            const Outcome byKeys = Run(c.keys, dialog);
            const Outcome byPointer = Run(c.pointer, dialog);
            EXPECT_EQ(byKeys.result, c.result);
            EXPECT_EQ(byPointer.result, byKeys.result);
            EXPECT_EQ(byPointer.transcript, byKeys.transcript);
            EXPECT_EQ(byPointer.clock, byKeys.clock);
            EXPECT_EQ(byPointer.picture, byKeys.picture);
            EXPECT_TRUE(byPointer.end == byKeys.end) << "the screen at the end differs";
            if (c.sameLastWait) {
                EXPECT_TRUE(byPointer.lastWait == byKeys.lastWait) << "the screen at the last wait differs";
            }
        }
    }


    Page start, lastWait;
};

// The menu's box spans x 280..488; item i is the row from y 68 + 8i.
TEST_F(PointerTest, MenuClickChoosesTheItemTheWheelMovesAndRightClickIsEsc) {
    Seat({false, true});
    const MenuList items = MenuItems({"ONE", "TWO", "THREE", "FOUR", "FIVE"});
    Check(
        {
            {"first item", "click:300,79", "ENTER", 1, false},
            {"middle item", "click:300,95", "DOWN DOWN ENTER", 3, false},
            {"last item", "click:300,111", "DOWN DOWN DOWN DOWN ENTER", 5, false},
            {"back up to the first", "DOWN DOWN DOWN click:300,76", "DOWN DOWN DOWN UP UP UP ENTER", 1, false},
            {"the corners of a row", "click:280,84", "DOWN ENTER", 2, false},
            {"the last pixel of a row", "click:488,83", "ENTER", 1, false},
            {"beside the box", "click:489,84 ENTER", "ENTER", 1, true},
            {"the title", "click:300,70 ENTER", "ENTER", 1, true},
            {"under the last item", "click:300,116 ENTER", "ENTER", 1, true},
            {"wheel down", "wheel:2 ENTER", "DOWN DOWN ENTER", 3, true},
            {"wheel up wraps round", "wheel:-1 ENTER", "UP ENTER", 5, true},
            {"right click anywhere", "DOWN rclick:5,340", "DOWN ESC", 0, false},
        },
        [&] { return RunMenu("PICK", items, 280, 60, 5, 23); });
}

// The property list's rows: entry r of the window from y 50 + 8r, x 350..542.
TEST_F(PointerTest, PropertyListClickMovesThenChoosesAndTheWheelScrolls) {
    Seat({false, true});
    SquareList list;
    for (int i = 1; i <= 30; ++i) list[i] = i;
    Check(
        {
            {"an entry, then again", "click:400,77 click:400,77", "DOWN DOWN ENTER", 3, false},
            {"the entry under the cursor", "click:350,58", "ENTER", 1, false},
            {"beside the rows", "click:349,77 click:543,77 ENTER", "ENTER", 1, true},
            {"below the rows", "click:400,146 ENTER", "ENTER", 1, true},
            // The window moves ten rows, the cursor keeps its row: entry 11.
            {"scrolled past the first page", "wheel:10 click:400,85 click:400,85", Times(20, "DOWN") + Times(7, "UP") + "ENTER", 14,
             false},
            {"the wheel at the end moves the cursor on", "wheel:100 ENTER", Times(29, "DOWN") + "ENTER", 30, true},
            {"and back up", "wheel:25 wheel:-3 ENTER", Times(29, "DOWN") + Times(13, "UP") + Times(6, "DOWN") + "ENTER", 23,
             true},
            {"right click shows the entry's picture", "rclick:400,69 ENTER", "DOWN SPACE ENTER", 2, true},
            {"right click off the entries is Esc", "DOWN rclick:100,100", "DOWN ESC", 0, false},
        },
        [&] { return ChooseProperty(list, 30, "SELECT PROPERTY"); });
}

TEST_F(PointerTest, ComputersListTakesAClickAsEnterThatEndsItsPause) {
    Seat({true, false});
    SquareList list;
    for (int i = 1; i <= 5; ++i) list[i] = i;
    Check(
        {
            {"a click on another entry", "sleep:100 DOWN sleep:100 click:400,77", "sleep:100 DOWN sleep:100 ENTER", 2, false},
            {"a click outside", "sleep:100 click:0,0", "sleep:100 ENTER", 1, false},
        },
        [&] { return ChooseProperty(list, 5, "SELECT PROPERTY"); });
}

// The deal screen: list 1 of three rows from y 50 + 8r, list 2 (twelve
// entries, ten rows) from y 114 + 8r.
TEST_F(PointerTest, DealListsClickGoesToTheListPointedAtAndChoosesThere) {
    Seat({false, false});
    SquareList one, two;
    one[1] = 2, one[2] = 4, one[3] = 6;
    for (int i = 1; i <= 12; ++i) two[i] = 9 + i;
    auto deal = [&] {
        const DealChoice c = ChooseFromDealLists(one, two, 3, 12, "ANN $  100.00", "BOB $  200.00");
        return c.list * 100 + c.position;
    };
    Check(
        {
            {"an entry of the first list", "click:400,77 click:400,77", "DOWN DOWN ENTER", 103, false},
            {"an entry of the second list", "click:400,133 click:400,133", "TAB DOWN ENTER", 202, false},
            {"each list keeps its cursor", "click:400,77 click:400,125 click:400,77 click:400,77",
             "DOWN DOWN TAB TAB ENTER", 103, false},
            {"the wheel scrolls the current list", "click:400,125 wheel:5 ENTER",
             "TAB " + Times(11, "DOWN") + Times(6, "UP") + "ENTER", 206, true},
            {"the wheel is the current list's wherever it points", "wheel:1 ENTER", "DOWN ENTER", 102, true},
            {"right click on the other list's entry", "rclick:400,141 ENTER", "TAB DOWN DOWN SPACE ENTER", 203, true},
            {"between the boxes", "click:400,100 ENTER", "ENTER", 101, true},
            {"right click between the boxes is Esc", "rclick:400,100", "ESC", 0, false},
        },
        deal);
}

TEST_F(PointerTest, MessageBoxAndCardTakeAClickAnywhereAsEnter) {
    Seat({false, true});
    auto message = [] {
        ShowMessageLines("", "Receive $4000 pay check", "");
        return 0;
    };
    const CardLines lines{"ADVANCE TO START", "", "Collect $4000", ""};
    auto card = [&] {
        ShowCardBox(lines);
        return 0;
    };
    const std::vector<Case> cases{
        {"a click in the box", "click:320,120", "ENTER", 0, false},
        {"a click far from it", "click:639,349", "ENTER", 0, false},
        {"a right click or the wheel is nothing", "rclick:320,120 wheel:3 ENTER", "ENTER", 0, true},
    };
    Check(cases, message);
    Check(cases, card);
    Seat({true, false});
    Check({{"a click ends the computer's pause", "sleep:100 click:5,5", "sleep:100 ENTER", 0, false}}, card);
}

TEST_F(PointerTest, EntryBoxTakesAClickOnlyOnItsEnterLineAndTellsTheBackendWhereItIs) {
    Seat({false, true});
    // "Press <ENTER> when done. " stands at (221, 142), 25 characters.
    Check({{"clicks in and beside the box", "click:300,120 rclick:300,120 wheel:1 click:0,0 \"bob\" ENTER",
            "\"bob\" ENTER", 7, true},
           {"a click on the line that says to press Enter", "\"bob\" click:220,145 click:421,145 click:221,141 click:221,142",
            "\"bob\" ENTER", 7, false},
           {"and its last pixel", "\"bob\" rclick:420,149 click:420,149", "\"bob\" ENTER", 7, false}},
          [] { return static_cast<int>(EnterName("  ").size()); });
    // The backend is told where the box is, and that an amount takes digits
    // only (a phone's number pad).
    watch.entryNotices.clear();
    Keys("\"b\" ENTER \"12\" ENTER");
    EnterName("  ");
    EXPECT_EQ(EnterAmount("PRICE OF THIS BUSINESS"), 12.0);
    EXPECT_EQ(watch.entryNotices, (std::vector<std::string>{"open 165,100,475,150", "closed",
                                                            "open 165,100,475,150 digits", "closed"}));
}

// A dialog over another takes the pointer while it is up and hands it back:
// the options menu the close button opens over a menu.
TEST_F(PointerTest, NestedMenuTakesThePointerAndGivesItBack) {
    Seat({false, true});
    const MenuList outer = MenuItems({"ONE", "TWO", "THREE"});
    screenHooks.optionsMenu = [] {
        MenuList m;
        m[1] = "SAVE";
        m[2] = "QUIT";
        RunMenu("OPTIONS", m, 40, 200, 2, 10);
    };
    SetCloseOpensOptions(true);
    // The options menu's item 2 is the row from y 224, over x 40..144.
    Check({{"options, then the menu beneath", "CLOSE click:60,227 click:300,95", "CLOSE DOWN ENTER DOWN DOWN ENTER", 3,
            false}},
          [&] { return RunMenu("PICK", outer, 280, 60, 3, 23); });
    SetCloseOpensOptions(false);
}

// Between dialogs nothing takes a click: it becomes no key.
TEST_F(PointerTest, NoDialogNoPointing) {
    SyncKeyClock();
    Keys("sleep:0 click:300,79 sleep:0 rclick:300,79");
    Delay(10);
    EXPECT_EQ(platform().keysLeft(), 0u);
    EXPECT_FALSE(KeyPressed());
}

}  // namespace
