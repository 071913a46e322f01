// The transcript of what the screen shows and the game does, for the
// installed instruments (state/instruments.h); nothing without them.
#pragma once

#include <string>
#include <vector>

// One line: the fields joined by tabs.
void Transcript(const std::vector<std::string>& fields);
