// The keyboard, the waits and the clock as the game uses them, over the
// backend's events. Every wait first shows the visual page if it changed.
#pragma once

#include <cstdint>

bool KeyPressed();
int ReadKey();               // 0 then the scan code for an extended key
// Drops the keys already there; true when an F1 was among them.
bool EmptyKeyboard();
// Takes the key pressed meanwhile, if there is one; true when it was F1 (only
// its first code is taken when it is an ordinary key).
bool PollF1();
// What the window's close button does while the program waits: handler runs
// at that wait (nothing: the program ends at once).
void SetCloseHandler(void (*handler)());

// F2..F5 (0 and scan kScanF1 + 1..4) at any wait go to handler instead of
// the game's buffer; it answers true when the window's close button was
// pressed meanwhile, which then counts as pressed at this wait. Nothing set:
// they are keys like any other.
void SetOverlayHandler(bool (*handler)(int scan));

void Delay(int ms);
// Waits for a key or until deadlineMs of the monotonic clock. Returns the
// first code of the key, or -1 when the deadline passed. One blocking wait.
int WaitKeyUntil(int64_t deadlineMs);
int64_t MonotonicMs();
void GetTime(int& hour, int& minute, int& second, int& hundredths);
void Sound(int hz);
void NoSound();

// No keys waiting and no close handler, as at the start (ResetScreen).
void ResetKeyboard();
