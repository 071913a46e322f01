// The options menu (F1): hand a player to the computer or back to a human,
// save and play on, save and end, or end without saving.
#include <string>

#include "game/game.h"
#include "game/save_load.h"
#include "rules/rules.h"
#include "screen/decider.h"
#include "screen/dialogs.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

bool optionsMenuAvailable = true;

namespace {

// F1 inside the options menus does nothing: the same menu comes back.
int AskIgnoringF1(const std::string& title, int count, int width) {
    return RunMenu(title, menuItems, 280, 60, count, width, MenuF1::AsksAgain);
}

void KeepPlayingOrEnd(const std::string& title, const std::string& prompt) {
    menuItems[1] = Tr(" Keep playing ");
    menuItems[2] = Tr(" End game     ");
    ShowPrompt(prompt);
    if (AskIgnoringF1(title, 2, 14) == 2) gameOver = true;
}

bool GameWon() {
    int left = 0;
    for (int p = 1; p <= playerCount; ++p) left += players[p].icon != 0;
    return left < 2;
}

// The saved game holds neither a debt being paid nor a player half gone, and
// a won game could never be loaded: such a save would lose or undo what has
// happened, or replace a good saved game with one that cannot be played.
bool CanSave() {
    if (GameWon()) {
        ShowMessageLines("", Tr("A won game is not saved."), "");
        return false;
    }
    if (SettlementPending()) {
        ShowMessageLines(Tr("The game cannot be saved"), Tr("while a debt is being paid"), Tr("or a player is leaving."));
        return false;
    }
    return true;
}

}  // namespace

void OptionsMenu() {
    if (!optionsMenuAvailable) return;
    // Whoever pressed F1 (or the close button) answers: the human whose
    // dialog was up, or, in a computer's pause, the keyboard at large, as a
    // key carries no seat. Either way the menu's messages wait for a key.
    DeciderScope asking(DeciderIsComputer() ? kNobody : Decider());
    // Closing the window while this menu is up quits at once.
    CloseQuitsAtOnce quitOnClose;
    menuItems[1] = Tr("Computer take over player");
    menuItems[2] = Tr("Human take over player ");
    menuItems[3] = Tr("Save game & resume play");
    menuItems[4] = Tr("Save game & Quit");
    menuItems[5] = Tr("Quit, without saving");
    ShowPrompt(Tr("PRESS <RETURN> TO SELECT,  OR <ESC> TO EXIT"));
    const int choice = AskIgnoringF1(Tr("OPTIONS MENU"), 5, 25);

    ShowPrompt("");
    SetMessageLines("", "", "");

    switch (choice) {
        case 1:
        case 2: {
            for (int p = 1; p <= playerCount; ++p) menuItems[p] = players[p].name;
            const int who = AskIgnoringF1(Tr("WHO?"), playerCount, 10);
            if (who == 0) {
                ShowMessageLines("", Tr("No one has changed"), "");
            } else if (who >= 1 && who <= playerCount) {
                // Whoever holds the keyboard may take any seat, but not to
                // deal away in this turn what the computer would have kept.
                if (choice == 2 && players[who].isComputer) madeHumanThisTurn[who] = true;
                const bool wasComputer = players[who].isComputer;
                players[who].isComputer = (choice == 1);
                if (players[who].isComputer != wasComputer)
                    EmitEvent({.kind = EventKind::HandedOver, .player = who,
                               .why = choice == 1 ? Why::ToComputer : Why::ToHuman});
            }
            break;
        }
        case 3:
            if (CanSave() && SaveGame()) ShowMessageLines("", Tr("Game Saved"), "");
            break;
        case 4:
            if (!CanSave()) break;
            // A save that failed must not be announced as saved; ending is
            // still offered, as ending without saving.
            if (SaveGame())
                KeepPlayingOrEnd(Tr("Game Saved"), Tr("Game will start at this point when loaded."));
            else
                KeepPlayingOrEnd(Tr("Not Saved"), Tr("Quit the game without saving it at this point."));
            break;
        case 5:
            KeepPlayingOrEnd(Tr("Not Saved"), Tr("Quit the game without saving it at this point."));
            break;
        default:
            break;  // Esc
    }
}
