// The computers' pace kept in the settings file from one run to the next.
#pragma once

#include <string>

// Sets the pace the settings file names (nothing or a word it does not know:
// as it is) and keeps every change the player makes there. keepAlso, when
// given, is handed the file's new text as well (the page keeps it in the
// browser's storage).
using SettingsCopyKeeper = bool (*)(const std::string& path, const std::string& text);
void UseKeptComputerSpeed(SettingsCopyKeeper keepAlso = nullptr);

constexpr const char* kComputerSpeedKey = "computer_speed";
