// Who a dialog asks: the player on turn unless a scope names another, the
// backend told of each change before it waits, and a computer's pause only
// for a computer decider, whoever is on turn.
#include "screen/decider.h"

#include <functional>

#include "screen/card_box.h"
#include "screen/dialogs.h"
#include "screen_support.h"

namespace {

using DialogDeciderTest = ScreenTest;

TEST_F(DialogDeciderTest, ScopesNestAndTheBackendHearsEachChangeOnce) {
    Seat({false, true, false});
    KeyPressed();
    EXPECT_EQ(Decider(), 1);
    {
        DeciderScope debtor(2);
        EXPECT_EQ(Decider(), 2);
        EXPECT_TRUE(DeciderIsComputer());
        {
            DeciderScope again(2);
            DeciderScope keyboard(kNobody);
            EXPECT_EQ(Decider(), kNobody);
            EXPECT_FALSE(DeciderIsComputer());
        }
        EXPECT_EQ(DeciderField(), "@2");
    }
    EXPECT_EQ(Decider(), 1);
    // The turn passes without a scope: the next wait tells it.
    currentPlayer = 3;
    Delay(0);
    KeyPressed();
    EXPECT_EQ(watch.deciders, (std::vector<int>{1, 2, 0, 2, 1, 3}));
}

// A human asked on a computer's turn answers at his keys; a computer asked on
// a human's turn closes its dialog after its pause and leaves the key.
TEST_F(DialogDeciderTest, TheComputersPauseIsTheDecidersNotThePlayerOnTurns) {
    SquareList list{};
    list[1] = 2;
    list[2] = 4;
    const std::function<void()> dialogs[] = {
        [] { ShowMessageLines("", "Paid", ""); },
        [&list] { ChooseProperty(list, 2, "SELECT PROPERTY"); },
        [] { ShowCardBox({"IT IS YOUR BIRTHDAY", "", "", ""}); },
    };
    for (const auto& dialog : dialogs) {
        for (const bool computerOnTurn : {true, false}) {
            SCOPED_TRACE(computerOnTurn ? "a human asked on a computer's turn" : "a computer asked on a human's");
            Seat({computerOnTurn, !computerOnTurn});
            ClearTranscript();
            Keys("ENTER");
            const int64_t start = MonotonicMs();
            {
                DeciderScope asking(2);
                dialog();
            }
            ASSERT_EQ(written.size(), 1u);
            EXPECT_EQ(written[0].substr(written[0].find('\t'), 4), "\t@2\t");
            if (computerOnTurn) {
                EXPECT_EQ(platform().keysLeft(), 0u);
                EXPECT_EQ(MonotonicMs(), start);
            } else {
                EXPECT_EQ(platform().keysLeft(), 1u);
                EXPECT_GE(MonotonicMs() - start, 2500);
                ReadKey();
            }
        }
    }
}

}  // namespace
