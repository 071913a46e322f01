/*
 * Routes pointer events to a single current target; each scope keeps the target it displaced, so
 * scopes must end in the reverse order of their making.
 */
#include "screen/pointer.h"

#include <utility>

#include "base/key_codes.h"
#include "screen/keyboard.h"

namespace {
PointerTarget gTarget;
}

PointerScope::PointerScope(PointerTarget target) : before_(std::move(gTarget)) { gTarget = std::move(target); }
PointerScope::~PointerScope() { gTarget = std::move(before_); }

void IgnorePointer(const KeyEvent&) {}

void ClickIsEnter(const KeyEvent& ev) {
    if (ev.pointer == KeyEvent::Pointer::Click) QueueKey(kKeyEnter);
}

void QueueExtendedKey(int scan) {
    QueueKey(0);
    QueueKey(scan);
}

// Only one loop ever runs, and zero queues nothing: -2 queues 0, kScanUp, 0, kScanUp.
void QueueCursorSteps(int steps) {
    for (; steps > 0; --steps) QueueExtendedKey(kScanDown);
    for (; steps < 0; ++steps) QueueExtendedKey(kScanUp);
}

void HandPointerEvent(const KeyEvent& ev) {
    if (gTarget) gTarget(ev);
}

void ResetPointer() { gTarget = nullptr; }
