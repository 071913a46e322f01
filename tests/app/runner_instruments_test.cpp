// The runner's instruments: forced throws and cards in order, the turn limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner_instruments.h"
#include "platform/platform.h"

namespace {

// The throws given in the options come before those added later, and cards likewise. Each loop
// runs until the queue is empty and the call returns false. A throw is noted as two digits, so 3
// and 5 become 35.
TEST(RunnerInstruments, ForcedThrowsAndCardsComeFirstThenTheGenerator) {
    RunnerInstrumentOptions options;
    options.dice = {{3, 5}, {6, 6}};
    options.cards = {2};
    RunnerInstruments in(options);
    in.addDice({{1, 2}});
    in.addCards({38});
    int a = 0, b = 0, card = 0;
    std::vector<int> seen;
    while (in.forcedDice(a, b)) seen.push_back(10 * a + b);
    EXPECT_EQ(seen, std::vector<int>({35, 66, 12}));
    seen.clear();
    while (in.forcedCard(card)) seen.push_back(card);
    EXPECT_EQ(seen, std::vector<int>({2, 38}));
}

// With a limit of 3, three turns start without a line in the transcript and the fourth throws
// ProgramExit. With 0 the very first one does.
TEST(RunnerInstruments, TheTurnLimitStopsBeforeTurnNPlusOneWith91) {
    for (long limit : {0L, 3L}) {
        std::vector<std::string> lines;
        RunnerInstrumentOptions options;
        options.maxTurns = limit;
        options.transcript = [&](const std::string& l) { lines.push_back(l); };
        RunnerInstruments in(options);
        for (long t = 0; t < limit; ++t) in.turnStarting();
        EXPECT_TRUE(lines.empty());
        try {
            in.turnStarting();
            ADD_FAILURE() << "turn " << limit + 1 << " began";
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.code, kExitTurnLimit);
        }
        EXPECT_EQ(lines, std::vector<std::string>({"turn-limit"}));
    }
    // Default options set no limit; an exception from any of these turns would fail the test.
    RunnerInstruments unlimited;
    for (int t = 0; t < 10000; ++t) unlimited.turnStarting();
}

}  // namespace
