// The scripted backend under the keyboard and time operations the game uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/graph.h"
#include "support/game_fixture.h"

namespace {

using HeadlessKeys = GameTest;

TEST_F(HeadlessKeys, AnUntimedKeyNeverReachesATimedWait) {
    Keys("ENTER");
    // Delay moves the virtual clock by its length, and WaitKeyUntil takes an absolute deadline.
    // The two waits therefore end at 2500 and at 2500 + 5000 = 7500, with -1 for no key. Enter has
    // no sleep, so it stays in the script until the blocking ReadKey, which takes it without
    // moving the clock.
    Delay(2500);
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(WaitKeyUntil(MonotonicMs() + 5000), -1);
    EXPECT_EQ(MonotonicMs(), 7500);
    EXPECT_EQ(ReadKey(), 13);
    EXPECT_EQ(MonotonicMs(), 7500);
}

TEST_F(HeadlessKeys, ASleepKeyArrivesInATimedWaitOnceDue) {
    Keys("sleep:1000 ESC");
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(WaitKeyUntil(400), -1);
    EXPECT_EQ(MonotonicMs(), 400);
    EXPECT_EQ(WaitKeyUntil(5000), 27);
    EXPECT_EQ(MonotonicMs(), 1000) << "the wait ends when the key comes";
}

TEST_F(HeadlessKeys, ASleepKeyDuringADelayIsWaitingAfterIt) {
    Keys("sleep:1000 ESC");
    Delay(2500);
    EXPECT_EQ(MonotonicMs(), 2500) << "a key does not cut a delay short";
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 27);
}

TEST_F(HeadlessKeys, ASleepCountsFromTheDeliveryOfTheKeyBefore) {
    Keys("ENTER sleep:1000 ESC");
    Delay(3000);
    EXPECT_EQ(ReadKey(), 13);  // delivered at 3000, not at 0
    // Escape is due at 3000 + 1000 = 4000. This delay stops at 3999, one millisecond short, and
    // the next reaches it exactly.
    Delay(999);
    EXPECT_FALSE(KeyPressed());
    Delay(1);
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 27);
}

TEST_F(HeadlessKeys, BlockingForATimedKeyMovesTheClockToItsTime) {
    Keys("sleep:700 \"x\" code:86");
    EXPECT_EQ(ReadKey(), 'x');
    EXPECT_EQ(MonotonicMs(), 700);
    // With no sleep of its own, the second key follows at a blocking read with the clock still at
    // 700.
    EXPECT_EQ(ReadKey(), 86);
    EXPECT_EQ(MonotonicMs(), 700);
}

TEST_F(HeadlessKeys, AnExtendedKeyIsTwoCodesAndBothAreWaiting) {
    Keys("sleep:0 UP");
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 72);
    EXPECT_FALSE(KeyPressed());
}

TEST_F(HeadlessKeys, EmptyingTheKeyboardDropsOnlyDeliveredKeys) {
    Keys("sleep:0 ESC ENTER sleep:5000 F1");
    EmptyKeyboard();  // ESC was due and is dropped; ENTER is still in the script
    EXPECT_EQ(ReadKey(), 13);
    EmptyKeyboard();  // F1 is not due yet and survives
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(ReadKey(), 59);
    // Enter was delivered at 0, so the 5000 ms of sleep before F1 count from there.
    EXPECT_EQ(MonotonicMs(), 5000);
}

TEST_F(HeadlessKeys, NoKeyLeftAtABlockingWaitEndsWith90) {
    Keys("ENTER");
    EXPECT_EQ(ReadKey(), 13);
    try {
        ReadKey();
        FAIL() << "no exit";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, kExitKeysExhausted);
    }
    // Calling back() on an empty transcript would be undefined, so the test stops here first.
    ASSERT_FALSE(transcript.empty());
    EXPECT_EQ(transcript.back(), "keys-exhausted");
}

TEST_F(HeadlessKeys, TimedWaitsWithAnEmptyScriptPassQuietly) {
    Delay(10000);
    EXPECT_EQ(WaitKeyUntil(15000), -1);
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(MonotonicMs(), 15000);
    EXPECT_TRUE(transcript.empty());
}

TEST_F(HeadlessKeys, TheTimeOfDayRunsOnTheVirtualClockAndPassesMidnight) {
    int h, m, s, hs;
    GetTime(h, m, s, hs);
    EXPECT_EQ(std::vector<int>({h, m, s, hs}), std::vector<int>({12, 0, 0, 0}));
    // 61234 ms is 1 min 1.234 s; the hundredths are cut to 23, not rounded.
    Delay(61234);
    GetTime(h, m, s, hs);
    EXPECT_EQ(std::vector<int>({h, m, s, hs}), std::vector<int>({12, 1, 1, 23}));
    // The new start applies to the clock already run: 23:58:57 plus 1 min 3.234 s gives
    // 0:00:00.23.
    platform().setStartTime(23, 58, 57);  // the time of day at virtual time 0
    Delay(2000);                          // 63.234 s after it
    GetTime(h, m, s, hs);
    EXPECT_EQ(std::vector<int>({h, m, s, hs}), std::vector<int>({0, 0, 0, 23}));
}

TEST_F(HeadlessKeys, TheConsoleWritesLinesAndReadsTypedText) {
    platform().consoleLine("Hello ");
    EXPECT_EQ(transcript.back(), "console\tHello ");
    // BS removes the d, while UP and code 27 add nothing to the line. Enter ends it, leaving ESC
    // as the one key left; the second read finds no Enter after that and throws.
    Keys("\"abd\" BS \"c\" UP code:27 \" x\" ENTER ESC");
    EXPECT_EQ(platform().consoleReadLine(), "abc x");
    EXPECT_EQ(platform().keysLeft(), 1u);
    EXPECT_THROW(platform().consoleReadLine(), ProgramExit);
}

}  // namespace
