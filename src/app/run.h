#pragma once
#include <string>

#include "base/program_exit.h"
#include "platform/platform.h"

// Runs the program on a backend from the entry to the end and returns the
// exit code: 0, 1, the I/O error that stopped it (or a ProgramExit code), or
// kExitInternalError for an exception the game does not handle itself.
// resumeFrom names a game under way to play on at once (MainSequence).
int RunProgram(Platform& platform, const std::string& resumeFrom = {});
