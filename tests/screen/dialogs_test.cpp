// Menus, message boxes, the prompt bar and the property list, as the player
// sees and works them: keys in, what the box shows while it waits, the result,
// the transcript line, and the screen put back exactly when it closes.
#include <unistd.h>

#include <filesystem>

#include "screen/board_view.h"
#include "screen/card_picture.h"
#include "screen/dialogs.h"
#include "screen/hooks.h"
#include "screen/saved_area.h"
#include "screen_support.h"

namespace {

int optionsOpened = 0;
Page pageWhenOptionsOpened;
void CountOptions() {
    ++optionsOpened;
    pageWhenOptionsOpened = CopyPage(visualPage);
}

class DialogTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        FlipPages();  // draw on page 1, show page 0, as during a game
        PaintPatterns();
        optionsOpened = 0;
        screenHooks.optionsMenu = CountOptions;
        shown = CopyPage(visualPage);
        hidden = CopyPage(activePage);
    }
    // Both pages are as they were and drawing goes to the hidden page again.
    void ExpectScreenRestored() {
        EXPECT_TRUE(CopyPage(visualPage) == shown) << "shown page not restored";
        EXPECT_TRUE(CopyPage(activePage) == hidden) << "hidden page touched";
        EXPECT_EQ(GetActivePage(), activePage);
    }
    Page shown, hidden;
};

// --- RunMenu -------------------------------------------------------------------

// A menu the close button opens over a waiting dialog puts the screen back;
// the wait that goes on shows it at once, not only at the next key.
TEST_F(DialogTest, AWaitShowsTheScreenPutBackUnderTheCloseButtonsMenu) {
    static int opened;
    opened = 0;
    SetCloseHandler([] {
        ++opened;
        SetActivePage(visualPage);
        SavedArea under(100, 100, 300, 200);
        SetFillStyle(SolidFill, 4);
        Bar(100, 100, 300, 200);
        KeyPressed();  // shows the menu
        under.Restore();
        SetActivePage(activePage);
    });
    int stale = 0;
    watch.keepFrames = true;
    watch.onWait = [&] {
        if (!watch.FrameIsCurrent()) ++stale;
    };
    Keys("CLOSE ENTER");
    ShowMessageLines("one", "two", "three");
    watch.onWait = nullptr;
    watch.keepFrames = false;
    SetCloseHandler(nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stale, 0) << "a wait showed the menu that had gone";
}


TEST_F(DialogTest, MenuKeysPickItemsWrapAroundAndEndWithEscOrF1) {
    const MenuList items = MenuItems({"HUMAN    ", "COMPUTER ", "NOBODY   "});
    struct Case {
        const char* keys;
        int result;
    } cases[] = {
        {"ENTER", 1},
        {"DOWN ENTER", 2},
        {"UP ENTER", 3},                // up from the first wraps to the last
        {"DOWN DOWN DOWN ENTER", 1},    // down from the last wraps to the first
        {"DOWN ESC", 0},
        {"DOWN F1", 59},
        {"code:59 DOWN ENTER", 2},      // a typed ';' is not F1 here
        {"\"x\" SPACE LEFT F2 ENTER", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        transcript.clear();
        Keys(c.keys);
        EXPECT_EQ(RunMenu("PLAYER #1", items, 280, 60, 3, 23), c.result);
        ASSERT_EQ(transcript.size(), 1u);
        EXPECT_EQ(transcript[0], Tabs({"menu", "PLAYER #1", "HUMAN    ", "COMPUTER ", "NOBODY   ",
                                       "-> " + std::to_string(c.result)}));
        EXPECT_EQ(platform().keysLeft(), 0u);
        ExpectScreenRestored();
    }
}

// Where the options have no place, F1 closes the menu and it opens afresh,
// its cursor on the first item again; no options menu opens.
TEST_F(DialogTest, AMenuWithoutOptionsOpensAgainOnF1) {
    const MenuList items = MenuItems({"HUMAN    ", "COMPUTER ", "NOBODY   "});
    Keys("DOWN F1 F1 DOWN DOWN ENTER");
    EXPECT_EQ(RunMenu("PLAYER #1", items, 280, 60, 3, 23, MenuF1::AsksAgain), 3);
    const std::string menu = Tabs({"menu", "PLAYER #1", "HUMAN    ", "COMPUTER ", "NOBODY   "});
    EXPECT_EQ(transcript, (std::vector<std::string>{menu + "\t-> 59", menu + "\t-> 59", menu + "\t-> 3"}));
    EXPECT_EQ(optionsOpened, 0);
    ExpectScreenRestored();
}

TEST_F(DialogTest, MenuShowsTitleItemsAndCursorOnTheShownPage) {
    const MenuList items = MenuItems({"Start a new game", "Load the previous game"});
    std::vector<int> cursorRows;
    watch.onWait = [&] {
        const int v = GetVisualPage();
        EXPECT_EQ(v, visualPage);
        const Page p = CopyPage(v);
        // Box (280, 60)-(488, 100): black outline, blue inside.
        EXPECT_EQ(PixelOf(p, 280, 60), 0);
        EXPECT_EQ(PixelOf(p, 488, 100), 0);
        EXPECT_EQ(PixelOf(p, 487, 99), 1);
        EXPECT_TRUE(SameOutside(p, shown, 280, 60, 488, 100));
        EXPECT_EQ(ReadText(v, 288, 62, 22, 14), "Valmorada Dealvanegame");
        EXPECT_EQ(ReadText(v, 296, 76, 16, 14), "Start a new game");
        EXPECT_EQ(ReadText(v, 296, 84, 22, 14), "Load the previous game");
        for (int i = 1; i <= 2; ++i)
            if (ReadText(v, 288, 60 + (i + 1) * 8, 1, 14) == "\x10") cursorRows.push_back(i);
        // Nothing else in the cursor column: no stale mark of an earlier row.
        const int row = cursorRows.empty() ? 1 : cursorRows.back();
        const int cursorTop = 60 + (row + 1) * 8;
        EXPECT_TRUE(AllColour(p, 288, 70, 295, cursorTop - 1, 1)) << "above the cursor";
        EXPECT_TRUE(AllColour(p, 288, cursorTop + 8, 295, 60 + 4 * 8, 1)) << "below the cursor";
    };
    Keys("DOWN DOWN DOWN ENTER");
    EXPECT_EQ(RunMenu("Valmorada Dealvanegame", items, 280, 60, 2, 23), 2);
    EXPECT_EQ(cursorRows, (std::vector<int>{1, 2, 1, 2}));
    ExpectScreenRestored();
}

TEST_F(DialogTest, MenuTitleWiderThanTheBoxStartsLeftOfCentreByTruncatedDivision) {
    // (5 - 10) div 2 is -2 when truncated towards zero, so the title starts
    // one cell left of the box (x 272), not two; inside the box it reads from B.
    std::string read;
    watch.onWait = [&] { read = ReadText(GetVisualPage(), 280, 62, 8, 14); };
    Keys("ENTER");
    RunMenu("ABCDEFGHIJ", MenuItems({"A"}), 280, 60, 1, 5);
    EXPECT_EQ(read, "BCDEFGHI");
}

// A text longer than its box (a translation that does not fit) is named in
// an overflow line, and one that fits is not: a game played in a translation
// shows them all.
TEST_F(DialogTest, TextsLongerThanTheirBoxesAreMeasured) {
    const std::string forty(40, 'x'), fortyOne(41, 'x');
    struct Case {
        const char* what;
        std::function<void()> show;
        std::vector<std::string> overflows;
    } cases[] = {
        {"message lines of 40", [&] { SetMessageLines(forty, "", forty); }, {}},
        {"a message line of 41", [&] { SetMessageLines("", fortyOne, ""); }, {Tabs({"overflow", "message", "40", fortyOne})}},
        {"a message line set alone", [&] { SetMessageLine(3, fortyOne); }, {Tabs({"overflow", "message", "40", fortyOne})}},
        {"a prompt of 81", [&] { ShowPrompt(std::string(81, 'p')); },
         {Tabs({"overflow", "prompt", "80", std::string(81, 'p')})}},
        {"a menu's title two wider than the box and an item one wider",
         [&] {
             Keys("ENTER");
             RunMenu("1234567", MenuItems({"123456"}), 280, 60, 1, 5);
         },
         {}},
        {"a menu's title three wider, an item two",
         [&] {
             Keys("ENTER");
             RunMenu("12345678", MenuItems({"1234567", "ok"}), 280, 60, 2, 5);
         },
         {Tabs({"overflow", "menu", "7", "12345678"}), Tabs({"overflow", "menu", "6", "1234567"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        c.show();
        std::vector<std::string> overflows;
        for (const std::string& line : transcript)
            if (line.rfind("overflow\t", 0) == 0) overflows.push_back(line);
        EXPECT_EQ(overflows, c.overflows);
    }
}

// --- ShowMessage -----------------------------------------------------------------

TEST_F(DialogTest, HumanMessageShowsCentredLinesUntilEnter) {
    SetMessageLines("FRED", "Receive $4000 pay check", "");
    std::vector<std::string> seen;
    watch.onWait = [&] {
        const int v = GetVisualPage();
        seen = {ReadText(v, 320 - 2 * 8, 111, 4, 15), ReadText(v, 320 - 11 * 8, 119, 23, 15),
                ReadText(v, 216, 142, 27, 15)};
        const Page p = CopyPage(v);
        EXPECT_EQ(PixelOf(p, 160, 100), 0);
        EXPECT_EQ(PixelOf(p, 480, 150), 0);
        EXPECT_EQ(PixelOf(p, 161, 101), 1);
        EXPECT_TRUE(SameOutside(p, shown, 160, 100, 480, 150));
    };
    Keys("\"x\" ESC UP ENTER");
    ShowMessage();
    EXPECT_EQ(seen, (std::vector<std::string>{"FRED", "Receive $4000 pay check", "Press <ENTER> to continue. "}));
    EXPECT_EQ(transcript, (std::vector<std::string>{Tabs({"message", "FRED", "Receive $4000 pay check", ""})}));
    EXPECT_EQ(optionsOpened, 0);
    ExpectScreenRestored();
}

TEST_F(DialogTest, F1OrSemicolonClosesAHumanMessageThenOpensOptions) {
    struct Case {
        const char* keys;
        bool options;
    } cases[] = {
        {"F1", true},
        {"code:59", true},
        {"ENTER sleep:0 F1", true},        // F1 still waiting when the box has closed
        {"ENTER sleep:0 \"q\"", false},    // any other waiting key is dropped
        {"ENTER sleep:0 DOWN", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        optionsOpened = 0;
        Keys(c.keys);
        ShowMessageLines("", "Hello", "");
        EXPECT_EQ(optionsOpened, c.options ? 1 : 0);
        if (c.options) {
            EXPECT_TRUE(pageWhenOptionsOpened == shown) << "options opened over the message box";
        }
        EXPECT_FALSE(KeyPressed());
        EXPECT_EQ(platform().keysLeft(), 0u);
        ExpectScreenRestored();
    }
}

TEST_F(DialogTest, ComputerMessageClosesAfterTwoAndAHalfSeconds) {
    playerCount = 2;
    currentPlayer = 2;
    players[2].isComputer = true;
    struct Case {
        const char* keys;
        bool options;
    } cases[] = {
        {"", false},
        {"sleep:1000 F1", true},
        {"sleep:1000 \"x\"", false},
        {"sleep:1000 code:59", false},     // only F1's second code counts here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        optionsOpened = 0;
        SyncKeyClock();
        Keys(c.keys);
        bool prompted = true;
        watch.onWait = [&] { prompted = ReadText(GetVisualPage(), 216, 142, 5, 15) == "Press"; };
        const int64_t start = MonotonicMs();
        ShowMessageLines("", "Thinking", "");
        watch.onWait = nullptr;
        EXPECT_EQ(MonotonicMs() - start, 2500);
        EXPECT_FALSE(prompted);
        EXPECT_EQ(optionsOpened, c.options ? 1 : 0);
        EXPECT_EQ(platform().keysLeft(), 0u);
        ExpectScreenRestored();
    }
    // A key that is not held back waits for a human: the computer's box leaves it.
    Keys("ENTER");
    ShowMessageLines("", "Thinking", "");
    EXPECT_EQ(platform().keysLeft(), 1u);
}

// --- RunOffer --------------------------------------------------------------------

// The menu under the offer's box keeps what it covers too: the box must come
// off as cleanly whatever the answer, the box's lines up the while.
TEST_F(DialogTest, AnOfferShowsItsLinesOverItsMenuAndLeavesNoTrace) {
    struct Case {
        const char* keys;
        int result;
    } cases[] = {
        {"ENTER", 1},
        {"DOWN ENTER", 2},
        {"ESC", 0},
        {"F1", kMenuF1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        transcript.clear();
        SetMessageLines("You give: A", "You get:  B", "and you pay $  9400");
        menuItems = MenuItems({"Accept the deal", "Refuse"});
        std::string line;
        watch.onWait = [&] { line = ReadText(GetVisualPage(), 320 - 5 * 8, 111, 11, 15); };
        Keys(c.keys);
        EXPECT_EQ(RunOffer("MARVIN OFFERS A DEAL", 2, 20), c.result);
        watch.onWait = nullptr;
        EXPECT_EQ(line, "You give: A");
        EXPECT_EQ(transcript.back(), Tabs({"offer", "You give: A", "You get:  B", "and you pay $  9400"}));
        ExpectScreenRestored();
    }
}

// --- ShowPrompt --------------------------------------------------------------------

TEST_F(DialogTest, PromptBarIsCyanForShortTextsAndBlueWithCentredTextOtherwise) {
    struct Case {
        std::string text;
        int fill;
        int x;
    } cases[] = {
        {"", 3, 0},
        {"ab", 3, 0},
        {"abc", 1, 304},
        {"PRESS <RETURN> TO SELECT,  OR <ESC> TO EXIT", 1, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        transcript.clear();
        ShowPrompt(c.text);
        const Page p = CopyPage(visualPage);
        EXPECT_EQ(PixelOf(p, 0, 341), c.fill);
        EXPECT_EQ(PixelOf(p, 639, 349), c.fill);
        EXPECT_TRUE(SameOutside(p, shown, 0, 341, 639, 349));
        if (c.fill == 1) {
            EXPECT_EQ(ReadText(visualPage, c.x, 341, static_cast<int>(c.text.size()), 14), c.text);
            EXPECT_EQ(ReadText(visualPage, c.x - 8, 341, 1, 14), " ");
        } else {
            EXPECT_TRUE(AllColour(p, 0, 341, 639, 349, 3));
        }
        EXPECT_TRUE(CopyPage(activePage) == hidden);
        EXPECT_EQ(transcript, (std::vector<std::string>{Tabs({"prompt", c.text})}));
    }
}

// --- ChooseProperty -------------------------------------------------------------------

class PropertyListTest : public DialogTest {
protected:
    // The names in the visible rows and the row of the cursor, at each wait.
    struct View {
        std::vector<std::string> names;
        int cursorRow = 0;
    };
    void WatchList(int rows) {
        watch.onWait = [this, rows] {
            View view;
            const int v = GetVisualPage();
            for (int r = 1; r <= rows; ++r) {
                std::string name = ReadText(v, 366, 50 + r * 8, 18, 11);
                name.erase(name.find_last_not_of(' ') + 1);
                view.names.push_back(name);
                if (ReadText(v, 358, 50 + r * 8, 1, 11) == "\x10") view.cursorRow = r;
            }
            views.push_back(view);
        };
    }
    static std::string Name(int s) {
        std::string n = squareNames[s];
        return n.erase(n.find_last_not_of(' ') + 1);
    }
    std::vector<View> views;
};

TEST_F(PropertyListTest, LongListScrollsToTheLastEntryAndStopsThere) {
    WatchList(11);
    std::string keys;
    for (int i = 0; i < 45; ++i) keys += "DOWN ";
    Keys(keys + "ENTER");
    EXPECT_EQ(ChooseProperty(allSquares, 44, "ALL SQUARES"), 44);

    ASSERT_EQ(views.size(), 46u);
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(views[0].names[r - 1], Name(r));
    EXPECT_EQ(views[0].cursorRow, 1);
    EXPECT_EQ(views[10].cursorRow, 11);              // ten moves down the window...
    EXPECT_EQ(views[10].names[0], Name(1));
    EXPECT_EQ(views[11].names[0], Name(2));          // ...then it scrolls
    for (int w : {43, 44, 45}) {                     // after 43 Downs: 34..44, cursor on 44
        for (int r = 1; r <= 11; ++r) EXPECT_EQ(views[w].names[r - 1], Name(33 + r)) << w;
        EXPECT_EQ(views[w].cursorRow, 11);
    }

    std::vector<std::string> line{"list", "ALL SQUARES"};
    for (int s = 1; s <= 44; ++s) line.push_back(Name(s));
    line.push_back("-> 44");
    EXPECT_EQ(transcript.back(), Tabs(line));
    ExpectScreenRestored();
}

TEST_F(PropertyListTest, ScrollingBackUpRedrawsTheEarlierEntries) {
    WatchList(11);
    std::string keys;
    for (int i = 0; i < 43; ++i) keys += "DOWN ";
    for (int i = 0; i < 11; ++i) keys += "UP ";
    Keys(keys + "ENTER");
    EXPECT_EQ(ChooseProperty(allSquares, 44, "ALL SQUARES"), 33);
    const View& last = views.back();
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(last.names[r - 1], Name(32 + r));
    EXPECT_EQ(last.cursorRow, 1);
    ExpectScreenRestored();
}

// The modern view marks the end of the window that has more beyond it, in
// white beside the first and the last row; the classic view never does.
TEST_F(PropertyListTest, AListLongerThanItsBoxMarksWhereMoreLies) {
    struct Case {
        bool modern;
        int count, downs;
        std::string top, bottom;  // what the mark column reads beside row 1 and row 11
    } cases[] = {
        {true, 44, 0, " ", "\x19"},      // entries below only
        {true, 44, 20, "\x18", "\x19"},  // both ways
        {true, 44, 43, "\x18", " "},     // the end
        {true, 11, 10, " ", " "},        // the whole list in the box
        {false, 44, 20, " ", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " entries, " + std::to_string(c.downs) + " down" +
                     (c.modern ? "" : ", classic"));
        SetBoardView(c.modern ? BoardView::Modern : BoardView::Classic);
        std::string top, bottom;
        watch.onWait = [&] {
            top = ReadText(GetVisualPage(), 535, 58, 1, 15);
            bottom = ReadText(GetVisualPage(), 535, 50 + 11 * 8, 1, 15);
        };
        std::string keys;
        for (int i = 0; i < c.downs; ++i) keys += "DOWN ";
        Keys(keys + "ENTER");
        ChooseProperty(allSquares, c.count, "ALL SQUARES");
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(bottom, c.bottom);
        ExpectScreenRestored();
    }
}

// A scrolled list looks exactly like a list opened on the same entries: no
// row copied into a margin, none left half cleared.
TEST_F(PropertyListTest, AScrolledListLooksAsIfDrawnAfresh) {
    struct Case {
        const char* what;
        int downs, ups;
        int first, cursorRow;  // the window then: entries first.., cursor row
    } cases[] = {{"down to the end", 43, 0, 34, 11}, {"and back up past the top", 43, 11, 33, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page last;
        watch.onWait = [&last] { last = CopyPage(GetVisualPage()); };
        std::string keys;
        for (int i = 0; i < c.downs; ++i) keys += "DOWN ";
        for (int i = 0; i < c.ups; ++i) keys += "UP ";
        Keys(keys + "ENTER");
        ChooseProperty(allSquares, 44, "ALL SQUARES");
        const Page scrolled = last;

        SquareList window;
        for (int r = 1; r <= 11; ++r) window[r] = static_cast<uint8_t>(c.first + r - 1);
        keys.clear();
        for (int i = 1; i < c.cursorRow; ++i) keys += "DOWN ";
        Keys(keys + "ENTER");
        ChooseProperty(window, 11, "ALL SQUARES");
        const Page fresh = last;

        const int bottom = 50 + 13 * 8;
        EXPECT_TRUE(SameInside(scrolled, fresh, 350, 34, 542, bottom));
    }
}

TEST_F(PropertyListTest, CursorStopsAtBothEndsOfAShortList) {
    SquareList list;
    const int shortList[] = {2, 4, 8, 10, 11};
    for (int i = 0; i < 5; ++i) list[i + 1] = static_cast<uint8_t>(shortList[i]);
    struct Case {
        const char* keys;
        int result;
    } cases[] = {
        {"UP ENTER", 1},
        {"DOWN DOWN UP ENTER", 2},
        {"DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER", 5},
        {"DOWN ESC", 0},
        {"\"x\" TAB F1 ENTER", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        transcript.clear();
        Keys(c.keys);
        EXPECT_EQ(ChooseProperty(list, 5, "Cash: $  18500"), c.result);
        EXPECT_EQ(transcript.back(), Tabs({"list", "Cash: $  18500", "HARBOR MARKET", "JOKE CELLAR",
                                           "KEYSTONE HOMES", "VALMORADA KICKERS", "VALMORADA GRIDDERS",
                                           "-> " + std::to_string(c.result)}));
        ExpectScreenRestored();
    }
}

TEST_F(PropertyListTest, RowsShowBankruptcyAndGroupMarks) {
    squares[2].bankrupt = true;  // group 0
    squares[19].group = 3;
    squares[6].group = 8;
    squares[12].group = 10;
    SquareList list;
    list[1] = 2;
    list[2] = 19;
    list[3] = 6;
    list[4] = 12;
    std::vector<std::string> texts;
    Page p;
    watch.onWait = [&] {
        const int v = GetVisualPage();
        p = CopyPage(v);
        texts = {ReadText(v, 366, 58, 13, 12),   // bankrupt: light red
                 ReadText(v, 518, 58, 1, 2),     // group 0: green mark
                 ReadText(v, 366, 66, 10, 11),
                 ReadText(v, 518, 66, 1, 14),    // group 3: yellow mark
                 ReadText(v, 518, 82, 1, 11),    // group 10: 222 + 10 in the name's colour
                 ReadText(v, 350 + 9 * 8, 38, 4, 11)};  // caption centred over 21 columns
    };
    Keys("ENTER");
    ChooseProperty(list, 4, "LIST");
    EXPECT_EQ(texts, (std::vector<std::string>{"HARBOR MARKET", "\x1e", "CRAB SHACK", "\x1e",
                                               std::string(1, static_cast<char>(232)), "LIST"}));
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(AllColour(p, 518, 74, 525, 81, 0));  // group 8: no mark
    EXPECT_EQ(PixelOf(p, 350, 34), 11);              // light cyan outline, black inside
    EXPECT_EQ(PixelOf(p, 542, 50 + 6 * 8), 11);
    EXPECT_EQ(PixelOf(p, 541, 50 + 6 * 8 - 1), 0);
    EXPECT_TRUE(SameOutside(p, shown, 350, 34, 542, 98));
    ExpectScreenRestored();
}

TEST_F(PropertyListTest, EmptyListShowsOnlyItsCaptionAndReturnsOneOnEnter) {
    Keys("DOWN UP SPACE ENTER");
    EXPECT_EQ(ChooseProperty(allSquares, 0, "NOTHING"), 1);
    EXPECT_FALSE(pictureShown);
    EXPECT_EQ(transcript.back(), Tabs({"list", "NOTHING", "-> 1"}));
    ExpectScreenRestored();
}

// A computer's list closes by itself once the whole-seconds clock has passed
// start + 5, unless a key comes first; keys act as the human's would.
TEST_F(PropertyListTest, ComputerListClosesAfterFiveToSixSeconds) {
    playerCount = 2;
    currentPlayer = 1;
    players[1].isComputer = true;
    struct Case {
        int hour, minute, second;
        int before;        // ms of the clock gone before the list opens
        const char* keys;
        int result;
        int64_t elapsed;
    } cases[] = {
        {12, 0, 0, 0, "", 1, 6000},
        {12, 0, 0, 300, "", 1, 5700},
        {12, 0, 0, 990, "", 1, 5010},
        {23, 59, 58, 0, "", 1, 6000},            // across midnight
        {12, 0, 0, 0, "sleep:2000 DOWN", 2, 8000},
        {12, 0, 0, 0, "sleep:2000 ESC", 0, 2000},
        {12, 0, 0, 0, "sleep:1000 ENTER", 1, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys + std::string(" before ") + std::to_string(c.before));
        // Align the virtual clock on a whole second, set the time of day there,
        // then let `before` ms pass so that it sets the hundredths.
        const int64_t base = MonotonicMs();
        Delay(static_cast<int>((1000 - base % 1000) % 1000));
        platform().setStartTime(c.hour, c.minute, c.second - static_cast<int>(MonotonicMs() / 1000));
        Delay(c.before);
        SyncKeyClock();
        Keys(c.keys);
        const int64_t start = MonotonicMs();
        EXPECT_EQ(ChooseProperty(allSquares, 44, "COMPUTER"), c.result);
        EXPECT_EQ(MonotonicMs() - start, c.elapsed);
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

TEST_F(PropertyListTest, ComputerPauseReturnsTheFirstCodeOfAKeyOrEnter) {
    EXPECT_EQ(ComputerPause(), 13);
    SyncKeyClock();
    Keys("sleep:100 \"a\" sleep:100 DOWN");
    EXPECT_EQ(ComputerPause(), 'a');
    EXPECT_EQ(ComputerPause(), 0);
    EXPECT_EQ(ReadKey(), 80);
}

// Space and V show the picture of the square under the cursor; the list stays.
TEST_F(PropertyListTest, SpaceShowsOnlyTheLatestPictureAndLeavesItShown) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "valmorada-list-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    workDir = dir;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::vector<std::vector<uint8_t>> records;
    for (int n = 1; n <= 4; ++n) records.push_back(MakeBlock(208, 265, [n](int, int) { return n + 8; }));
    WriteRecords("cards.pix", kCardRecordSize, records);
    OpenCardsFile();
    AllocateCardSave();
    squares[2].picture = 2;
    squares[4].picture = 3;
    squares[6].picture = 0;  // no picture: nothing to show

    SquareList list;
    list[1] = 2;
    list[2] = 4;
    list[3] = 6;
    Keys("SPACE DOWN code:86 DOWN SPACE ENTER");
    EXPECT_EQ(ChooseProperty(list, 3, "VIEW"), 3);
    EXPECT_TRUE(pictureShown);
    const Page p = CopyPage(visualPage);
    EXPECT_TRUE(AllColour(p, 65, 50, 272, 314, 11));  // the second picture only
    EXPECT_TRUE(SameOutside(p, shown, 65, 50, 272, 314));
    EXPECT_TRUE(CopyPage(activePage) == hidden);

    ShowCardPicture(0);
    EXPECT_TRUE(CopyPage(visualPage) == shown);
}

}  // namespace
