// What happened lately, in words (F5): the game's kept events
// (state/game_events.h), each told with the name of the player it happened to.
#pragma once

#include <string>
#include <vector>

#include "state/game_events.h"

// One event in words ("ANN: bought HARBOR MARKET for $1200").
std::string EventWords(const GameEvent& event);
// The kept events in words, oldest first.
std::vector<std::string> RecentEvents();
