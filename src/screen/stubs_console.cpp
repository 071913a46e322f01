/*
 * Link-time definitions of the console calls: each throws std::logic_error with its own name in
 * the message, so a call never returns.
 */
#include <stdexcept>
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "screen/console.h"
void ConsoleTextColor(int) { NOT_BUILT("ConsoleTextColor"); }
void ConsoleTextBackground(int) { NOT_BUILT("ConsoleTextBackground"); }
void ConsoleClear() { NOT_BUILT("ConsoleClear"); }
void ConsoleWriteLine(const std::string&) { NOT_BUILT("ConsoleWriteLine"); }
void ConsoleWrite(const std::string&) { NOT_BUILT("ConsoleWrite"); }
std::string ConsoleReadLine() { NOT_BUILT("ConsoleReadLine"); }
