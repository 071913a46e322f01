// The transcript of what the screen shows and the game does, for the
// installed instruments (state/instruments.h); nothing without them. Every
// event is also kept for the history the player can look at (history.h).
#pragma once

#include <string>
#include <vector>

// One line: the fields joined by tabs. A dialog's second field is its
// decider, "@N" (decider.h), which the history leaves out.
void Transcript(std::vector<std::string> fields);
