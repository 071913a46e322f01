// Ends the program with an exit code. Thrown from wherever the end is decided
// (window closed, script exhausted, turn limit, no graphics) and caught once
// in the entry; the backends and the game logic both throw it.
#pragma once

struct ProgramExit {
    int code;
};

// The programs' exit codes besides 0 and the game's own I/O errors (2, 100,
// 106 for a missing or damaged data file), in one list: each is thrown or
// returned in one layer and reported in another.
constexpr int kExitNoGraphics = 1;       // no graphics driver can be registered
constexpr int kExitUsage = 64;           // bad options, or a key script that cannot be read
constexpr int kExitInternalError = 70;   // a fault of the program itself, not of its files or options
constexpr int kExitOutputFailed = 74;    // the run ended, but its screenshot, state or transcript was not written
constexpr int kExitKeysExhausted = 90;   // the key script ran out at a wait
constexpr int kExitTurnLimit = 91;       // the runner's turn limit was reached
