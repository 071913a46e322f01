// Saving from the options menu and loading from the main menu, with what the
// player is told.
#include "game/save_load.h"

#include "screen/dialogs.h"
#include "screen/sprites.h"
#include "state/game_state.h"
#include "state/saved_game.h"

bool SaveGame() {
    if (!WriteGameStateFile(kSavedGameFile)) {
        ShowMessageLines("Sorry, the game could not", "be saved to \"GAME.PLY\"", "");
        return false;
    }
    ShowMessageLines("", "Game saved to \"GAME.PLY\"", "");
    return true;
}

namespace {

GameUnderWayKeeper gUnderWay;

}  // namespace

bool LoadGame(const std::string& path) {
    const LoadOutcome outcome = ReadGameStateFile(path);
    if (outcome == LoadOutcome::Loaded || outcome == LoadOutcome::LoadedNewerLeftOut ||
        outcome == LoadOutcome::LoadedDamagedLeftOut) {
        for (uint8_t s : ownableSquares)
            if (squares[s].offices > 0) DrawOffices(s);
        // The game is there; what the block after it held (the history) is
        // not, and the player should know why F5 starts empty.
        if (outcome == LoadOutcome::LoadedNewerLeftOut) {
            SetMessageLines("This game was saved by a newer", "version: it is loaded, what only",
                            "that version keeps is left out.");
            ShowMessage(MessageClose::OnEnter);
        } else if (outcome == LoadOutcome::LoadedDamagedLeftOut) {
            SetMessageLines("The game is loaded, but the rest", "of \"GAME.PLY\" is damaged and", "was left out.");
            ShowMessage(MessageClose::OnEnter);
        }
        return true;
    }
    if (outcome == LoadOutcome::Missing)
        ShowMessageLines("Sorry, no game to load.", "", "Start a new game.");
    else
        ShowMessageLines("Sorry, the game will not", "load properly.", "Start a new game.");
    return false;
}

void SetGameUnderWayKeeper(GameUnderWayKeeper keeper) { gUnderWay = keeper; }

void KeepGameUnderWay() {
    if (gUnderWay.turnStarting) gUnderWay.turnStarting(GameStateText());
}

void GameUnderWayEnded() {
    if (gUnderWay.ended) gUnderWay.ended();
}
