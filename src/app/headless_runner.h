// valmorada-headless as a procedure: the command line in, the exit status out.
// Its main and the fuzz target of the command line both call it.
#pragma once

#include "base/program_exit.h"

// Runs the program as valmorada-headless with these arguments; writes its
// messages to standard error and its transcript where --transcript says.
int RunHeadless(int argc, char** argv);
