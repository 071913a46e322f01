// How long the game lets a computer player's turn be watched: the player
// picks one of three paces (F3), kept in the settings where there are any.
#pragma once

#include <optional>
#include <string_view>

enum class ComputerSpeed { Normal, Fast, Fastest };

ComputerSpeed CurrentComputerSpeed();
void SetComputerSpeed(ComputerSpeed speed);
// Normal -> Fast -> Fastest -> Normal.
ComputerSpeed NextComputerSpeed(ComputerSpeed speed);
// "Normal", "Fast", "Fastest", as the player reads them.
const char* ComputerSpeedName(ComputerSpeed speed);
// The settings' word for a pace ("normal", "fast", "fastest"); nothing for another word.
const char* ComputerSpeedWord(ComputerSpeed speed);
std::optional<ComputerSpeed> ComputerSpeedFromWord(std::string_view word);

// A computer's pause of ms at the chosen pace: as it is, a third of it, or
// none. A message the computer shows keeps a short beat even at the fastest.
int PacedPauseMs(int ms);
int PacedMessageMs(int ms);

// Called with the new pace whenever the player changes it (the entry keeps it
// in its settings file); nothing set: the choice lasts for this run.
void SetComputerSpeedKeeper(void (*keeper)(ComputerSpeed));
// The player changes the pace: the next one, handed to the keeper.
ComputerSpeed ChangeComputerSpeed();

// Normal, no keeper (ResetScreen).
void ResetPace();
