#include <stdexcept>
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "state/board_file.h"
#include "state/format.h"
#include "state/saved_game.h"
void ReadBoardFile() { NOT_BUILT("ReadBoardFile"); }
void ReadBoardFileFrom(const std::string&) { NOT_BUILT("ReadBoardFileFrom"); }
LoadOutcome ReadGameStateFile(const std::string&) { NOT_BUILT("ReadGameStateFile"); }
std::string GameStateText() { NOT_BUILT("GameStateText"); }
bool WriteGameStateFile(const std::string&) { NOT_BUILT("WriteGameStateFile"); }
std::string FormatSavedReal(double) { NOT_BUILT("FormatSavedReal"); }
std::string FormatInt(long, int) { NOT_BUILT("FormatInt"); }
std::string FormatReal(double, int, int) { NOT_BUILT("FormatReal"); }
std::string FormatCash(double, int) { NOT_BUILT("FormatCash"); }
std::string Cut(const std::string& t, std::size_t n) { return t.substr(0, n); }
