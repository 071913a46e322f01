// Program flow and turns: the main sequence, the new-game set-up, the turn
// loop with the court, dice and movement, the computer's turn, the options.
#pragma once
#include <string>

void MainSequence();
void ShowIntro();
void InitialiseGame();
[[noreturn]] void StopOnGraphicsError(const std::string& name);
void NewGameSetup();
void PlayGame();
void RollAndMove(int player);
void GoToCourt(int player);
void ComputerTurn(int player, bool& turnDone);
void OptionsMenu();
// Hands the options menu to the screen layer.
void InstallGameHooks();
