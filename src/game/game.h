// Program flow and turns: the main sequence, the new-game set-up, the turn
// loop with the court, dice and movement, the computer's turn, the options.
#pragma once
#include <string>

// resumeFrom: a game under way the page kept, played on from the start of
// its turn without the introduction and the main menu; empty for neither.
void MainSequence(const std::string& resumeFrom = {});
void ShowIntro();
void InitialiseGame();
[[noreturn]] void StopOnGraphicsError(const std::string& name);
void NewGameSetup();
void PlayGame();
// A human sat at the table at some moment of the game under way (one handed
// to the computer since counts).
bool AHumanPlayed();
void RollAndMove(int player);
void GoToCourt(int player);
void ComputerTurn(int player, bool& turnDone);
// The options menu itself; F1 reaches it through the screen's OpenOptions
// (screen/dialogs.h), to which InstallGameHooks hands it.
void OptionsMenu();
void InstallGameHooks();
// False from the start of the program until the turn loop begins: before
// then there is no game to save or hand over (F1 at a failed load's message
// would offer to save no game over the saved one).
extern bool optionsMenuAvailable;

// Back to what a fresh program has, in every layer: the game state, the
// screen (pages, keys, console, sprites, pictures, dialogs, random numbers)
// and the game's own flags; for tests, soak and fuzz runs of many games in
// one process. The installed backend and instruments stay.
void ResetProgram();
