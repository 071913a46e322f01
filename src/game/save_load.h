#pragma once
#include <string>

#include "state/saved_game.h"

// Saves the game in progress to "GAME.PLY" and tells the player; false when
// it could not be written (the earlier saved game is then kept as it was).
bool SaveGame();
// Loads "GAME.PLY", or the game under way the page kept at path; false
// (after telling the player why) when there is none or it is damaged. Draws
// the office marks of the loaded businesses.
bool LoadGame(const std::string& path = kSavedGameFile);

// Where the game under way goes at each turn's start, apart from the saved
// game, and that it has ended: the page keeps it so that a reload or a
// closed tab costs at most the turn. Elsewhere none is installed.
struct GameUnderWayKeeper {
    void (*turnStarting)(const std::string& text) = nullptr;
    void (*ended)() = nullptr;
};
void SetGameUnderWayKeeper(GameUnderWayKeeper keeper);
// The turn loop's calls: once the player on turn is set, and when the game
// is over.
void KeepGameUnderWay();
void GameUnderWayEnded();
