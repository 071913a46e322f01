// Ends the program with an exit code. Thrown from wherever the end is decided
// (window closed, script exhausted, turn limit, no graphics) and caught once
// in the entry; the backends and the game logic both throw it.
#pragma once

struct ProgramExit {
    int code;
};
