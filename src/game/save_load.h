#pragma once

// Saves the game in progress to "GAME.PLY" and tells the player; false when
// it could not be written (the earlier saved game is then kept as it was).
bool SaveGame();
// Loads "GAME.PLY"; false (after telling the player why) when there is none
// or it is damaged. Draws the office marks of the loaded businesses.
bool LoadGame();
