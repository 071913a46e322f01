/*
 * Hands out forced throws and cards from two queues, first in, first out, and counts turns against
 * the limit; later additions join the back of the same queues.
 */
#include "app/runner_instruments.h"

#include "platform/platform.h"

RunnerInstruments::RunnerInstruments(RunnerInstrumentOptions options)
    : write_(std::move(options.transcript)),
      dice_(options.dice.begin(), options.dice.end()),
      cards_(options.cards.begin(), options.cards.end()),
      maxTurns_(options.maxTurns),
      levels_(std::move(options.levels)) {}

void RunnerInstruments::transcript(const std::string& line) {
    if (write_) write_(line);
}

bool RunnerInstruments::forcedDice(int& die1, int& die2) {
    // With the queue empty, die1 and die2 keep their values and false says that no throw was
    // forced.
    if (dice_.empty()) return false;
    die1 = dice_.front().first;
    die2 = dice_.front().second;
    dice_.pop_front();
    return true;
}

bool RunnerInstruments::forcedCard(int& card) {
    if (cards_.empty()) return false;
    card = cards_.front();
    cards_.pop_front();
    return true;
}

void RunnerInstruments::turnStarting() {
    // Checked before counting: with a limit of 3, three calls pass and the fourth throws; 0 stops
    // the first, a negative limit none.
    if (maxTurns_ >= 0 && turns_ + 1 > maxTurns_) {
        transcript("turn-limit");
        throw ProgramExit{kExitTurnLimit};
    }
    ++turns_;
}

bool RunnerInstruments::forcedLevel(int seat, ComputerLevel& level) {
    // The last one named for a seat counts.
    bool forced = false;
    // Without a match, level stays as the caller set it.
    for (const auto& [s, l] : levels_)
        if (s == seat) {
            level = l;
            forced = true;
        }
    return forced;
}

void RunnerInstruments::addDice(const std::vector<std::pair<int, int>>& throws) {
    dice_.insert(dice_.end(), throws.begin(), throws.end());
}

void RunnerInstruments::addCards(const std::vector<int>& cards) {
    cards_.insert(cards_.end(), cards.begin(), cards.end());
}
