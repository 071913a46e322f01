#pragma once
#include "platform/platform.h"

// Runs the program on a backend from the entry to the end and returns the
// exit code: 0, 1, or the I/O error that stopped it (or a ProgramExit code).
int RunProgram(Platform& platform);
