// The player's choices kept from one run to the next in the settings file
// (state/settings.h keeps its lines): every key the game has, in one table
// with the values it takes, what counts without one, and the part of the
// program that sets it; and the one writer every change goes through.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

constexpr const char* kWindowWidthKey = "window_width";
constexpr const char* kWindowHeightKey = "window_height";
constexpr const char* kFullscreenKey = "fullscreen";
constexpr const char* kComputerSpeedKey = "computer_speed";
constexpr const char* kLanguageKey = "language";
constexpr const char* kBoardViewKey = "board_view";
constexpr const char* kSpeakKey = "speak";

// The part of the program that sets a key; no other part may.
enum class SettingOwner { Window, Pace, Language, View };

// The values a key takes: a whole number from min to max, yes or no (also
// true/false, on/off, 1/0), one of the computers' paces (screen/pace.h), a
// language's code (state/translation.h: en, or a file lang/CODE.txt) or one
// of the board's views (screen/board_view.h).
enum class SettingKind { Number, YesNo, Pace, Language, View };

struct SettingKey {
    const char* name;
    SettingOwner owner;
    // What counts when the file has no value the game takes; nullptr for
    // nothing (the owner then chooses for itself).
    const char* fallback;
    SettingKind kind;
    int min = 0, max = 0;
};

// The game's keys.
std::span<const SettingKey> SettingKeys();

// Handed the file's new text after every write (the page keeps a copy in the
// browser's storage); false when it could not keep it.
using SettingsCopyKeeper = bool (*)(const std::string& path, const std::string& text);

// Reads the settings file, once at the start, for the owners to take their
// keys from.
void ReadKeptSettings(SettingsCopyKeeper keepAlso = nullptr);
// A key's value as the file had it (or as it was kept since): the file's in
// the game's words when the game takes it, else the table's fallback.
std::optional<std::string> KeptSetting(std::string_view key);
std::optional<int> KeptNumber(std::string_view key);

// The one writer: sets these keys of the owner's and writes the file, into it
// as it stands then, so that every line nobody set now stays as it is (the
// player's own, another owner's, those of another game in the same directory).
// False when the file was left as it is, which standard error says with why.
// Throws std::logic_error for a key that is not the owner's.
bool KeepSettings(SettingOwner owner,
                  std::initializer_list<std::pair<std::string_view, std::string>> values);
