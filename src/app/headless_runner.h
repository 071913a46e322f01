// valmorada-headless as a procedure: the command line in, the exit status out.
// Its main and the fuzz target of the command line both call it.
#pragma once

// Bad options, or a key script that cannot be read.
constexpr int kExitUsage = 64;
// The run ended but the screenshot, state or transcript could not be written.
constexpr int kExitOutputFailed = 74;

// Runs the program as valmorada-headless with these arguments; writes its
// messages to standard error and its transcript where --transcript says.
int RunHeadless(int argc, char** argv);
