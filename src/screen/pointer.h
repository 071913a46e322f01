// Pointing (mouse, touch, the script's click:X,Y) turned into keys. The open
// dialog installs a target while it is up; the keyboard hands it every pointer
// event, and the target queues the keys the keyboard would have given, so the
// game, its transcripts and saved games see keys only. With no target the
// event is dropped.
#pragma once

#include <functional>

#include "platform/platform.h"

using PointerTarget = std::function<void(const KeyEvent&)>;

// The target of a dialog for as long as it lives; the one before (the dialog
// beneath) comes back when it goes, so nested dialogs work as they look.
class PointerScope {
public:
    explicit PointerScope(PointerTarget target);
    ~PointerScope();
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;

private:
    PointerTarget before_;
};

// A target that takes everything and gives nothing: a dialog that means no
// pointing at all keeps the one beneath from acting on it.
void IgnorePointer(const KeyEvent&);
// The target of a box waiting for Enter (and of a computer's pause): a click
// anywhere is Enter.
void ClickIsEnter(const KeyEvent& ev);

// What the targets give: an ordinary key, an extended key (0 then scan), and
// steps of the cursor keys (Down for steps > 0, Up for steps < 0).
void QueueKey(int code);
void QueueExtendedKey(int scan);
void QueueCursorSteps(int steps);

// Called by the keyboard for each pointer event.
void HandPointerEvent(const KeyEvent& ev);
// No target (ResetScreen).
void ResetPointer();

// The rectangle from (left, top) to (right, bottom), both corners inside.
inline bool PointIn(const KeyEvent& ev, int left, int top, int right, int bottom) {
    return ev.x >= left && ev.x <= right && ev.y >= top && ev.y <= bottom;
}
