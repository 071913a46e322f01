// The saved game "GAME.PLY": one value per line, CR LF.
#pragma once
#include <string>

void SaveGame();
bool LoadGame();

// The text of the saved-game file for the present state (also written by the
// headless runner's --state).
std::string GameStateText();
// Writes GameStateText() to path so that an earlier file is replaced only by a
// complete new one. Returns false when it could not be written.
bool WriteGameStateFile(const std::string& path);
// The 17-character real of the saved game: " 2.5000000000E+04".
std::string FormatSavedReal(double value);
