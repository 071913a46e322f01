// The saved game "GAME.PLY" as text: one value per line, CR LF, as the game's
// own format has them; after them, when there is anything to keep that the
// format has no place for (the last events), a block that begins with its own
// line and version, holds `key = value` lines and ends with a line of its own.
// The procedures that save and load from the options and main menus, with
// their messages, are SaveGame and LoadGame (game/save_load.h).
#pragma once
#include <string>

constexpr const char* kSavedGameFile = "GAME.PLY";

// The file's text for the present state (also written by the headless
// runner's --state).
std::string GameStateText();
// Its first part alone, the lines of the game's own format.
std::string StandardGameStateText();
// Writes GameStateText() to path so that an earlier file is replaced only by a
// complete new one; whatever stood at path is replaced, never written into.
// Returns false when it could not be written.
bool WriteGameStateFile(const std::string& path);
// Where a saved game must also reach before it counts as saved: the browser
// edition's files vanish with the page, so it keeps them in the browser's
// storage as well. Called with the file's path and text before the file is
// replaced; false leaves the earlier file, as a full disk does. Elsewhere
// none is installed (nullptr).
using SavedGameKeeper = bool (*)(const std::string& path, const std::string& text);
void SetSavedGameKeeper(SavedGameKeeper keeper);
// Brings the file at path up to date before it is read: the browser
// edition's copy is the one its storage held when the page opened, and
// another tab of the page may have saved since. Elsewhere none is installed.
using SavedGameFetcher = void (*)(const std::string& path);
void SetSavedGameFetcher(SavedGameFetcher fetcher);
// The runner's --state: a pipe or a device at path (its standard output) is
// written in place, a FIFO without a reader is a failure; a file, or the file
// a link at path names, is replaced as WriteGameStateFile does.
bool WriteGameStateOutput(const std::string& path);

// The last two load the game's own lines and leave the block out: it comes
// from a newer version of the program, or it is damaged.
enum class LoadOutcome { Loaded, Missing, Damaged, LoadedNewerLeftOut, LoadedDamagedLeftOut };
// Reads a saved game into the state. The file is read whole before any of
// it reaches the state: Missing and Damaged leave the state as it was.
LoadOutcome ReadGameStateFile(const std::string& path);

// The 17-character real of the saved game: " 2.5000000000E+04".
std::string FormatSavedReal(double value);
