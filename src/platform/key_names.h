// The names of keys in a key script, which the runner reads and a recording
// writes: one table, so that what is written is what is read.
#pragma once

#include <cstdint>

#include "base/key_codes.h"

struct NamedKey {
    const char* name;
    uint8_t code;  // the ordinary key's code, or the extended key's scan code
    bool extended;
};

inline constexpr NamedKey kNamedKeys[] = {
    {"ENTER", kKeyEnter, false}, {"ESC", kKeyEsc, false},     {"TAB", kKeyTab, false},
    {"BS", kKeyBackspace, false}, {"SPACE", kKeySpace, false}, {"UP", kScanUp, true},
    {"DOWN", kScanDown, true},    {"LEFT", kScanLeft, true},   {"RIGHT", kScanRight, true},
    {"HOME", kScanHome, true},    {"END", kScanEnd, true},     {"PGUP", kScanPgUp, true},
    {"PGDN", kScanPgDn, true},    {"INS", kScanIns, true},     {"DEL", kScanDel, true},
    {"F1", kScanF1, true},        {"F2", kScanF1 + 1, true},   {"F3", kScanF1 + 2, true},
    {"F4", kScanF1 + 3, true},    {"F5", kScanF1 + 4, true},   {"F6", kScanF1 + 5, true},
    {"F7", kScanF1 + 6, true},    {"F8", kScanF1 + 7, true},   {"F9", kScanF1 + 8, true},
    {"F10", kScanF10, true},
};
