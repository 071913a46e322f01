// Who answers the dialog that is up: the decider. The player on turn unless
// the game names another for a while (DeciderScope): the debtor while a debt
// is settled, the dealing player, whoever pressed F1. A computer decider's
// dialogs close after its pause; anyone else's wait for keys. The backend
// hears the decider as a seat number whenever it changes, and each dialog's
// transcript line names it.
#pragma once

#include <string>

// No seat: before a game, and for keys that belong to nobody in particular.
constexpr int kNobody = 0;

// The innermost scope's seat, else the player on turn (currentPlayer).
int Decider();
// The decider is a computer player, whose pauses close its dialogs.
bool DeciderIsComputer();
// "@N", the decider as the second field of a dialog's transcript line.
std::string DeciderField();
// Tells the backend the decider if it changed since it was last told; the
// waits call it, so a backend knows whose keys count before it waits.
void TellDecider();

// Names the decider for as long as it lives (or until End), then the one
// before it decides again. Scopes nest.
class DeciderScope {
public:
    explicit DeciderScope(int seat);
    ~DeciderScope() { End(); }
    DeciderScope(const DeciderScope&) = delete;
    DeciderScope& operator=(const DeciderScope&) = delete;
    void End();

private:
    int before_;
    bool active_ = true;
};

// The player on turn decides, and the next wait tells the backend (ResetScreen).
void ResetDecider();
