// The transcript of what the screen shows and the game does, for the
// installed instruments (state/instruments.h); nothing without them.
#pragma once

#include <string>
#include <vector>

// One line: the fields joined by tabs. A dialog's second field is its
// decider, "@N" (decider.h).
void Transcript(const std::vector<std::string>& fields);
// An `event` line: the event's fields (state/game_events.h) after "event".
// The runner writes one for each event the game emits.
struct GameEvent;
void TranscribeEvent(const GameEvent& event);

// A text the screen sets into room for `room` characters: when it is longer
// (a translation that does not fit its box), an `overflow` line names the
// place and the text, so that a game played in a translation shows every one.
void MeasureText(const char* where, const std::string& text, std::size_t room);
