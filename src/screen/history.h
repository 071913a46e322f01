// What happened lately, in words (F5): kept from the events the transcript
// records, whether or not anything records them, each with the name of the
// player on turn.
#pragma once

#include <string>
#include <vector>

constexpr std::size_t kHistoryLength = 30;

// One transcript event (its fields as Transcript() takes them).
void NoteEvent(const std::vector<std::string>& fields);
// The last kHistoryLength events, oldest first.
std::vector<std::string> RecentEvents();

// Nothing happened yet (ResetScreen).
void ResetHistory();
