#pragma once
#include <string>

// Reads the 44 squares from "squares.dat" in the current directory.
void ReadBoardFile();
// The same from another file (tests, tools).
void ReadBoardFileFrom(const std::string& path);
