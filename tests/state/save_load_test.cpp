/*
 * Runs SaveGame and LoadGame in the game fixture and checks the returned flag, the messages in the
 * transcript and the global players and squares. SaveLoad moves into a temporary directory, so the
 * bare name GAME.PLY means a file there. The load tests write a game, reset or clear the globals
 * and load it again. Keys must be queued before a call that shows a message, because the message
 * waits for one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/save_load.h"
#include "screen/graph.h"
#include "screen/sprites.h"
#include "state/board_file.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/saved_game.h"
#include "state/temp_dir.h"
#include "support/game_fixture.h"

namespace {

// Gives values that a load accepts: different tokens 11 and 12, squares 5 and 10, and names of
// exactly ten characters, which come back uncut.
void TwoPlayers() {
    playerCount = 2;
    currentPlayer = 2;
    for (int p = 1; p <= 2; ++p) {
        players[p].icon = static_cast<uint8_t>(10 + p);
        players[p].position = static_cast<uint8_t>(p * 5);
        players[p].cash = 20000 + p;
    }
    players[1].name = "  ANN     ";
    players[2].name = "  BOB     ";
}

class SaveLoad : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_EQ(chdir(dir.path().c_str()), 0);  // the fixture goes back afterwards
        // A board whose businesses start with the bank, without offices.
        ReadBoardFileFrom(dir.Write("squares.dat", ""));
    }
    TempDir dir;
};

// Each is a whole transcript line: the word message, then the three text lines of the box, empty
// ones included.
const std::string kSaved = Tabs({"message", "", "Game saved to \"GAME.PLY\"", ""});
const std::string kNotSaved = Tabs({"message", "Sorry, the game could not", "be saved to \"GAME.PLY\"", ""});
const std::string kNoGame = Tabs({"message", "Sorry, no game to load.", "", "Start a new game."});
const std::string kDamaged = Tabs({"message", "Sorry, the game will not", "load properly.", "Start a new game."});

TEST_F(SaveLoad, SaveTellsWhetherTheGameWasSaved) {
    TwoPlayers();
    Keys("ENTER");
    EXPECT_TRUE(SaveGame());
    EXPECT_TRUE(Has(kSaved));
    const std::string saved = ReadBytes("GAME.PLY");
    EXPECT_EQ(saved, GameStateText());

    players[1].cash = 5;
    Keys("ENTER");
    {
        FullDisk full(100);  // the new file cannot be written whole
        EXPECT_FALSE(SaveGame());
    }
    EXPECT_TRUE(Has(kNotSaved));
    // The transcript is not cleared between the two saves, so it holds the success message and the
    // failure message.
    EXPECT_EQ(Lines("message").size(), 2u);
    EXPECT_EQ(ReadBytes("GAME.PLY"), saved);
}

TEST_F(SaveLoad, LoadReplacesThePlayersAndBusinesses) {
    TwoPlayers();
    squares[8].owner = 2;
    squares[8].bankrupt = true;
    ASSERT_TRUE(WriteGameStateFile("GAME.PLY"));
    const std::string saved = GameStateText();

    ResetGameState();
    EXPECT_TRUE(LoadGame());
    // A load that succeeds in full says nothing, which is why no key was queued for it.
    EXPECT_TRUE(Lines("message").empty());
    EXPECT_EQ(GameStateText(), saved);
    EXPECT_EQ(currentPlayer, 2);
}

// The save gives square 8 to player 1. A load that stored values in the globals while still
// reading would leave that owner behind when the bad line stops it.
TEST_F(SaveLoad, AFailedLoadLeavesTheBoardAsTheBoardFileGaveIt) {
    TwoPlayers();
    squares[8].owner = 1;
    squares[8].offices = 0;
    ASSERT_TRUE(WriteGameStateFile("GAME.PLY"));
    // Square 8's owner is read before the last owner, which is no number.
    std::string damaged = ReadBytes("GAME.PLY");
    // The last "0" and "F" are the owner and the bankruptcy flag of the last business. One byte is
    // overwritten, so the number of lines stays right and only the value is bad.
    const std::size_t lastOwner = damaged.rfind("0\r\nF\r\n");
    ASSERT_NE(lastOwner, std::string::npos);
    damaged[lastOwner] = 'x';
    dir.Write("GAME.PLY", damaged);
    // The main menu loads on the board as the board file gave it.
    ResetGameState();
    ReadBoardFileFrom("squares.dat");

    struct Case {
        const char* name;
        bool present;
        std::string message;
    };
    // The damaged case must come first, because the missing case deletes the file.
    for (const Case& c : {Case{"damaged", true, kDamaged}, Case{"missing", false, kNoGame}}) {
        SCOPED_TRACE(c.name);
        if (!c.present) std::filesystem::remove("GAME.PLY");
        transcript.clear();
        Keys("ENTER");
        EXPECT_FALSE(LoadGame());
        EXPECT_TRUE(Has(c.message));
        for (int s = 1; s <= 44; ++s) {
            EXPECT_EQ(squares[s].owner, 0) << s;
            EXPECT_EQ(squares[s].offices, 0) << s;
            EXPECT_FALSE(squares[s].bankrupt) << s;
        }
    }
}

TEST_F(SaveLoad, ALoadBringsBackWhatHappenedOrSaysWhyItWasLeftOut) {
    TwoPlayers();
    players[2].isComputer = true;  // on turn: the message still waits for the one who loaded
    squares[8].owner = 2;
    const std::vector<GameEvent> events = {{.kind = EventKind::Turn, .player = 2},
                                           {.kind = EventKind::Rolled, .player = 2, .die1 = 1, .die2 = 2}};
    SetKeptEvents(events);
    const std::string saved = GameStateText();
    const std::string standard = StandardGameStateText();
    struct Case {
        const char* what;
        std::string from, to;  // a change to the saved text
        std::vector<std::string> message;
    } cases[] = {
        {"as saved", "", "", {}},
        {"by a newer version", "version = 1", "version = 3",
         {"message", "This game was saved by a newer", "version: it is loaded, what only",
          "that version keeps is left out."}},
        {"damaged", "player=2 dice", "player=9 dice",
         {"message", "The game is loaded, but the rest", "of \"GAME.PLY\" is damaged and", "was left out."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = saved;
        // Only the rolled event has dice after its player, so the damaged case changes that line
        // alone, to a player beyond the game's two. If the text to change were not there, replace
        // would throw, and the case could not pass unchanged.
        if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
        dir.Write("GAME.PLY", text);
        ResetGameState();
        transcript.clear();
        // One ENTER for a case with a message, none for the silent one; keysLeft below shows that
        // the load took just that many.
        Keys(c.message.empty() ? "" : "ENTER");

        EXPECT_TRUE(LoadGame());

        EXPECT_EQ(StandardGameStateText(), standard);
        EXPECT_EQ(Lines("message"), c.message.empty() ? std::vector<std::string>{} : std::vector{Tabs(c.message)});
        // A bad line drops all the events, the good one before it included.
        EXPECT_EQ(KeptEvents(), c.message.empty() ? events : std::vector<GameEvent>{});
        EXPECT_EQ(platform().keysLeft(), 0u);
    }
}

// Needs the run directory with its board and pictures.
TEST_F(GameTest, LoadedOfficesAreDrawn) {
    const std::string game = VALMORADA_GAME_DIR;
    if (!std::filesystem::exists(game + "/offices.pix") || std::filesystem::file_size(game + "/squares.dat") == 0)
        GTEST_SKIP() << "run directory not built";
    UseGameDirectory();
    int x = 0, y = 0;
    ASSERT_TRUE(OfficeMarkerCorner(38, x, y));
    auto area = [&] {
        std::vector<int> pixels;
        // The pixels are read from the page on show, so that page is made active for the reading
        // and the game's own active page is set again afterwards.
        SetActivePage(GetVisualPage());
        for (int dy = 0; dy < 12; ++dy)
            for (int dx = 0; dx < 24; ++dx) pixels.push_back(GetPixel(x + dx, y + dy));
        SetActivePage(activePage);
        return pixels;
    };
    const std::vector<int> before = area();

    TwoPlayers();
    for (int s : {35, 36, 38}) {
        squares[s].owner = 1;
        squares[s].offices = 4;
    }
    ASSERT_TRUE(WriteGameStateFile("GAME.PLY"));
    // The squares are cleared without drawing anything, so a change in the picture can only come
    // from LoadGame.
    for (int s : {35, 36, 38}) {
        squares[s].owner = 0;
        squares[s].offices = 0;
    }
    ASSERT_TRUE(LoadGame());
    EXPECT_EQ(squares[38].offices, 4);
    EXPECT_NE(area(), before);
}

}  // namespace
