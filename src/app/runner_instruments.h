// The instruments of valmorada-headless: the transcript goes to a writer,
// forced throws and cards are handed out in order, and a turn limit ends the
// run before the turn after the last one allowed.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/program_exit.h"
#include "state/instruments.h"

struct RunnerInstrumentOptions {
    std::vector<std::pair<int, int>> dice;  // forced throws
    std::vector<int> cards;                 // forced card numbers
    long maxTurns = -1;                     // -1: no limit
    std::vector<std::pair<int, ComputerLevel>> levels;  // seat, level
    // Receives every transcript line (without line end); may be empty.
    std::function<void(const std::string&)> transcript;
};

class RunnerInstruments : public Instruments {
public:
    explicit RunnerInstruments(RunnerInstrumentOptions options = {});

    void transcript(const std::string& line) override;
    bool forcedDice(int& die1, int& die2) override;
    bool forcedCard(int& card) override;
    // Throws ProgramExit{kExitTurnLimit} when the turn would pass the limit.
    void turnStarting() override;
    bool forcedLevel(int seat, ComputerLevel& level) override;

    // Appends forced throws and cards (tests).
    void addDice(const std::vector<std::pair<int, int>>& throws);
    void addCards(const std::vector<int>& cards);

private:
    std::function<void(const std::string&)> write_;
    std::deque<std::pair<int, int>> dice_;
    std::deque<int> cards_;
    long maxTurns_;
    std::vector<std::pair<int, ComputerLevel>> levels_;
    long turns_ = 0;
};
