// The options menu: handing players over, saving, and ending the game.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "deals/deals.h"
#include "game/game.h"
#include "rules/rules.h"
#include "screen/dialogs.h"
#include "screen/entry.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/random.h"
#include "screen/sprites.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

namespace fs = std::filesystem;

namespace {

class OptionsMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseGameDirectory();
        playerCount = 3;
        const char* names[] = {"  ALICE   ", " UNIBLAB  ", "   BOB    "};
        for (int p = 1; p <= 3; ++p) {
            players[p].icon = static_cast<uint8_t>(10 + p);
            players[p].position = 1;
            players[p].cash = 25000;
            players[p].name = names[p - 1];
        }
        players[2].isComputer = true;
        currentPlayer = 1;
    }

    static std::string FileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(OptionsMenuTest, HandsAPlayerOverOrTellsThatNoOneChanged) {
    struct Case {
        const char* keys;
        bool p1, p2, p3;
        bool noOneChanged;
    };
    const Case cases[] = {
        {"ENTER ENTER", true, true, false, false},          // computer takes player 1
        {"DOWN ENTER DOWN ENTER", false, false, false, false},  // human takes player 2
        {"ENTER UP ENTER", false, true, true, false},       // the list wraps to player 3
        {"ENTER ESC ENTER", false, true, false, true},      // Esc: the message, confirmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        transcript.clear();
        players[1].isComputer = false;
        players[2].isComputer = true;
        players[3].isComputer = false;
        Keys(c.keys);
        OptionsMenu();
        EXPECT_EQ(players[1].isComputer, c.p1);
        EXPECT_EQ(players[2].isComputer, c.p2);
        EXPECT_EQ(players[3].isComputer, c.p3);
        EXPECT_EQ(Has(Tabs({"message", "", "No one has changed", ""})), c.noOneChanged);
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
    EXPECT_TRUE(Has(Tabs({"menu", "WHO?", "  ALICE   ", " UNIBLAB  ", "   BOB    ", "-> 0"})));
}

TEST_F(OptionsMenuTest, F1IsIgnoredInsideTheOptionsMenus) {
    // Options menu, WHO?, and the keep-playing menu each see F1 and stay.
    Keys("F1 ENTER F1 ESC ENTER   F1 UP ENTER F1 ENTER");
    OptionsMenu();
    OptionsMenu();
    std::vector<std::string> titles;
    for (const auto& m : Lines("menu")) titles.push_back(m.substr(5, m.find('\t', 5) - 5));
    EXPECT_EQ(titles, (std::vector<std::string>{"OPTIONS MENU", "OPTIONS MENU", "WHO?", "WHO?",
                                                "OPTIONS MENU", "OPTIONS MENU", "Not Saved",
                                                "Not Saved"}));
    EXPECT_FALSE(gameOver);
    EXPECT_EQ(platform().keysLeft(), 0u);
}

TEST_F(OptionsMenuTest, EscChangesNothing) {
    Keys("ESC");
    OptionsMenu();
    EXPECT_FALSE(gameOver);
    EXPECT_TRUE(Lines("message").empty());
    EXPECT_EQ(transcript.front(), "prompt\tPRESS <RETURN> TO SELECT,  OR <ESC> TO EXIT");
    EXPECT_EQ(transcript.back(), "prompt\t");
}

TEST_F(OptionsMenuTest, SaveAndResumeTellsTheGameWasSaved) {
    // Save, confirm the save's own message, confirm "Game Saved".
    Keys("DOWN DOWN ENTER ENTER ENTER");
    OptionsMenu();
    EXPECT_TRUE(fs::exists("GAME.PLY"));
    EXPECT_EQ(Lines("message").back(), Tabs({"message", "", "Game Saved", ""}));
    EXPECT_FALSE(gameOver);
}

TEST_F(OptionsMenuTest, SaveAndQuitThenKeepPlayingLeavesASavedGame) {
    Keys("UP UP ENTER ENTER ENTER");
    OptionsMenu();
    EXPECT_TRUE(fs::exists("GAME.PLY"));
    EXPECT_TRUE(Has(Tabs({"menu", "Game Saved", " Keep playing ", " End game     ", "-> 1"})));
    // Its prompt stays on the bottom line.
    EXPECT_EQ(Lines("prompt").back(), "prompt\tGame will start at this point when loaded.");
    EXPECT_FALSE(gameOver);
}

TEST_F(OptionsMenuTest, QuitWithoutSavingLeavesTheSavedGameAlone) {
    {
        std::ofstream old("GAME.PLY", std::ios::binary);
        old << "an earlier game\r\n";
    }
    Keys("UP ENTER DOWN ENTER");
    OptionsMenu();
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(FileText("GAME.PLY"), "an earlier game\r\n");
    EXPECT_TRUE(Has(Tabs({"menu", "Not Saved", " Keep playing ", " End game     ", "-> 2"})));
    EXPECT_EQ(Lines("prompt").back(), "prompt\tQuit the game without saving it at this point.");
}

TEST_F(OptionsMenuTest, ASaveThatFailsIsNeverAnnouncedAsSaved) {
    // Nothing can be written where a directory stands in the file's place.
    fs::create_directory("GAME.PLY");
    Keys("DOWN DOWN ENTER ENTER  UP UP ENTER ENTER ENTER");
    OptionsMenu();
    EXPECT_FALSE(Has(Tabs({"message", "", "Game Saved", ""})));
    OptionsMenu();
    EXPECT_FALSE(Has(Tabs({"menu", "Game Saved", " Keep playing ", " End game     ", "-> 1"})));
    EXPECT_TRUE(Has(Tabs({"menu", "Not Saved", " Keep playing ", " End game     ", "-> 1"})));
    EXPECT_TRUE(fs::is_directory("GAME.PLY"));
}

// F1 in the court menu and in the two debt menus opens the options menu; ending
// the game there ends the menu that was open.
TEST_F(OptionsMenuTest, F1InTheCourtAndDebtMenusOpensTheOptions) {
    InstallGameHooks();
    struct Case {
        const char* name;
        const char* firstMenu;
        void (*run)();
    };
    const Case cases[] = {
        {"court", "  ALICE    IN COURT", [] { PlayGame(); }},
        {"bank debt", "You owe $   500, You have $   100", [] { PayBank(1, 500); }},
        {"player debt", "Debt is $   500 You have $    100", [] { PayPlayer(1, 3, 500); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transcript.clear();
        gameOver = false;
        currentPlayer = 1;
        players[1].cash = 100;
        players[1].position = 12;
        players[1].courtTurns = 1;
        // F1, "Quit, without saving" (Up wraps to it), " End game     ".
        Keys("F1 UP ENTER DOWN ENTER");
        c.run();
        EXPECT_TRUE(gameOver);
        const auto menus = Lines("menu");
        ASSERT_GE(menus.size(), 3u);
        EXPECT_EQ(menus[0].substr(0, menus[0].find('\t', 5)), std::string("menu\t") + c.firstMenu);
        EXPECT_EQ(menus[0].substr(menus[0].rfind('\t') + 1), "-> 59");
        EXPECT_EQ(menus[1].substr(0, menus[1].find('\t', 5)), "menu\tOPTIONS MENU");
        EXPECT_EQ(menus.back().substr(0, menus.back().find('\t', 5)), "menu\tNot Saved");
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

// The saved game has no place for a debt being paid or a player half gone, and
// a won game cannot be loaded: at such moments the options menu saves nothing
// and says why, and the earlier saved game stays.
TEST_F(OptionsMenuTest, NoSaveWhileADebtIsPaidOrAPlayerLeavesOrOnceTheGameIsWon) {
    InstallGameHooks();
    const std::string pending =
        Tabs({"message", "The game cannot be saved", "while a debt is being paid", "or a player is leaving."});
    const std::string won = Tabs({"message", "", "A won game is not saved.", ""});
    struct Case {
        const char* what;
        int players;
        const char* keys;
        void (*run)();
        bool winner;
    };
    const Case cases[] = {
        // F1 in the debt menu, "Save game & resume play", the message; then
        // out of the debt by going to prison.
        {"in the debt menu", 3, "F1 DOWN DOWN ENTER ENTER DOWN ENTER ENTER", [] { PayBank(1, 500); }, false},
        {"at the drop-out", 3, "DOWN ENTER F1 DOWN DOWN ENTER ENTER", [] { PayBank(1, 500); }, false},
        {"at the transfer of assets", 3, "DOWN ENTER F1 UP UP ENTER ENTER ENTER",
         [] { PayPlayer(1, 3, 500); }, false},
        {"at the winner", 2, "DOWN ENTER ENTER ENTER F1 UP UP ENTER ENTER", [] { PayPlayer(1, 2, 500); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream old("GAME.PLY", std::ios::binary);
            old << "an earlier game\r\n";
        }
        transcript.clear();
        gameOver = false;
        playerCount = static_cast<uint8_t>(c.players);
        for (int p = 1; p <= 3; ++p) players[p].icon = static_cast<uint8_t>(10 + p);
        players[1].cash = 100;
        players[2].isComputer = false;
        Keys(c.keys);

        c.run();

        EXPECT_EQ(players[1].icon, 0);
        EXPECT_EQ(gameOver, c.winner);
        EXPECT_EQ(FileText("GAME.PLY"), "an earlier game\r\n");
        EXPECT_TRUE(Has(c.winner ? won : pending));
        EXPECT_FALSE(Has(Tabs({"message", "", "Game Saved", ""})));
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
    // Once the debt is paid the game saves again.
    transcript.clear();
    gameOver = false;
    playerCount = 3;
    players[1].icon = 11;
    players[1].cash = 1000;
    // F1 at "You paid", the save's two messages, the assets view.
    Keys("F1 DOWN DOWN ENTER ENTER ENTER ENTER");
    PayBank(1, 500);
    EXPECT_NE(FileText("GAME.PLY"), "an earlier game\r\n");
}

// Whoever holds the keyboard may take any seat, but a computer made human in
// this turn still answers a deal as the computer it was: its businesses
// cannot be dealt away for $1 and the seat handed back.
TEST_F(OptionsMenuTest, AComputerMadeHumanThisTurnStillAnswersDeals) {
    InstallGameHooks();  // F1 in the dealing menu
    struct Case {
        const char* what;
        int dealer;
        const char* keys;  // the dealing menu's, up to the price
        int square;        // what changes hands
        const char* price;
        const char* answer;
    } cases[] = {
        // ALICE's turn: F1, "Human take over player", UNIBLAB; "Buy/Sell
        // business" with UNIBLAB, its KEYSTONE HOMES.
        {"its business bought for $1", 1, "F1 DOWN ENTER DOWN ENTER  DOWN DOWN ENTER ENTER TAB ENTER", 8, "1",
         "I WILL NOT SELL FOR THAT PRICE"},
        {"bought at its price", 1, "F1 DOWN ENTER DOWN ENTER  DOWN DOWN ENTER ENTER TAB ENTER", 8, "3000",
         "IT'S A DEAL"},
        {"ALICE's business sold to it for all its cash", 1,
         "F1 DOWN ENTER DOWN ENTER  DOWN DOWN ENTER ENTER ENTER", 2, "25000", "I WILL NOT BUY FOR THAT PRICE"},
        // UNIBLAB's own turn, made human: it deals with ALICE itself.
        {"dealing its business away itself", 2, "DOWN DOWN ENTER ENTER ENTER", 8, "1",
         "I WILL NOT SELL FOR THAT PRICE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool& m : madeHumanThisTurn) m = false;
        players[1].cash = players[2].cash = 25000;
        players[2].isComputer = true;
        squares[2].owner = 1;
        squares[8].owner = 2;
        currentPlayer = static_cast<uint8_t>(c.dealer);
        transcript.clear();
        if (c.dealer == 2) {
            Keys("DOWN ENTER DOWN ENTER");  // F1 in its turn: "Human take over player", UNIBLAB
            OptionsMenu();
        }
        const bool agreed = c.answer == std::string("IT'S A DEAL");
        Keys(std::string(c.keys) + " \"" + c.price + "\" ENTER ENTER" + (agreed ? " ENTER" : "") + " ESC");

        MakingDealMenu(c.dealer);

        EXPECT_FALSE(players[2].isComputer);
        EXPECT_TRUE(Has(Tabs({"message", " UNIBLAB  ", c.answer, ""})));
        const int seller = c.square == 8 ? 2 : 1;
        EXPECT_EQ(squares[c.square].owner, agreed ? 3 - seller : seller);
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
    // Between humans the players agree at the screen, UNIBLAB too once it was
    // human before this turn.
    for (bool& m : madeHumanThisTurn) m = false;
    transcript.clear();
    currentPlayer = 1;
    squares[8].owner = 2;
    Keys("DOWN DOWN ENTER ENTER TAB ENTER \"1\" ENTER ENTER ESC");
    MakingDealMenu(1);
    EXPECT_EQ(squares[8].owner, 1);
    EXPECT_EQ(Lines("message").size(), 1u);
}

namespace {

std::vector<uint8_t> Shown() {
    const uint8_t* p = PagePixels(GetVisualPage());
    return std::vector<uint8_t>(p, p + kScreenWidth * kScreenHeight);
}

class CloseButtonTest : public OptionsMenuTest {
protected:
    void SetUp() override {
        OptionsMenuTest::SetUp();
        InstallGameHooks();
        SetCloseOpensOptions(true);  // as while the turn loop runs
    }
    void TearDown() override {
        SetCloseOpensOptions(false);
        OptionsMenuTest::TearDown();
    }
    int ExitOf(void (*run)()) {
        try {
            run();
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return -1;
    }
};

}  // namespace

// The close button during a game opens the options menu over whatever is up;
// Esc there leaves the dialog beneath as it was, on the screen and in what it
// then does.
TEST_F(CloseButtonTest, OpensTheOptionsOverAnyDialogAndPutsItBack) {
    struct Case {
        const char* what;
        const char* plainKeys;
        const char* closeKeys;  // the same, with the close and Esc in the options menu
        void (*run)();
    } cases[] = {
        {"message under a prompt", "ENTER", "CLOSE ESC ENTER",
         [] {
             ShowPrompt("A PROMPT THAT STAYS");
             ShowMessageLines("one", "two", "three");
         }},
        {"menu", "UP ENTER", "UP CLOSE ESC ENTER", [] { OfferPurchase(1); }},
        {"entry box", "\"a\" \"b\" ENTER", "\"a\" CLOSE ESC \"b\" ENTER", [] { EnterName("  "); }},
        // Drawing on the hidden page goes on there afterwards.
        {"dice falling", "", "sleep:100 CLOSE ESC", [] { RollDice(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        players[1].position = 4;
        // The same dialog without and with the close: same screen, same answer.
        transcript.clear();
        ForceDice({{2, 5}});
        RandSeed(5);  // where the dice come to rest
        Keys(c.plainKeys);
        c.run();
        const std::vector<std::string> plain = transcript;
        const std::vector<uint8_t> plainScreen = Shown();

        transcript.clear();
        ForceDice({{2, 5}});
        RandSeed(5);
        Keys(c.closeKeys);
        c.run();

        EXPECT_EQ(Lines("menu").front().substr(0, 17), "menu\tOPTIONS MENU");
        std::vector<std::string> without;
        bool inOptions = false;
        for (const auto& l : transcript) {
            if (l.rfind("prompt\tPRESS <RETURN> TO SELECT,  OR <ESC> TO EXIT", 0) == 0 && !inOptions) {
                inOptions = true;
                continue;
            }
            if (inOptions) {
                if (l == "prompt\t") inOptions = false;
                continue;
            }
            without.push_back(l);
        }
        EXPECT_EQ(without, plain);
        EXPECT_TRUE(Shown() == plainScreen) << "the screen differs";
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

TEST_F(CloseButtonTest, EndsTheProgramWhenAskedThereOrClosedAgain) {
    {
        std::ofstream old("GAME.PLY", std::ios::binary);
        old << "an earlier game\r\n";
    }
    struct Case {
        const char* what;
        const char* keys;
        bool saved;
    } cases[] = {
        {"closed again", "CLOSE CLOSE", false},
        {"quit without saving", "CLOSE UP ENTER DOWN ENTER", false},
        {"save and quit", "CLOSE UP UP ENTER ENTER DOWN ENTER", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        gameOver = false;
        Keys(c.keys);
        EXPECT_EQ(ExitOf([] { ShowMessageLines("", "waiting", ""); }), 0);
        EXPECT_EQ(FileText("GAME.PLY") != "an earlier game\r\n", c.saved);
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
    // Before or after a game there is nothing to save: it ends at once.
    SetCloseOpensOptions(false);
    transcript.clear();
    Keys("CLOSE");
    EXPECT_EQ(ExitOf([] { ShowMessageLines("", "waiting", ""); }), 0);
    EXPECT_TRUE(Lines("menu").empty());
}

// Handing the player on turn to the computer through the close button leaves
// no human menu to choose for him: it ends as Esc would, and the computer
// that now plays him decides what the rules give it to decide. In a deal
// nobody would answer for him: "TO WHO?", the deal screen and the price end
// it with no deal.
TEST_F(CloseButtonTest, AHandOverThroughItEndsTheHumansMenu) {
    struct Case {
        const char* what;
        const char* before;  // the keys before the close
        const char* after;   // after the hand-over
        void (*run)();
        int ownerOf4;
        int entries;          // price boxes
        const char* message;  // the last one, if any
    } cases[] = {
        {"purchase offer", "", "ENTER", [] { OfferPurchase(1); }, 1, 0, nullptr},
        {"dealing menu", "", "UP UP UP ENTER", [] { MakingDealMenu(1); }, 0, 0, nullptr},
        // What would sell HARBOR MARKET to BOB for $1.
        {"TO WHO?", "", "DOWN ENTER ENTER \"1\" ENTER ENTER", [] { TradeBusiness(1); }, 0, 0, ""},
        {"deal screen", "DOWN ENTER", "ENTER \"1\" ENTER ENTER", [] { TradeBusiness(1); }, 0, 0,
         "No deal was made. "},
        {"price", "DOWN ENTER ENTER", "\"1\" ENTER ENTER", [] { TradeBusiness(1); }, 0, 1, "No deal was made. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        players[1].isComputer = false;
        players[1].position = 4;
        players[1].cash = players[3].cash = 25000;
        squares[4].owner = 0;
        squares[2].owner = 1;
        squares[2].bankrupt = false;
        transcript.clear();
        // Close, "Computer take over player", ALICE; then what would buy the
        // business, put HARBOR MARKET into bankruptcy or sell it.
        Keys(std::string(c.before) + " CLOSE ENTER ENTER " + c.after);
        c.run();
        EXPECT_TRUE(players[1].isComputer);
        EXPECT_EQ(squares[4].owner, c.ownerOf4);
        EXPECT_EQ(squares[2].owner, 1);
        EXPECT_FALSE(squares[2].bankrupt);
        EXPECT_DOUBLE_EQ(players[3].cash, 25000);
        EXPECT_TRUE(Lines("list").empty());
        EXPECT_EQ(Lines("entry").size(), static_cast<std::size_t>(c.entries));
        if (c.message) {
            const auto messages = Lines("message");
            if (*c.message == 0)
                EXPECT_TRUE(messages.empty()) << messages.back();
            else
                EXPECT_EQ(messages, std::vector<std::string>{Tabs({"message", "", c.message, ""})});
        }
        while (platform().keysLeft() > 0) ReadKey();
        EmptyKeyboard();
    }
}
