// The text console: lines to the transcript headless, and the 80 x 43 text
// screen drawn with the 8 x 8 font when a window shows it.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "game/game.h"
#include "screen/backend.h"
#include "screen/console.h"
#include "screen/font8x8.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "support/game_fixture.h"

namespace {

// --- Headless: the console is a stream of transcript lines -------------------

using HeadlessConsoleTest = GameTest;

TEST_F(HeadlessConsoleTest, LinesAndPromptsReachTheTranscript) {
    ConsoleWriteLine("Missing : vm_intro.txt");
    ConsoleWrite("Hello, ");
    ConsoleWriteLine("world  ");
    ConsoleWrite("Name? ");
    Keys("\"ab\" BS \"c\" ENTER");
    EXPECT_EQ(ConsoleReadLine(), "ac");
    EXPECT_EQ(Lines("console"),
              (std::vector<std::string>{"console\tMissing : vm_intro.txt", "console\tHello, world  ",
                                        "console\tName? "}));
}

// Keys typed during the wait before the question (the introduction's ten
// seconds) are the line's first, as in the window: a recording of the window
// plays the same in the runner.
TEST_F(HeadlessConsoleTest, KeysTypedDuringADelayAreReadAsTheWindowReadsThem) {
    Keys("sleep:100 \"o\" sleep:100 \"x\" sleep:100 BS sleep:100 ENTER \"next\"");
    Delay(10000);
    EXPECT_EQ(ConsoleReadLine(), "o");
    Keys("ENTER");
    EXPECT_EQ(ConsoleReadLine(), "next");
    Keys("sleep:100 \"a\" \"b\" ENTER");
    Delay(1000);
    EXPECT_EQ(ConsoleReadLine(), "ab") << "what the delay left unfinished goes on at the console";
}

// --- In a window: a text screen of its own ------------------------------------

constexpr int kCols = 80;
constexpr int kRows = 43;

// A backend with a window: keeps the frames it is given and hands out keys
// from a queue; a wait with no key left ends the test's program.
class WindowPlatform : public Platform {
public:
    std::deque<KeyEvent> keys;
    std::vector<uint8_t> lastFrame;
    int presents = 0;
    int64_t clock = 0;

    void type(const std::string& text) {
        for (char c : text) keys.push_back(KeyEvent{static_cast<uint8_t>(c), 0, false});
    }
    void extended(int scan) { keys.push_back(KeyEvent{0, static_cast<uint8_t>(scan), true}); }

    bool openGraphics() override { return true; }
    void closeGraphics() override {}
    void present(const uint8_t* pixels) override {
        lastFrame.assign(pixels, pixels + kScreenWidth * kScreenHeight);
        ++presents;
    }
    bool pollKey(KeyEvent& out) override { return take(out); }
    bool waitKey(int64_t deadlineMs, KeyEvent& out) override {
        if (take(out)) return true;
        if (deadlineMs < 0) throw ProgramExit{90};
        clock = std::max(clock, deadlineMs);
        return false;
    }
    int64_t nowMs() override { return clock; }
    TimeOfDay timeOfDay() override { return {}; }
    void sound(int) override {}
    void noSound() override {}
    uint64_t randomSeed() override { return 1; }
    bool consoleInWindow() override { return true; }
    void consoleLine(const std::string& text) override { terminalLines.push_back(text); }
    std::string consoleReadLine() override { return "terminal"; }
    std::vector<std::string> terminalLines;

private:
    bool take(KeyEvent& out) {
        if (keys.empty()) return false;
        out = keys.front();
        keys.pop_front();
        return true;
    }
};

class WindowConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        SetPlatform(&window);
        ConsoleTextBackground(0);
        ConsoleTextColor(14);
        ConsoleClear();
    }
    void TearDown() override {
        CloseGraph();
        ResetProgram();
        SetPlatform(nullptr);
    }

    // Reads a text row back from a console picture: each cell must be exactly
    // one glyph of the font in `ink` on `paper`, else it reads as '?'.
    static std::string Row(const uint8_t* pixels, int row, int ink = 14, int paper = 0) {
        std::string text;
        for (int col = 0; col < kCols; ++col) {
            uint8_t bits[8] = {};
            bool clean = true;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    const uint8_t p = pixels[(row * 8 + r) * kScreenWidth + col * 8 + c];
                    if (p == ink) bits[r] |= static_cast<uint8_t>(0x80 >> c);
                    else if (p != paper) clean = false;
                }
            char found = '?';
            for (int ch = 32; clean && ch < 127; ++ch)
                if (std::memcmp(kFont8x8[ch], bits, 8) == 0) {
                    found = static_cast<char>(ch);
                    break;
                }
            text += found;
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    std::string Row(int row) const { return Row(ConsolePixels(), row); }

    // The cursor: the two bottom pixel rows of its cell lit in the text colour.
    bool CursorAt(int row, int col) const {
        const auto& f = window.lastFrame;
        if (f.empty()) return false;
        for (int r = 6; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (f[(row * 8 + r) * kScreenWidth + col * 8 + c] != 14) return false;
        return true;
    }

    WindowPlatform window;
};

TEST_F(WindowConsoleTest, LinesAreDrawnInTheFontAndShown) {
    ConsoleWriteLine("Missing : vm_intro.txt");
    ConsoleWrite("                       PRESS  <ENTER>");
    ConsoleWrite("  TO CONTINUE  ");
    EXPECT_EQ(Row(0), "Missing : vm_intro.txt");
    EXPECT_EQ(Row(1), "                       PRESS  <ENTER>  TO CONTINUE");
    EXPECT_EQ(Row(2), "");
    // Shown at once, with the cursor after the last character written.
    ASSERT_FALSE(window.lastFrame.empty());
    EXPECT_EQ(Row(window.lastFrame.data(), 0), "Missing : vm_intro.txt");
    EXPECT_TRUE(CursorAt(1, 52));
    // Nothing ever went to the terminal.
    EXPECT_TRUE(window.terminalLines.empty());
}

TEST_F(WindowConsoleTest, ClearFillsTheTextRowsWithTheBackground) {
    ConsoleWriteLine("gone");
    ConsoleTextBackground(1);
    ConsoleClear();
    const uint8_t* px = ConsolePixels();
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            wrong += px[y * kScreenWidth + x] != (y < kRows * 8 ? 1 : 0);
    EXPECT_EQ(wrong, 0);
    ConsoleWriteLine("on blue");
    EXPECT_EQ(Row(px, 0, 14, 1), "on blue");
}

TEST_F(WindowConsoleTest, LongLinesWrapAndTheScreenScrolls) {
    const std::string line81 = std::string(80, 'A') + "B";
    ConsoleWriteLine(line81);
    EXPECT_EQ(Row(0), std::string(80, 'A'));
    EXPECT_EQ(Row(1), "B");
    // A line of exactly 80 characters leaves an empty line behind it.
    ConsoleWriteLine(std::string(80, 'C'));
    ConsoleWriteLine("next");
    EXPECT_EQ(Row(2), std::string(80, 'C'));
    EXPECT_EQ(Row(3), "");
    EXPECT_EQ(Row(4), "next");

    // The cursor is on row 5: 39 more lines scroll the first two rows away.
    for (int i = 1; i <= 39; ++i) ConsoleWriteLine("line " + std::to_string(i));
    EXPECT_EQ(Row(0), std::string(80, 'C'));
    EXPECT_EQ(Row(2), "next");
    EXPECT_EQ(Row(kRows - 2), "line 39");
    EXPECT_EQ(Row(kRows - 1), "");
    EXPECT_TRUE(CursorAt(kRows - 1, 0));
}

TEST_F(WindowConsoleTest, ReadLineEchoesEditsAndEndsOnEnter) {
    ConsoleWrite("Name: ");
    window.type("abc");
    window.keys.push_back(KeyEvent{8, 0, false});
    window.extended(72);   // an arrow types nothing
    window.type("d\r");
    EXPECT_EQ(ConsoleReadLine(), "abd");
    EXPECT_EQ(Row(0), "Name: abd");
    EXPECT_TRUE(CursorAt(1, 0));

    // Backspace on an empty line does nothing; the line holds 127 characters.
    window.keys.push_back(KeyEvent{8, 0, false});
    window.type(std::string(130, 'x') + "\r");
    EXPECT_EQ(ConsoleReadLine(), std::string(127, 'x'));
    EXPECT_EQ(Row(1), std::string(80, 'x'));
    EXPECT_EQ(Row(2), std::string(47, 'x'));
    EXPECT_TRUE(CursorAt(3, 0));
}

TEST_F(WindowConsoleTest, BackspaceGoesBackOverAWrappedEcho) {
    ConsoleWrite(std::string(79, '-'));
    window.type("ab");
    window.keys.push_back(KeyEvent{8, 0, false});
    window.keys.push_back(KeyEvent{8, 0, false});
    window.type("z\r");
    EXPECT_EQ(ConsoleReadLine(), "z");
    EXPECT_EQ(Row(0), std::string(79, '-') + "z");
    EXPECT_EQ(Row(1), "");
}

TEST_F(WindowConsoleTest, KeysTypedDuringADelayAreRead) {
    window.type("ok\r");
    Delay(10000);
    EXPECT_EQ(ConsoleReadLine(), "ok");
}

TEST_F(WindowConsoleTest, GraphicsHaveTheWindowUntilTheyClose) {
    InitGraph(EGA, EGAHi, "");
    ASSERT_EQ(GraphResult(), grOk);
    const int before = window.presents;
    ConsoleWriteLine("behind the graphics");
    EXPECT_EQ(window.presents, before);
    EXPECT_EQ(Row(0), "behind the graphics");

    CloseGraph();
    ConsoleWriteLine("after");
    EXPECT_GT(window.presents, before);
    EXPECT_EQ(Row(window.lastFrame.data(), 1), "after");
}

}  // namespace
