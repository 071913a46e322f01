// Saving from the options menu and loading from the main menu, with what the
// player is told.
#include "game/save_load.h"

#include "screen/dialogs.h"
#include "screen/sprites.h"
#include "state/game_state.h"
#include "state/saved_game.h"
#include "state/translation.h"

bool SaveGame() {
    if (!WriteGameStateFile(kSavedGameFile)) {
        ShowMessageLines(Tr("Sorry, the game could not"), Tr("be saved to \"GAME.PLY\""), "");
        return false;
    }
    ShowMessageLines("", Tr("Game saved to \"GAME.PLY\""), "");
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
            SetMessageLines(Tr("This game was saved by a newer"), Tr("version: it is loaded, what only"),
                            Tr("that version keeps is left out."));
            ShowMessage(MessageClose::OnEnter);
        } else if (outcome == LoadOutcome::LoadedDamagedLeftOut) {
            SetMessageLines(Tr("The game is loaded, but the rest"), Tr("of \"GAME.PLY\" is damaged and"), Tr("was left out."));
            ShowMessage(MessageClose::OnEnter);
        }
        return true;
    }
    if (outcome == LoadOutcome::Missing)
        ShowMessageLines(Tr("Sorry, no game to load."), "", Tr("Start a new game."));
    else
        ShowMessageLines(Tr("Sorry, the game will not"), Tr("load properly."), Tr("Start a new game."));
    return false;
}

void SetGameUnderWayKeeper(GameUnderWayKeeper keeper) { gUnderWay = keeper; }

void KeepGameUnderWay() {
    if (gUnderWay.turnStarting) gUnderWay.turnStarting(GameStateText());
}

void GameUnderWayEnded() {
    if (gUnderWay.ended) gUnderWay.ended();
}
