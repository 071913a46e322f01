// The text console before graphics start: 80 columns of the 8 x 8 font in the
// window and on the page (43 lines, the 350-line text mode), `console` lines
// headless, and the terminal when no window can be opened.
#pragma once
#include <string>

void ConsoleTextColor(int colour);
void ConsoleTextBackground(int colour);
void ConsoleClear();
void ConsoleWriteLine(const std::string& text);
void ConsoleWrite(const std::string& text);
// Reads one line of keyboard input, echoed, ended by Enter.
std::string ConsoleReadLine();

// For tests: the console's text screen as drawn in the window (640 x 350
// colour numbers, without the cursor).
const unsigned char* ConsolePixels();
// Back to the blank start screen (ResetScreen).
void ResetConsole();
