/*
 * Every function here throws std::logic_error naming itself, so a call ends loudly instead of
 * returning as if the work were done.
 */
#include <stdexcept>
// name must be a string literal, as the compiler joins it to the text after it.
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "game/game.h"
void MainSequence() { NOT_BUILT("MainSequence"); }
void ShowIntro() { NOT_BUILT("ShowIntro"); }
void InitialiseGame() { NOT_BUILT("InitialiseGame"); }
void StopOnGraphicsError(const std::string&) { NOT_BUILT("StopOnGraphicsError"); }
void NewGameSetup() { NOT_BUILT("NewGameSetup"); }
void PlayGame() { NOT_BUILT("PlayGame"); }
void RollAndMove(int) { NOT_BUILT("RollAndMove"); }
void GoToCourt(int) { NOT_BUILT("GoToCourt"); }
void ComputerTurn(int, bool&) { NOT_BUILT("ComputerTurn"); }
void OptionsMenu() { NOT_BUILT("OptionsMenu"); }
void InstallGameHooks() { NOT_BUILT("InstallGameHooks"); }
