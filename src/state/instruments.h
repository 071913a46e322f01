// The headless runner's instruments: what it records of a game (the
// transcript) and what it decides for it (the throws and cards it forces, the
// turn at which the run stops). The runner installs them for its run; the
// window and the page install none, and then the game rolls, draws and plays
// on alone.
#pragma once

#include <string>

#include "state/game_state.h"

class Instruments {
public:
    virtual ~Instruments() = default;

    // One event: its fields joined by tabs, without a line end.
    virtual void transcript(const std::string& line) = 0;
    // The faces (1..6) of the next throw, when the run forces it.
    virtual bool forcedDice(int& die1, int& die2) = 0;
    // The number (1..38) of the next card drawn, when the run forces it.
    virtual bool forcedCard(int& card) = 0;
    // A player's turn is about to begin; may end the run there.
    virtual void turnStarting() = 0;
    // The level seat 1..6 plays at, when the run sets it.
    virtual bool forcedLevel(int seat, ComputerLevel& level) = 0;
};

// The installed instruments, or none (nullptr).
void SetInstruments(Instruments* instruments);
Instruments* CurrentInstruments();

// Installs instruments for a scope and puts back whatever was installed before.
class ScopedInstruments {
public:
    explicit ScopedInstruments(Instruments* instruments) : before_(CurrentInstruments()) {
        SetInstruments(instruments);
    }
    ~ScopedInstruments() { SetInstruments(before_); }
    ScopedInstruments(const ScopedInstruments&) = delete;
    ScopedInstruments& operator=(const ScopedInstruments&) = delete;

private:
    Instruments* before_;
};
