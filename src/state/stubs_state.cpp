/*
 * Each function here throws std::logic_error with its own name in the message, so a call ends at
 * once with that name and no made-up result.
 */
#include <stdexcept>
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "state/board_file.h"
#include "state/saved_game.h"
void ReadBoardFile() { NOT_BUILT("ReadBoardFile"); }
void ReadBoardFileFrom(const std::string&) { NOT_BUILT("ReadBoardFileFrom"); }
LoadOutcome ReadGameStateFile(const std::string&) { NOT_BUILT("ReadGameStateFile"); }
std::string GameStateText() { NOT_BUILT("GameStateText"); }
bool WriteGameStateFile(const std::string&) { NOT_BUILT("WriteGameStateFile"); }
std::string FormatSavedReal(double) { NOT_BUILT("FormatSavedReal"); }
