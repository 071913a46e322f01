// The program from its entry: the introduction, the start-up's failures, the
// main menu and what follows it. Each run uses a copy of the run directory.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/run.h"
#include "app/runner_instruments.h"
#include "game/game.h"
#include "game/save_load.h"
#include "platform/headless/headless_platform.h"
#include "screen/backend.h"
#include "screen/graph.h"
#include "screen/sprites.h"
#include "state/game_state.h"
#include "support/game_fixture.h"
#include "support/special_files.h"

namespace fs = std::filesystem;

namespace {

// A backend whose display cannot be opened.
class NoDisplayPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    bool openGraphics() override { return false; }
};

class StartUpTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "valmorada-start-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        for (const auto& entry : fs::directory_iterator(VALMORADA_GAME_DIR))
            fs::copy(entry.path(), dir_ / entry.path().filename());
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        GameTest::TearDown();  // back to the old directory first
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs the whole program on its own backend; every transcript line is
    // kept with the virtual time at which it was written.
    template <typename P = HeadlessPlatform>
    int Run(const std::string& keys, const std::string& resumeFrom = {},
            std::vector<std::pair<int, int>> dice = {}) {
        HeadlessOptions options;
        options.keys = keys;
        P* self = nullptr;
        options.transcript = [this, &self](const std::string& line) {
            KeepLine(line);
            times.push_back(self ? self->nowMs() : 0);
        };
        RunnerInstrumentOptions instrumentOptions;
        instrumentOptions.transcript = options.transcript;
        instrumentOptions.dice = std::move(dice);
        P program(std::move(options));
        RunnerInstruments instruments(std::move(instrumentOptions));
        self = &program;
        const ScopedInstruments installed(&instruments);
        int code = RunProgram(program, resumeFrom);
        SetPlatform(&platform());
        return code;
    }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << text;
    }

    std::vector<std::string> Console() const {
        std::vector<std::string> out;
        for (const auto& l : Lines("console")) out.push_back(l.substr(8));
        return out;
    }

    int64_t TimeOf(const std::string& line) const {
        for (std::size_t i = 0; i < transcript.size(); ++i)
            if (transcript[i] == line) return times[i];
        return -1;
    }

    fs::path dir_;
    std::vector<int64_t> times;
};

const std::string kPressEnter = "                       PRESS  <ENTER>  TO CONTINUE  ";

}  // namespace

TEST_F(StartUpTest, IntroShowsTheFileLineByLineThenWaitsTenSecondsForEnter) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string longLine(300, 'A');
    const Case cases[] = {
        {"line ends", "first\r\nsecond\nthird\rfourth", {"first", "second", "third", "fourth"}},
        {"a long line is cut, the next one stays whole", longLine + "\nnext\n",
         {std::string(255, 'A'), "next"}},
        {"ctrl-z ends the text", "shown\n\x1ahidden\n", {"shown"}},
        {"empty lines count", "\n\nend\n", {"", "", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        times.clear();
        WriteFile("vm_intro.txt", c.text);

        EXPECT_EQ(Run("ENTER"), kExitKeysExhausted);  // at the main menu

        std::vector<std::string> expected = c.lines;
        expected.push_back(kPressEnter);
        EXPECT_EQ(Console(), expected);
        EXPECT_GE(TimeOf("console\t" + kPressEnter), 10000);
    }
}

TEST_F(StartUpTest, MissingIntroIsReportedAndTheWaitStillComes) {
    std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"missing", [&] { fs::remove(dir_ / "vm_intro.txt"); }}};
    for (const auto& c : kSpecialFiles)
        cases.emplace_back(c.what, [&, kind = c.kind] { ASSERT_TRUE(PlaceSpecialFile(dir_ / "vm_intro.txt", kind)); });
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        transcript.clear();
        times.clear();
        make();
        EXPECT_EQ(Run("ENTER"), kExitKeysExhausted);
        EXPECT_EQ(Console(), (std::vector<std::string>{"Missing : vm_intro.txt", kPressEnter}));
        EXPECT_EQ(TimeOf("console\tMissing : vm_intro.txt"), 0);
        EXPECT_GE(TimeOf("console\t" + kPressEnter), 10000);
    }
}

TEST_F(StartUpTest, MainMenuStaysUntilAnItemIsChosen) {
    EXPECT_EQ(Run("ENTER ESC F1 ENTER ESC"), kExitKeysExhausted);
    const std::string title = "Valmorada Dealvanegame";
    const std::string a = "Start a new game", b = "Load the previous game";
    const auto menus = Lines("menu");
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(menus[0], Tabs({"menu", title, a, b, "-> 0"}));
    EXPECT_EQ(menus[1], Tabs({"menu", title, a, b, "-> 59"}));
    EXPECT_EQ(menus[2], Tabs({"menu", title, a, b, "-> 1"}));
    EXPECT_EQ(menus[3].substr(0, 15), "menu\tPLAYER #1\t");
}

TEST_F(StartUpTest, LoadWithoutASavedGameLeadsToTheSetUp) {
    std::vector<std::pair<std::string, std::function<void()>>> cases = {{"none", [] {}}};
    for (const auto& c : kSpecialFiles)
        cases.emplace_back(c.what, [&, kind = c.kind] { ASSERT_TRUE(PlaceSpecialFile(dir_ / "GAME.PLY", kind)); });
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        transcript.clear();
        make();
        // F1 at the message has no game to act on: no options menu opens.
        EXPECT_EQ(Run("ENTER DOWN ENTER F1 ESC"), kExitKeysExhausted);
        EXPECT_TRUE(Has(Tabs({"message", "Sorry, no game to load.", "", "Start a new game."})));
        const auto menus = Lines("menu");
        ASSERT_EQ(menus.size(), 2u);
        EXPECT_EQ(menus[1].substr(0, 15), "menu\tPLAYER #1\t");
    }
}

TEST_F(StartUpTest, SavedGameResumesWithItsPlayerOnTurnAndTokensOnTheirSquares) {
    // Player 2, a computer, is to move; player 1, a human, stands on square 9.
    std::string file = "2\r\n2\r\n";
    for (int p = 1; p <= 2; ++p)
        file += std::to_string(10 + p) + "\r\n9\r\n 2.5000000000E+04\r\n0\r\n0\r\n  CPU " +
                std::to_string(p) + "   \r\n" + (p == 2 ? "T" : "F") + "\r\nF\r\n";
    for (int k = 0; k < 32; ++k) file += "0\r\n0\r\nF\r\n";
    WriteFile("GAME.PLY", file);

    // Player 2 throws 3 and only passes through; the run ends at player 1's
    // turn menu.
    EXPECT_EQ(Run("ENTER DOWN ENTER", {}, {{1, 2}}), kExitKeysExhausted);

    EXPECT_EQ(Lines("turn"), (std::vector<std::string>{Tabs({"turn", "2", "  CPU 2   "}),
                                                        Tabs({"turn", "1", "  CPU 1   "})}));
    EXPECT_TRUE(Lines("entry").empty());  // no set-up
    EXPECT_EQ(spriteX[11], squares[9].tokenX);
    EXPECT_EQ(spriteY[11], squares[9].tokenY);
}

// The saved game keeps no dice: until the first throw the DICE column shows
// none, as in a new game, and then the throw's.
TEST_F(StartUpTest, ALoadedGameShowsNoDiceUntilTheFirstThrow) {
    // Two humans, player 1 on turn; nobody has thrown yet.
    std::string file = "1\r\n2\r\n";
    for (int p = 1; p <= 2; ++p)
        file += std::to_string(10 + p) + "\r\n" + (p == 1 ? "9" : "1") + "\r\n 2.5000000000E+04\r\n0\r\n0\r\n  ANN " +
                std::to_string(p) + "   \r\nF\r\nF\r\n";
    for (int k = 0; k < 32; ++k) file += "0\r\n0\r\nF\r\n";
    struct Case {
        const char* what;
        const char* keys;
        bool thrown;
    } cases[] = {{"at the first turn's menu", "ENTER DOWN ENTER", false},
                 {"after the first throw", "ENTER DOWN ENTER ENTER", true}};
    // The column the dice fall in, short of the labels beside it: the shown
    // page carries nothing else there.
    constexpr int kLeft = 480, kRight = 553, kTop = 0, kBottom = 239;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("GAME.PLY", file);
        EXPECT_EQ(Run(c.keys), kExitKeysExhausted);
        ASSERT_EQ(Lines("roll").size(), c.thrown ? 1u : 0u);
        const uint8_t* shown = PagePixels(GetVisualPage());
        const uint8_t* hidden = PagePixels(1 - GetVisualPage());
        int differ = 0, highest = kBottom + 1;
        for (int y = kTop; y <= kBottom; ++y)
            for (int x = kLeft; x <= kRight; ++x)
                if (shown[y * kScreenWidth + x] != hidden[y * kScreenWidth + x]) {
                    ++differ;
                    highest = std::min(highest, y);
                }
        if (!c.thrown) {
            EXPECT_EQ(differ, 0) << "dice drawn from row " << highest;
        } else {
            EXPECT_GT(differ, 0);
            EXPECT_GE(highest, 152) << "only the thrown dice, at rest";
        }
        transcript.clear();
    }
}

TEST_F(StartUpTest, AGameUnderWayGoesOnAtItsTurnWithoutTheIntroductionOrTheMainMenu) {
    // Player 2, a human, is on turn; player 1 a computer.
    std::string file = "2\r\n2\r\n";
    for (int p = 1; p <= 2; ++p)
        file += std::to_string(10 + p) + "\r\n" + std::to_string(4 + p) + "\r\n 2.5000000000E+04\r\n0\r\n0\r\n  ANN " +
                std::to_string(p) + "   \r\n" + (p == 1 ? "T" : "F") + "\r\nF\r\n";
    for (int k = 0; k < 32; ++k) file += "0\r\n0\r\nF\r\n";
    WriteFile("UNDERWAY", file);

    EXPECT_EQ(Run("ESC", "UNDERWAY"), kExitKeysExhausted);  // at player 2's turn menu again

    EXPECT_TRUE(Console().empty());
    const auto menus = Lines("menu");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].substr(0, 19), "menu\t  ANN 2    UP\t");
    EXPECT_EQ(spriteX[12], squares[6].tokenX);

    // One that cannot be played is told as a damaged saved game, and a new
    // game is set up.
    transcript.clear();
    ResetProgram();
    WriteFile("UNDERWAY", "2\r\n");
    EXPECT_EQ(Run("ENTER ENTER", "UNDERWAY"), kExitKeysExhausted);
    EXPECT_TRUE(Console().empty());
    EXPECT_TRUE(Has(Tabs({"message", "Sorry, the game will not", "load properly.", "Start a new game."})));
    EXPECT_EQ(Lines("menu").at(0).substr(0, 15), "menu\tPLAYER #1\t");
}

// What the page keeps of a game under way: its text at each turn's start,
// exactly as a save then would write it, and its end once it is over; a run
// stopped in the middle has not ended it.
struct UnderWay {
    static inline std::vector<std::string> texts;
    static inline int ended = 0;
    UnderWay() {
        texts.clear();
        ended = 0;
        SetGameUnderWayKeeper({[](const std::string& text) { texts.push_back(text); }, [] { ++ended; }});
    }
    ~UnderWay() { SetGameUnderWayKeeper({}); }
};

TEST_F(StartUpTest, TheGameUnderWayIsHandedOnAtEachTurnsStartAndAtItsEnd) {
    struct Case {
        const char* what;
        const char* keys;
        int code;
        int ended;
        std::vector<std::pair<int, int>> dice;
    };
    const Case cases[] = {
        {"two computers to a winner", "ENTER ENTER DOWN ENTER DOWN ENTER ESC", 0, 1, {}},
        // ANN's throw of 3 takes her to a square that asks nothing of her.
        {"two humans, stopped in the second turn",
         "ENTER ENTER ENTER ENTER \"Ann\" ENTER ENTER DOWN ENTER \"Bob\" ENTER ESC ENTER ENTER ENTER", kExitKeysExhausted, 0,
         {{1, 2}}},
        {"ended from the options menu",
         "ENTER ENTER ENTER ENTER \"Ann\" ENTER ENTER DOWN ENTER \"Bob\" ENTER ESC F1 DOWN DOWN DOWN DOWN ENTER DOWN ENTER", 0,
         1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        ResetProgram();
        UnderWay kept;
        EXPECT_EQ(Run(c.keys, {}, c.dice), c.code);
        const auto turns = Lines("turn");
        ASSERT_EQ(UnderWay::texts.size(), turns.size());
        for (std::size_t i = 0; i < turns.size(); ++i) {
            // The player on turn is the file's first line.
            EXPECT_EQ(UnderWay::texts[i].substr(0, UnderWay::texts[i].find('\r')), turns[i].substr(5, 1));
        }
        EXPECT_EQ(UnderWay::ended, c.ended);
        // Stopped at the turn's first wait: nothing has changed since.
        if (c.code == kExitKeysExhausted) {
            EXPECT_EQ(UnderWay::texts.back(), GameStateText());
        }
    }
}

TEST_F(StartUpTest, FailuresOfTheDataFilesStopWithTheirCode) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path&);
        int code;
        bool boardDrawn;
    };
    const Case cases[] = {
        {"no board file", [](const fs::path& d) { fs::remove(d / "squares.dat"); }, 2, false},
        {"a bad number in the board file",
         [](const fs::path& d) {
             std::ifstream in(d / "squares.dat", std::ios::binary);
             std::stringstream s;
             s << in.rdbuf();
             std::string text = s.str();
             text[text.find_first_of("0123456789")] = 'Q';
             std::ofstream(d / "squares.dat", std::ios::binary) << text;
         },
         106, false},
        {"no square pictures", [](const fs::path& d) { fs::remove(d / "cards.pix"); }, 2, false},
        {"no token masks", [](const fs::path& d) { fs::remove(d / "iconmask.pix"); }, 2, true},
        // Not regular files: missing, found when opened, never waited on.
        {"the board file a FIFO", [](const fs::path& d) { PlaceSpecialFile(d / "squares.dat", SpecialFile::Fifo); },
         2, false},
        {"the square pictures a folder",
         [](const fs::path& d) { PlaceSpecialFile(d / "cards.pix", SpecialFile::Folder); }, 2, false},
        {"the board picture a FIFO", [](const fs::path& d) { PlaceSpecialFile(d / "Valmor1.pix", SpecialFile::Fifo); },
         2, false},
        {"the token masks endless",
         [](const fs::path& d) { PlaceSpecialFile(d / "iconmask.pix", SpecialFile::EndlessDevice); }, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        ResetProgram();
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        for (const auto& entry : fs::directory_iterator(VALMORADA_GAME_DIR))
            fs::copy(entry.path(), dir_ / entry.path().filename());
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        c.damage(dir_);

        EXPECT_EQ(Run("ENTER"), c.code);

        EXPECT_TRUE(Lines("menu").empty());
        const uint8_t* shown = PagePixels(GetVisualPage());
        long coloured = 0;
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) coloured += shown[i] != 0;
        EXPECT_EQ(coloured > kScreenWidth * kScreenHeight / 4, c.boardDrawn) << coloured;
    }
}

// A backend that fails as only a fault of the program could.
class FaultyPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    bool openGraphics() override { throw std::length_error("no such page"); }
};

TEST_F(StartUpTest, AnExceptionTheGameDoesNotHandleIsAnInternalError) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run<FaultyPlatform>("ENTER"), kExitInternalError);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "internal error: no such page\n");
    EXPECT_EQ(Console().back(), "internal error: no such page");
}

// The window installs no instruments: nothing forces a throw or a card,
// nothing limits the turns, and a game of computers still plays to a winner.
TEST_F(StartUpTest, WithoutInstrumentsAGameOfComputersPlaysToItsEnd) {
    const ScopedInstruments none(nullptr);
    HeadlessOptions options;
    options.keys = "ENTER ENTER DOWN ENTER DOWN ENTER ESC";
    HeadlessPlatform program(std::move(options));
    EXPECT_EQ(RunProgram(program), 0);
    SetPlatform(&platform());
    EXPECT_EQ(playerCount, 2);
    EXPECT_EQ((players[1].icon != 0) + (players[2].icon != 0), 1);
    EXPECT_TRUE(transcript.empty());
}

TEST_F(StartUpTest, WithoutADisplayTheProgramEndsNormally) {
    EXPECT_EQ(Run<NoDisplayPlatform>("ENTER"), 0);
    EXPECT_EQ(Console().back(), "No graphics available. ");
    EXPECT_TRUE(Lines("menu").empty());
}
