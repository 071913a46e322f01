// The time of day on a virtual clock, which starts at noon: the scripted
// runner's, and a recording's, which must tell the game the same.
#pragma once

#include <cstdint>

#include "platform/platform.h"

inline constexpr long kVirtualStartSecondOfDay = 12 * 3600;

// The time of day ms milliseconds after midnight (any number of days on).
inline TimeOfDay TimeOfDayAt(int64_t ms) {
    constexpr int64_t kMsPerDay = 24LL * 3600 * 1000;
    ms = (ms % kMsPerDay + kMsPerDay) % kMsPerDay;
    TimeOfDay t;
    t.hour = static_cast<int>(ms / 3'600'000);
    t.minute = static_cast<int>(ms / 60'000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.hundredths = static_cast<int>(ms % 1000 / 10);
    return t;
}
