#include "screen/keyboard.h"

#include <algorithm>
#include <deque>

#include "base/key_codes.h"
#include "screen/backend.h"
#include "screen/decider.h"
#include "screen/graph.h"
#include "screen/panel.h"
#include "screen/pointer.h"

namespace {

std::deque<uint8_t> gKeys;
void (*gCloseHandler)() = nullptr;
bool (*gOverlayHandler)(int) = nullptr;

bool IsOverlayKey(const KeyEvent& ev) {
    return ev.extended && ev.first == 0 && ev.second >= kScanF1 + 1 && ev.second <= kScanF1 + 4;
}

// A close request is no key: it goes to the handler the screen has set (the
// options menu during a game), or ends the program.
void Push(const KeyEvent& ev) {
    // The overlays' keys never reach the game: every wait can open one. A
    // close pressed while an overlay was up counts as pressed here.
    // Either puts back the screen it drew over, and the wait it came from
    // goes on blocking: what is put back is shown now, not at the next draw.
    bool close = ev.close;
    if (IsSpeechKey(ev)) {
        SpeechKey(ev.second);
        return;
    }
    if (gOverlayHandler && IsOverlayKey(ev)) {
        const bool closeInside = gOverlayHandler(ev.second);
        PresentIfDirty();
        if (!closeInside) return;
        close = true;
    }
    if (close) {
        if (!gCloseHandler) throw ProgramExit{0};
        gCloseHandler();
        PresentIfDirty();
        return;
    }
    // A pointer event means what the open dialog shows now; with keys still
    // waiting that is about to change, so it would be read against the wrong
    // cursor and is dropped.
    if (ev.pointer != KeyEvent::Pointer::None) {
        if (gKeys.empty()) HandPointerEvent(ev);
        return;
    }
    gKeys.push_back(ev.first);
    if (ev.extended) gKeys.push_back(ev.second);
}

// Before every wait the backend sees the screen as it is and knows whose keys count.
void BeforeWait() {
    PresentIfDirty();
    TellDecider();
}

int TakeKey() {
    const int code = gKeys.front();
    gKeys.pop_front();
    return code;
}

}  // namespace

void SetCloseHandler(void (*handler)()) { gCloseHandler = handler; }
void SetOverlayHandler(bool (*handler)(int)) { gOverlayHandler = handler; }

void ResetKeyboard() {
    gKeys.clear();
    gCloseHandler = nullptr;
    gOverlayHandler = nullptr;
    ResetPointer();
}

void QueueKey(int code) { gKeys.push_back(static_cast<uint8_t>(code)); }

bool KeyPressed() {
    BeforeWait();
    if (gKeys.empty()) {
        KeyEvent ev;
        if (CurrentPlatform().pollKey(ev)) Push(ev);
    }
    return !gKeys.empty();
}

int ReadKey() {
    BeforeWait();
    while (gKeys.empty()) {
        KeyEvent ev;
        if (CurrentPlatform().waitKey(-1, ev)) Push(ev);
    }
    return TakeKey();
}

bool EmptyKeyboard() {
    bool f1 = false;
    while (KeyPressed()) {
        if (ReadKey() == 0 && KeyPressed() && ReadKey() == kScanF1) f1 = true;
    }
    CurrentPlatform().keysEmptied();
    return f1;
}

bool PollF1() { return KeyPressed() && ReadKey() == 0 && ReadKey() == kScanF1; }

void Delay(int ms) {
    BeforeWait();
    Platform& p = CurrentPlatform();
    int64_t deadline = p.nowMs() + std::max(ms, 0);
    KeyEvent ev;
    while (p.waitKey(deadline, ev)) Push(ev);
}

int WaitKeyUntil(int64_t deadlineMs) {
    BeforeWait();
    while (gKeys.empty()) {
        KeyEvent ev;
        if (!CurrentPlatform().waitKey(deadlineMs, ev)) return -1;
        Push(ev);
    }
    return TakeKey();
}

int64_t MonotonicMs() { return CurrentPlatform().nowMs(); }

void GetTime(int& hour, int& minute, int& second, int& hundredths) {
    TimeOfDay t = CurrentPlatform().timeOfDay();
    hour = t.hour;
    minute = t.minute;
    second = t.second;
    hundredths = t.hundredths;
}

void Sound(int hz) { CurrentPlatform().sound(hz); }
void NoSound() { CurrentPlatform().noSound(); }
