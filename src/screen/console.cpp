#include "screen/console.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/key_codes.h"
#include "screen/backend.h"
#include "screen/font8x8.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/panel.h"
#include "screen/pointer.h"

namespace {

// The 350-line text mode: 80 x 43 cells of the 8 x 8 font; the six lines of
// pixels left below the last row stay black.
constexpr int kCols = 80;
constexpr int kRows = 43;
constexpr int kCell = 8;
// The line input keeps what the PC's line buffer held.
constexpr std::size_t kMaxLine = 127;

struct Cell {
    uint8_t ch = ' ';
    uint8_t fg = 7;
    uint8_t bg = 0;
};

Cell gCells[kRows][kCols];
uint8_t gPixels[kScreenWidth * kScreenHeight];
uint8_t gShown[kScreenWidth * kScreenHeight];
int gRow = 0;
int gCol = 0;
int gFg = 7;
int gBg = 0;
std::string gPending;   // terminal: text written without a line end yet

bool InWindow() { return CurrentPlatform().consoleInWindow(); }

void DrawCell(int row, int col) {
    const Cell& cell = gCells[row][col];
    const uint8_t* glyph = kFont8x8[cell.ch];
    for (int r = 0; r < kCell; ++r) {
        uint8_t* dst = &gPixels[(row * kCell + r) * kScreenWidth + col * kCell];
        for (int c = 0; c < kCell; ++c) dst[c] = (glyph[r] & (0x80 >> c)) ? cell.fg : cell.bg;
    }
}

void BlankRow(int row) {
    for (int col = 0; col < kCols; ++col) {
        gCells[row][col] = Cell{' ', static_cast<uint8_t>(gFg), static_cast<uint8_t>(gBg)};
        DrawCell(row, col);
    }
}

void LineFeed() {
    if (++gRow < kRows) return;
    gRow = kRows - 1;
    std::memmove(gCells[0], gCells[1], sizeof(Cell) * kCols * (kRows - 1));
    std::memmove(gPixels, gPixels + kCell * kScreenWidth,
                 static_cast<std::size_t>(kCell) * kScreenWidth * (kRows - 1));
    BlankRow(kRows - 1);
}

void Put(uint8_t ch) {
    switch (ch) {
        case '\r': gCol = 0; return;
        case '\n': LineFeed(); return;
        case '\b':
            if (gCol > 0) --gCol;
            return;
        case '\a': return;
        default: break;
    }
    gCells[gRow][gCol] = Cell{ch, static_cast<uint8_t>(gFg), static_cast<uint8_t>(gBg)};
    DrawCell(gRow, gCol);
    if (++gCol == kCols) {
        gCol = 0;
        LineFeed();
    }
}

// Shows the text screen with its cursor, unless graphics have the window.
// The cursor does not blink: a blink would redraw the window while it waits.
void Show() {
    if (GraphicsOpen()) return;
    std::memcpy(gShown, gPixels, sizeof gShown);
    const uint8_t colour = gCells[gRow][gCol].fg;
    for (int r = 6; r < kCell; ++r)
        std::memset(&gShown[(gRow * kCell + r) * kScreenWidth + gCol * kCell], colour, kCell);
    CurrentPlatform().present(gShown);
}

void WriteInWindow(const std::string& text) {
    for (char c : text) Put(static_cast<uint8_t>(c));
}

// Back one cell over what the line input echoed, to the end of the row above
// when the echo had wrapped.
void EraseBack() {
    if (gCol > 0) {
        --gCol;
    } else if (gRow > 0) {
        --gRow;
        gCol = kCols - 1;
    } else {
        return;
    }
    gCells[gRow][gCol] = Cell{' ', static_cast<uint8_t>(gFg), static_cast<uint8_t>(gBg)};
    DrawCell(gRow, gCol);
}

// The text on the console, a line a row that holds any, for the dialog in words.
std::vector<std::string> ConsoleLines() {
    std::vector<std::string> lines;
    for (int row = 0; row < kRows; ++row) {
        std::string text;
        for (int col = 0; col < kCols; ++col) text += static_cast<char>(gCells[row][col].ch);
        if (text.find_first_not_of(' ') != std::string::npos) lines.push_back(text);
    }
    return lines;
}

std::string ReadLineInWindow() {
    std::string line;
    Show();
    // The console only ever asks to press Enter; a click does it.
    PointerScope pointing(ClickIsEnter);
    DialogWords words(WaitingForEnter("text", ConsoleLines()));
    for (;;) {
        const int code = ReadKey();
        if (code == 0) {
            ReadKey();   // an extended key: its scan code is not text
            continue;
        }
        if (code == kKeyEnter) break;
        if (code == kKeyBackspace) {
            if (!line.empty()) {
                line.pop_back();
                EraseBack();
            }
        } else if (code >= kKeySpace && line.size() < kMaxLine) {
            line += static_cast<char>(code);
            Put(static_cast<uint8_t>(code));
        }
        Show();
    }
    gCol = 0;
    LineFeed();
    Show();
    return line;
}

}  // namespace

void ConsoleTextColor(int colour) { gFg = colour & 15; }
void ConsoleTextBackground(int colour) { gBg = colour & 7; }

void ConsoleClear() {
    gPending.clear();
    if (!InWindow()) return;
    for (int row = 0; row < kRows; ++row) BlankRow(row);
    gRow = gCol = 0;
    Show();
}

void ConsoleWrite(const std::string& text) {
    if (!InWindow()) {
        gPending += text;
        return;
    }
    WriteInWindow(text);
    Show();
}

void ConsoleWriteLine(const std::string& text) {
    if (!InWindow()) {
        CurrentPlatform().consoleLine(gPending + text);
        gPending.clear();
        return;
    }
    WriteInWindow(text);
    Put('\r');
    Put('\n');
    Show();
}

std::string ConsoleReadLine() {
    if (!InWindow()) {
        // A prompt written without a line end still reaches the terminal.
        if (!gPending.empty()) {
            CurrentPlatform().consoleLine(gPending);
            gPending.clear();
        }
        // Keys typed ahead, during the wait before the question, come first,
        // as the window's line input takes them: a script plays as the
        // window does.
        std::string line;
        while (KeyPressed()) {
            const int code = ReadKey();
            if (code == 0) {
                ReadKey();
            } else if (code == kKeyEnter) {
                return line;
            } else if (code == kKeyBackspace) {
                if (!line.empty()) line.pop_back();
            } else if (code >= kKeySpace) {
                line += static_cast<char>(code);
            }
        }
        return line + CurrentPlatform().consoleReadLine();
    }
    return ReadLineInWindow();
}

const unsigned char* ConsolePixels() { return gPixels; }

void ResetConsole() {
    for (auto& row : gCells)
        for (auto& cell : row) cell = Cell{};
    std::memset(gPixels, 0, sizeof gPixels);
    gRow = gCol = 0;
    gFg = 7;
    gBg = 0;
    gPending.clear();
}
