// The overlays F2..F5: opened at every kind of wait they leave both pages and
// the drawing state as they were and the dialog beneath goes on as without
// them; the table agrees with the state; the history tells the game events in words;
// the help file is read as it is written, and a bad one only says so.
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

#include "screen/deal_lists.h"
#include "screen/dialogs.h"
#include "screen/entry.h"
#include "screen/history.h"
#include "screen/overlays.h"
#include "screen/pace.h"
#include "screen/transcript.h"
#include "screen_support.h"
#include "state/text_lines.h"

namespace fs = std::filesystem;

namespace {

struct Moment {
    Page shown, hidden;
    int active, visual, colour, fill;
    bool operator==(const Moment&) const = default;
};

Moment Now() {
    return {CopyPage(visualPage), CopyPage(activePage), GetActivePage(), GetVisualPage(), GetColor(), GetFillColor()};
}

class OverlayTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        UseGameDirectory();
        Seat({false, true, false});
        squares[2].owner = 1;
        squares[4].owner = 1;
        squares[8].owner = 2;
        EnableOverlays();
    }
    // The overlay lines of the transcript, and the rest.
    std::vector<std::string> OverlayLines() const { return Lines("overlay"); }
    std::vector<std::string> GameLines() const {
        std::vector<std::string> out;
        for (const auto& l : transcript)
            if (l.rfind("overlay\t", 0) != 0) out.push_back(l);
        return out;
    }
    std::string OverlayText() const {
        std::string all;
        for (const auto& l : OverlayLines()) all += l + "\n";
        return all;
    }
    // What the history overlay shows, read off the screen: its rows grouped into
    // events, a row indented by four blanks going on with the event above it.
    std::vector<std::string> ShownEvents() {
        std::vector<std::string> rows;
        int waits = 0;
        watch.onWait = [&] {
            if (++waits != 2) return;  // the message's waits, before and after
            for (int y = 28; y + 8 < 336; y += 9) {
                std::string row = ReadText(GetVisualPage(), 16, y, 78, 15);
                EXPECT_EQ(row.substr(76), "  ") << "past the 76th column: " << row;
                rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            }
        };
        Keys("F5 ESC ENTER");
        SetMessageLines("", "", "");
        ShowMessage(MessageClose::OnEnter);
        watch.onWait = nullptr;
        std::vector<std::string> events;
        for (const std::string& row : rows) {
            if (row.empty()) continue;
            if (row.rfind("    ", 0) != 0) {
                events.push_back(row);
                continue;
            }
            EXPECT_NE(row[4], ' ') << row;
            EXPECT_FALSE(events.empty()) << "the first row goes on an event not shown: " << row;
            if (!events.empty()) events.back().append(" ").append(row, 4);
        }
        for (const std::string& row : rows) EXPECT_FALSE(row.ends_with("$")) << "an amount parted from its $: " << row;
        return events;
    }
};

const SquareList kOwnList = [] {
    SquareList l{};
    l[1] = 2;
    l[2] = 4;
    return l;
}();

// --- Every wait ------------------------------------------------------------------

struct Wait {
    const char* name;
    const char* closing;  // the keys that end the dialog
    bool timed;           // a computer's pause: keys reach it only held back
    std::function<int()> run;
};

const Wait kWaits[] = {
    {"menu", "DOWN ENTER", false, [] {
         MenuList m;
         m[1] = "Roll the dice ";
         m[2] = "Show assets   ";
         return RunMenu("    ANN UP", m, 280, 60, 2, 14);
     }},
    {"message", "ENTER", false, [] {
         SetMessageLines("    ANN", "You paid  $   250 to the bank.", "");
         ShowMessage();
         return 0;
     }},
    {"list", "DOWN ENTER", false, [] { return ChooseProperty(kOwnList, 2, "SELECT PROPERTY"); }},
    {"entry box", "\"bo\" ENTER", false, [] { return static_cast<int>(EnterName("  ").size()); }},
    {"deal screen", "TAB ENTER", false, [] {
         SquareList other{};
         other[1] = 8;
         return ChooseFromDealLists(kOwnList, other, 2, 1, "    ANN $25000.00", "    BOB $25000.00").square;
     }},
    {"computer's list", "", true, [] {
         currentPlayer = 2;
         return ChooseProperty(kOwnList, 2, "Cash: $  25000");
     }},
    {"computer's message", "", true, [] {
         currentPlayer = 2;
         SetMessageLines("", "I AM BUYING", "");
         ShowMessage();
         return 0;
     }},
};

struct Opening {
    const char* keys;
    int waits;     // the overlay's own waits
    int overlays;  // the overlay lines it writes
};

const Opening kOpenings[] = {
    {"F2 PGDN ESC", 2, 1}, {"F3", 1, 1}, {"F4 ESC", 1, 1}, {"F5 ESC", 1, 1}, {"F4 F5 F2 ESC", 3, 3},
};

TEST_F(OverlayTest, AtEveryWaitTheScreenComesBackWholeAndTheDialogGoesOnAsWithout) {
    FlipPages();  // draw on page 1, show page 0, as during a game
    for (const Wait& w : kWaits) {
        // Without an overlay: the dialog's answer and transcript.
        const Moment start = Now();
        transcript.clear();
        Keys(w.closing);
        const int plain = w.run();
        const std::vector<std::string> plainLines = GameLines();
        const Moment end = Now();
        currentPlayer = 1;

        for (const Opening& o : kOpenings) {
            SCOPED_TRACE(std::string(w.name) + " with " + o.keys);
            SetComputerSpeed(ComputerSpeed::Normal);
            ASSERT_TRUE(CopyPage(0) == start.shown && CopyPage(1) == start.hidden);
            std::vector<Moment> waits;
            // What the player sees at each wait is what the page holds: the
            // screen put back is shown as the wait goes on, not at the next draw.
            int stale = 0;
            watch.keepFrames = true;
            watch.onWait = [&] {
                waits.push_back(Now());
                if (!watch.FrameIsCurrent()) ++stale;
            };
            transcript.clear();
            // Held back a moment, so that it reaches the pause and not the emptying
            // of the keyboard before it.
            if (w.timed) SyncKeyClock();
            Keys(std::string(w.timed ? "sleep:1 " : "") + o.keys + " " + w.closing);
            EXPECT_EQ(w.run(), plain);
            watch.onWait = nullptr;
            watch.keepFrames = false;
            currentPlayer = 1;
            EXPECT_EQ(stale, 0) << "a wait showed an old frame";

            EXPECT_EQ(GameLines(), plainLines);
            EXPECT_EQ(OverlayLines().size(), static_cast<std::size_t>(o.overlays));
            EXPECT_EQ(platform().keysLeft(), 0u);
            ASSERT_GT(waits.size(), static_cast<std::size_t>(o.waits + 1));
            EXPECT_FALSE(waits[1].shown == waits[0].shown) << "no overlay was drawn";
            const Moment &before = waits[0], &after = waits[o.waits + 1];
            EXPECT_TRUE(after.shown == before.shown && after.hidden == before.hidden) << "the pages changed";
            EXPECT_EQ(std::make_tuple(after.active, after.visual, after.colour, after.fill),
                      std::make_tuple(before.active, before.visual, before.colour, before.fill));
            EXPECT_TRUE(Now() == end);
        }
    }
}

TEST_F(OverlayTest, BeforeTheBoardIsUpTheKeysAreTheGamesAsBefore) {
    ResetKeyboard();  // no overlays enabled
    MenuList m;
    m[1] = "Start a new game";
    Keys("F4 F2 ENTER");
    EXPECT_EQ(RunMenu("Valmorada Dealvanegame", m, 280, 60, 1, 23), 1);
    EXPECT_TRUE(OverlayLines().empty());
}

TEST_F(OverlayTest, TheWindowsCloseButtonInsideAnOverlayClosesItAndCountsAtTheWait) {
    int closes = 0;
    static int* counter;
    counter = &closes;
    SetCloseHandler([] { ++*counter; });
    const Page shown = CopyPage(visualPage), hidden = CopyPage(activePage);
    Keys("F5 CLOSE ENTER");
    SetMessageLines("", "Hello", "");
    ShowMessage(MessageClose::OnEnter);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(OverlayLines().size(), 1u);
    EXPECT_TRUE(CopyPage(visualPage) == shown && CopyPage(activePage) == hidden);
}

TEST_F(OverlayTest, F3StepsThePaceOnAndShowsIt) {
    SetComputerSpeed(ComputerSpeed::Normal);
    // F3 while the box is up steps on in the same box; the box closes by
    // itself (a key not held back waits for the dialog).
    Keys("F3 sleep:0 F3 sleep:0 F3 F3 ENTER");
    SetMessageLines("", "Hello", "");
    ShowMessage(MessageClose::OnEnter);
    EXPECT_EQ(CurrentComputerSpeed(), ComputerSpeed::Fast);
    EXPECT_EQ(OverlayLines(), (std::vector<std::string>{Tabs({"overlay", "speed", "Fast", "Fastest", "Normal"}),
                                                        Tabs({"overlay", "speed", "Fast"})}));
}

// --- F4: the table ---------------------------------------------------------------

TEST_F(OverlayTest, TheTableShowsEachPlayersFiguresAndMarksEveryOwnedSquare) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* row1;  // ANN's row as the overlay line gives it
        std::vector<std::string> marks;
    } cases[] = {
        {"two businesses", [] {},
         "> 1 ANN          25000   26760   2   0   0 H",
         {"HARBOR MARKET 1", "JOKE CELLAR 1", "KEYSTONE HOMES 2"}},
        {"one in bankruptcy counts no liquidation value",
         [] { squares[4].bankrupt = true; },
         "> 1 ANN          25000   25800   2   0   0 H",
         {"HARBOR MARKET 1", "JOKE CELLAR 1 bankrupt", "KEYSTONE HOMES 2"}},
        {"offices at half their cost, cards and court",
         [] {
             squares[2].offices = 3;
             players[1].dismissCards = 1;
             players[1].courtTurns = 2;
             players[1].cash = 1000;
         },
         "> 1 ANN           1000    5010   2   1   2 H",
         {"HARBOR MARKET 1", "JOKE CELLAR 1", "KEYSTONE HOMES 2"}},
        {"a debt shows as nothing", [] { players[1].cash = -50; },
         "> 1 ANN              0    1710   2   0   0 H",
         {"HARBOR MARKET 1", "JOKE CELLAR 1", "KEYSTONE HOMES 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBoard();
        Seat({false, true, false});
        squares[2].owner = 1;
        squares[4].owner = 1;
        squares[8].owner = 2;
        c.set();
        std::vector<Page> waits;
        watch.onWait = [&] { waits.push_back(CopyPage(visualPage)); };
        transcript.clear();
        Keys("F4 ESC ENTER");
        SetMessageLines("", "", "");
        ShowMessage(MessageClose::OnEnter);
        watch.onWait = nullptr;
        ASSERT_GE(waits.size(), 2u);
        const Page& board = waits[0];
        const Page& table = waits[1];
        for (int s = 1; s <= kSquareCount; ++s) {
            SCOPED_TRACE("square " + std::to_string(s));
            int x, y;
            OwnerMarkCorner(s, x, y);
            const int owner = squares[s].owner;
            if (owner == 0) {
                EXPECT_TRUE(SameInside(board, table, x - 4, y, x + kOwnerMarkSize + 3, y + kOwnerMarkSize - 1));
                continue;
            }
            EXPECT_EQ(PixelOf(table, x + 1, y + kOwnerMarkSize - 2), OwnerColour(owner));
            // Struck through: black across the mark and beyond it.
            for (int sx : {x - 3, x + kOwnerMarkSize + 2})
                EXPECT_EQ(PixelOf(table, sx, y + 5), squares[s].bankrupt ? 0 : PixelOf(board, sx, y + 5));
        }
        std::vector<std::string> want{"overlay", "table", "Name          Cash   Worth Bus Rel Crt  P", c.row1,
                                      "2 BOB          25000   26200   1   0   0 C",
                                      "3 CAROL        25000   25000   0   0   0 H"};
        for (const auto& m : c.marks) want.push_back(m);
        EXPECT_EQ(OverlayLines(), std::vector<std::string>{Tabs(want)});
    }
}

TEST_F(OverlayTest, TheTableCountsAComputersOfficesAtTheirForcedSaleNamesItsLevelAndWhoLeft) {
    squares[8].offices = 2;  // BOB, a computer: his forced sale pays the whole cost
    gameState.levels[2] = ComputerLevel::Strong;
    players[3].icon = 0;
    currentPlayer = 2;
    Keys("F4 ESC ENTER");
    SetMessageLines("", "", "");
    ShowMessage(MessageClose::OnEnter);
    const std::string line = OverlayText();
    EXPECT_NE(line.find("\t> 2 BOB          25000   30200   1   0   0 S\t"), std::string::npos) << line;
    EXPECT_NE(line.find("\t3 CAROL has left the game\t"), std::string::npos) << line;
}

// --- F5: what happened ----------------------------------------------------------------

TEST_F(OverlayTest, TheHistoryTellsEachEventInWordsFromTheEventAlone) {
    players[2].name = "  BOB     ";  // names are stored centred
    using K = EventKind;
    const struct {
        GameEvent event;
        const char* words;
    } cases[] = {
        {{.kind = K::Turn, .player = 2}, "--- BOB's turn ---"},
        {{.kind = K::Rolled, .player = 1, .die1 = 3, .die2 = 4}, "ANN: rolled 3 and 4"},
        {{.kind = K::Rolled, .player = 1, .die1 = 6, .die2 = 6}, "ANN: rolled 6 and 6, doubles"},
        {{.kind = K::Moved, .player = 1, .square = 7, .from = 1}, "ANN: moved to VALMORADA ZOO"},
        {{.kind = K::Paid, .player = 1, .other = 2, .square = 8, .amount = 600, .why = Why::Rent},
         "ANN: paid $600 rent to BOB"},
        {{.kind = K::Paid, .player = 1, .square = 9, .amount = 3000, .why = Why::Fee},
         "ANN: paid $3000 to the bank for INCORPORATION FEES"},
        {{.kind = K::Paid, .player = 1, .amount = 2000, .why = Why::CourtFee}, "ANN: paid $2000 to the bank to leave court"},
        {{.kind = K::Paid, .player = 2, .other = 1, .amount = 300, .why = Why::Card}, "BOB: paid $300 to ANN for a card"},
        {{.kind = K::Paid, .player = 1, .amount = 1000, .why = Why::Card}, "ANN: paid $1000 to the bank for a card"},
        // From the bank the event is told of the one who gets the money.
        {{.kind = K::Paid, .other = 3, .amount = 4000, .why = Why::PayCheck}, "CAROL: received the $4000 pay check"},
        {{.kind = K::Paid, .other = 3, .square = 23, .amount = 700, .why = Why::Interest}, "CAROL: received $700 interest"},
        {{.kind = K::Paid, .other = 3, .amount = 2500, .why = Why::Card}, "CAROL: received $2500 from the bank for a card"},
        {{.kind = K::Bought, .player = 1, .square = 2, .amount = 1200}, "ANN: bought HARBOR MARKET for $1200"},
        {{.kind = K::BuiltOffice, .player = 1, .square = 2, .amount = 500},
         "ANN: built an office on HARBOR MARKET for $500"},
        {{.kind = K::SoldOffice, .player = 1, .square = 2, .amount = 250}, "ANN: sold an office on HARBOR MARKET for $250"},
        {{.kind = K::SoldOffice, .player = 2, .square = 2, .amount = 500, .why = Why::Debt},
         "BOB: sold an office on HARBOR MARKET for $500 to pay a debt"},
        {{.kind = K::Bankrupted, .player = 1, .square = 4, .amount = 600},
         "ANN: put JOKE CELLAR into bankruptcy for $600"},
        {{.kind = K::Recovered, .player = 1, .square = 4, .amount = 700},
         "ANN: took JOKE CELLAR out of bankruptcy for $700"},
        {{.kind = K::DrewCard, .player = 1, .card = 1},
         "ANN: drew SURPRISE: Your shop window wins the city's Christmas prize. Collect $700."},
        // Cents only where a price has them.
        {{.kind = K::Dealt, .player = 2, .other = 1, .square = 8, .amount = 1234.5},
         "BOB: sold KEYSTONE HOMES to ANN for $1234.50"},
        {{.kind = K::WentToCourt, .player = 1, .from = 34, .why = Why::ReportToCourt},
         "ANN: went to court from REPORT TO COURT"},
        {{.kind = K::WentToCourt, .player = 1, .from = 9, .why = Why::ThreeDoubles}, "ANN: went to court for three doubles"},
        {{.kind = K::LeftCourt, .player = 1, .why = Why::ReleaseCard}, "ANN: came out of court with a release card"},
        {{.kind = K::Prison, .player = 1, .other = 2, .amount = 120},
         "ANN: went to debtor's prison: BOB took $120 and the businesses"},
        {{.kind = K::HandedOver, .player = 2, .why = Why::ToHuman}, "BOB: handed to a human"},
        {{.kind = K::Left, .player = 1, .why = Why::Conceded}, "ANN: conceded and left the game"},
        {{.kind = K::Won, .player = 2}, "BOB: won the game"},
    };
    for (const auto& c : cases) EXPECT_EQ(EventWords(c.event), c.words) << EventFields(c.event)[0];

    // F5 shows the kept events, the latest last, and only the last thirty.
    for (int i = 0; i < 40; ++i) EmitEvent({.kind = K::Rolled, .player = 1, .die1 = 1, .die2 = 2 + i % 5});
    EmitEvent(cases[0].event);
    const auto kept = RecentEvents();
    ASSERT_EQ(kept.size(), kKeptEvents);
    EXPECT_EQ(kept.back(), "--- BOB's turn ---");
    EXPECT_EQ(kept.front(), "ANN: rolled 1 and 3");  // the twelfth of the 41
    Keys("F5 ESC ENTER");
    SetMessageLines("", "", "");
    ShowMessage(MessageClose::OnEnter);
    const auto lines = OverlayLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(Tabs({"overlay", "history", kept[0], kept[1]}), 0), 0u) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("\tANN: rolled 1 and 6\t--- BOB's turn ---")) << lines[0];
}

TEST_F(OverlayTest, TheHistoryShowsEachEventWholeOverAsManyRowsAsItNeeds) {
    struct Case {
        std::string what, name;
        std::vector<GameEvent> events;
    };
    std::vector<Case> cases;
    // The game's own cards, each told with its text.
    std::vector<GameEvent> cards;
    for (int card = 1; card <= 38; ++card) cards.push_back({.kind = EventKind::DrewCard, .player = 1, .card = card});
    for (const GameEvent& card : cards) cases.push_back({"card " + std::to_string(card.card), "ANN", {card}});
    cases.push_back({"a long name and a long card", "MAXIMILIAN", {cards[12]}});
    // More rows than the screen has: the latest events, whole.
    cases.push_back({"every card at once", "ANN", cards});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetKeptEvents({});
        players[1].name = c.name;
        EmitEvent({.kind = EventKind::Turn, .player = 1});
        for (const auto& e : c.events) EmitEvent(e);
        const std::vector<std::string> kept = RecentEvents();
        const std::vector<std::string> shown = ShownEvents();
        ASSERT_FALSE(shown.empty());
        ASSERT_LE(shown.size(), kept.size());
        EXPECT_EQ(shown, std::vector<std::string>(kept.end() - static_cast<std::ptrdiff_t>(shown.size()), kept.end()));
        if (c.events.size() == 1)
            EXPECT_EQ(shown.size(), 2u) << "the turn's line and the event";
        else
            EXPECT_LT(shown.size(), kept.size()) << "the oldest give way";
    }
}

// --- F2: the rules -----------------------------------------------------------------

TEST_F(OverlayTest, TheHelpFileIsReadAsWrittenAndABadOneOnlySaysSo) {
    const std::string longLine(kHelpColumns + 1, 'x');
    std::string longPage = "HEADING\n";
    for (int i = 1; i < kHelpRows; ++i) longPage += "line\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::size_t> pages;  // lines a page; empty: damaged
    } cases[] = {
        {"two pages", "ONE\n a\n%\nTWO\r\n b\r\n c\r\n", {2, 3}},
        {"blank lines before a heading and empty pages", "\n\n%\n%\nONE\n\n%\n", {2}},
        {"a page at the limit", longPage, {static_cast<std::size_t>(kHelpRows)}},
        {"a page over it", longPage + "one more\n", {}},
        {"a line too long", "ONE\n" + longLine + "\n", {}},
        {"a control character", "ONE\n a\tb\n", {}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HelpText h = ParseHelp(c.text);
        std::vector<std::size_t> pages;
        for (const auto& p : h.pages) pages.push_back(p.size());
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(h.problem.empty(), !c.pages.empty()) << h.problem;
    }

    // A missing file and a damaged one: the overlay says so and the game goes on.
    for (const char* text : {static_cast<const char*>(nullptr), "ONE\n a\x01\n"}) {
        fs::remove(kHelpFile);
        if (text) std::ofstream(kHelpFile) << text;
        transcript.clear();
        Keys("F2 ESC ENTER");
        SetMessageLines("", "", "");
        ShowMessage(MessageClose::OnEnter);
        ASSERT_EQ(OverlayLines().size(), 1u);
        EXPECT_NE(OverlayLines()[0].find(text ? "is damaged" : "is missing"), std::string::npos) << OverlayLines()[0];
        EXPECT_EQ(Lines("message").size(), 1u);
    }
}

// A sound help text of exactly n bytes: pages of 29 lines, the last page's
// last line as long as it takes.
std::string SoundHelp(std::size_t n) {
    std::string text;
    int rows = 0;
    while (text.size() < n) {
        if (rows == kHelpRows - 1 && n - text.size() >= 3) {
            text += "%\n";
            rows = 0;
            continue;
        }
        text += std::string(std::min<std::size_t>(n - text.size() - 1, 70), 'x') + "\n";
        ++rows;
    }
    return text;
}

TEST_F(OverlayTest, OfAHelpFileLongerThanAnyHelpTextOnlyTheStartIsReadAndTheLastPageSaysSo) {
    const std::size_t limit = kHelpMaxBytes;
    struct Case {
        const char* what;
        std::string text;
        std::size_t hole;     // the file made this long with zeros (sparse)
        std::string shown;    // the sound text its pages are read from
        bool cut;
    } cases[] = {
        {"exactly the limit", SoundHelp(limit), 0, SoundHelp(limit), false},
        {"a page past it", SoundHelp(limit) + "%\nMORE\n a\n", 0, SoundHelp(limit), true},
        {"a line the limit cuts", SoundHelp(limit - 10) + "%\nLAST " + std::string(40, 'y') + "\n", 0,
         SoundHelp(limit - 10) + "%\n", true},
        {"zeros past it, 64 MiB", SoundHelp(limit), 64 << 20, SoundHelp(limit), true},
        {"a Ctrl-Z before it", "ONE\n a\n\x1a" + SoundHelp(limit), 0, "ONE\n a\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(kHelpFile, std::ios::binary) << c.text;
        if (c.hole) fs::resize_file(kHelpFile, c.hole);
        const HelpText h = ReadHelpFile();
        EXPECT_EQ(h.problem, "");
        EXPECT_EQ(h.pages, ParseHelp(c.shown).pages);
        EXPECT_EQ(h.cut.empty(), !c.cut) << h.cut;

        // F2, then End: the note stands on the last page.
        transcript.clear();
        Keys("F2 END ESC ENTER");
        SetMessageLines("", "", "");
        ShowMessage(MessageClose::OnEnter);
        ASSERT_EQ(OverlayLines().size(), 1u);
        EXPECT_EQ(OverlayLines()[0].ends_with("\tThe rest of help.txt, past 1 MB, was left out."), c.cut)
            << OverlayLines()[0].substr(OverlayLines()[0].size() - 80);
    }
}

// The rules may hold the font's accented letters, written in UTF-8 as editors
// write today or in the font's own characters; a control character, DEL
// included, is still no text.
TEST_F(OverlayTest, TheRulesTakeTheFontsAccentedLetters) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> page;  // empty: damaged
    } cases[] = {
        {"UTF-8", "C\xC3\x93MO\n \xC3\x91" "and\xC3\xBA \xC2\xBF" "s\xC3\xAD?\n", {"C\xE0MO", " \xA5" "and\xA3 \xA8s\xA1?"}},
        {"the font's characters", "C\xE0MO\n \xA5\n", {"C\xE0MO", " \xA5"}},
        // What lies past a Ctrl-Z is not the text: it does not make UTF-8 read as bytes.
        {"UTF-8 ended by Ctrl-Z", "C\xC3\x93MO\n\x1a\xFF\xFE", {"C\xE0MO"}},
        {"DEL", "ONE\n a\x7F\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(kHelpFile, std::ios::binary | std::ios::trunc) << c.bytes;
        const HelpText h = ReadHelpFile();
        if (c.page.empty()) {
            EXPECT_TRUE(h.pages.empty());
            EXPECT_NE(h.problem.find("not text"), std::string::npos) << h.problem;
        } else {
            ASSERT_EQ(h.pages.size(), 1u) << h.problem;
            EXPECT_EQ(h.pages[0], c.page);
        }
    }
}

// A reader's click or tap means the next page; the rules close at their mark
// (top right, with room for a finger), Esc or a right click.
TEST_F(OverlayTest, AClickTurnsTheRulesPageAndTheirMarkClosesThem) {
    std::ofstream(kHelpFile) << "ONE\n a\n%\nTWO\n b\n";
    struct Case {
        const char* what;
        const char* keys;  // after F2; the overlay must be closed after them
        std::vector<std::string> shown;
    } cases[] = {
        {"a click turns the page, on the last it stays; the mark closes", "click:320,175 click:5,340 click:620,10",
         {"ONE", "TWO"}},
        {"beside the mark, in reach of a finger", "click:576,25", {"ONE"}},
        {"just outside that", "click:575,10 click:639,26 ESC", {"ONE", "TWO"}},
        {"the wheel turns back", "click:320,175 wheel:-1 ESC", {"ONE", "TWO", "ONE"}},
        {"a right click is Esc", "rclick:320,175", {"ONE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        // The message beneath takes the ENTER only once the rules are closed.
        Keys(std::string("F2 ") + c.keys + " ENTER");
        SetMessageLines("", "Hello", "");
        ShowMessage(MessageClose::OnEnter);
        std::vector<std::string> want{"overlay", "help"};
        want.insert(want.end(), c.shown.begin(), c.shown.end());
        EXPECT_EQ(OverlayLines(), std::vector<std::string>{Tabs(want)});
        EXPECT_EQ(Lines("message").size(), 1u);
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

TEST(HelpFile, TheGamesRulesFitTheScreenAndNameEveryKey) {
    std::string text;
    ASSERT_TRUE(ReadWholeFile((std::string(VALMORADA_DATA_DIR) + "/help.txt").c_str(), text));
    const HelpText h = ParseHelp(text);
    ASSERT_TRUE(h.problem.empty()) << h.problem;
    EXPECT_GE(h.pages.size(), 5u);
    for (const char* key : {"F1 ", "F2 ", "F3 ", "F4 ", "F5 ", "F12 ", "Alt+Enter", "Esc", "Tab", "Backspace",
                            "Space or V", "PgUp", "LIQUIDATION VALUE", "RECOVERY COST", "Right click", "Wheel"}) {
        bool found = false;
        for (const auto& p : h.pages)
            for (const auto& l : p) found = found || l.find(key) != std::string::npos;
        EXPECT_TRUE(found) << key;
    }
}

}  // namespace
