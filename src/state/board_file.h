#pragma once
#include <string>

// Reads the 44 squares from "squares.dat" in the current directory.
void ReadBoardFile();
// The same from another file (tests, tools).
void ReadBoardFileFrom(const std::string& path);
// Puts offices, owner and bankrupt of every square back to what the board
// file gave at the last read, so that a saved game that failed to load leaves
// nothing behind in the new game.
void RestoreBoardStartValues();
