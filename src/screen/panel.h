// The open dialog in words (platform.h's DialogView), for a backend that shows
// it beside the picture (the page's panel) or says it (the window's speech):
// each dialog describes itself while it is up and the backend hears every
// change. A new dialog is said whole, a new item under the cursor on its own,
// and each game event in the history's words. Nothing of it is made unless the
// backend wants words, so the runner's games and the window without speech
// run exactly as before.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/game_events.h"

// The keys a choice gives, as the keyboard gives them.
KeyEvent PlainKey(int code);
KeyEvent ExtendedKey(int scan);
// Down for steps > 0, Up for steps < 0, then the keys after.
std::vector<KeyEvent> CursorKeys(int steps, std::vector<KeyEvent> then = {});

// A message box, a card or the console's text ("text") waiting for Enter, in
// words: its lines and Continue.
DialogView WaitingForEnter(const std::string& kind, std::vector<std::string> lines);

// A dialog's words for as long as it lives; the one beneath comes back when
// it goes (an options menu opened over a dialog). Scopes nest.
class DialogWords {
public:
    // The view's decider and board are filled in here.
    explicit DialogWords(DialogView view);
    ~DialogWords();
    DialogWords(const DialogWords&) = delete;
    DialogWords& operator=(const DialogWords&) = delete;
    // The dialog changed (its cursor, what is typed): the backend hears it.
    void update(DialogView view);

private:
    std::size_t depth_;
};

// A square in words: its name, its group, its owner and offices.
std::string SquareWords(int square);

// The speech keys, which the game never sees (keyboard.cpp takes them first):
// F6 says again the open dialog (its item under the cursor), else the last one; F7 the cash, square
// and holdings of the player the dialog asks (else the player on turn); F8
// the next square of the board, F9 the one before, from the player's own.
constexpr int kRepeatKey = 64;
constexpr int kHoldingsKey = 65;
constexpr int kNextSquareKey = 66;
constexpr int kPreviousSquareKey = 67;
bool IsSpeechKey(const KeyEvent& ev);
void SpeechKey(int scan);

// Says an event in the history's words (the entries listen with it).
void SayEvent(const GameEvent& event);

// No dialog in words, nothing said yet (ResetScreen).
void ResetDialogWords();
