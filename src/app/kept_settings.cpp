/*
 * Holds the settings file's lines in memory and answers lookups against a table of known keys.
 * ReadKeptSettings comes first, since every lookup reads the gKept it fills. A lookup goes from
 * KeptSetting through KeyNamed to ValueIn, which checks the stored text and rewrites it in the
 * game's words; the table's fallback steps in when that gives nothing. KeepSettings changes both a
 * fresh reading of the file and gKept, so later lookups in the same run see the new values.
 */
#include "app/kept_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "screen/board_view.h"
#include "screen/pace.h"
#include "state/settings.h"
#include "state/translation.h"

namespace {

// Every key of the game's. The window keeps its size only when both sides
// are sound, and otherwise takes the largest that fits the desktop.
constexpr SettingKey kKeys[] = {
    {kWindowWidthKey, SettingOwner::Window, nullptr, SettingKind::Number, 1, 65535},
    {kWindowHeightKey, SettingOwner::Window, nullptr, SettingKind::Number, 1, 65535},
    {kFullscreenKey, SettingOwner::Window, "no", SettingKind::YesNo},
    // Only read: the player writes it to have the window speak.
    {kSpeakKey, SettingOwner::Window, "no", SettingKind::YesNo},
    {kComputerSpeedKey, SettingOwner::Pace, "normal", SettingKind::Pace},
    {kLanguageKey, SettingOwner::Language, "en", SettingKind::Language},
    {kBoardViewKey, SettingOwner::View, "modern", SettingKind::View},
};

// The file's value in the words the game writes, or nothing for a value the
// game does not take.
std::optional<std::string> ValueIn(const Settings& file, const SettingKey& k) {
    // A value that fails its check breaks out to the nullopt at the end instead of raising an
    // error, so a mistyped line in the file acts like a missing one.
    switch (k.kind) {
        case SettingKind::Number:
            if (const std::optional<int> n = file.getInt(k.name, k.min, k.max)) return std::to_string(*n);
            break;
        case SettingKind::YesNo:
            // One spelling comes out whatever the file had: "on" gives "yes", so callers can
            // compare with "yes" alone.
            if (const std::optional<bool> b = file.getBool(k.name)) return *b ? "yes" : "no";
            break;
        case SettingKind::Pace:
            if (const std::optional<std::string> word = file.get(k.name))
                if (const std::optional<ComputerSpeed> speed = ComputerSpeedFromWord(*word))
                    return ComputerSpeedWord(*speed);
            break;
        case SettingKind::Language:
            // Whether the game has the language is known only when it is set.
            if (const std::optional<std::string> code = file.get(k.name))
                if (IsLanguageCode(*code)) return code;
            break;
        case SettingKind::View:
            if (const std::optional<std::string> word = file.get(k.name))
                if (const std::optional<BoardView> view = BoardViewFromWord(*word)) return BoardViewWord(*view);
            break;
    }
    return std::nullopt;
}

const SettingKey& KeyNamed(std::string_view name) {
    const auto it = std::find_if(std::begin(kKeys), std::end(kKeys),
                                 [&](const SettingKey& k) { return name == k.name; });
    // A key outside the table is a mistake in the calling code, not in the player's file, so it
    // throws; it must be tested before the iterator is dereferenced.
    if (it == std::end(kKeys)) throw std::logic_error("a setting the table does not have");
    return *it;
}

// The values stay here as the file had them; they are checked at each lookup, not on reading.
Settings gKept;
SettingsCopyKeeper gKeepAlso = nullptr;

}  // namespace

std::span<const SettingKey> SettingKeys() { return kKeys; }

void ReadKeptSettings(SettingsCopyKeeper keepAlso) {
    gKept = Settings::Read(kSettingsFile);
    gKeepAlso = keepAlso;
}

std::optional<std::string> KeptSetting(std::string_view key) {
    const SettingKey& k = KeyNamed(key);
    if (std::optional<std::string> value = ValueIn(gKept, k)) return value;
    // The window's sides have a null fallback, and a std::string must not be built from a null
    // pointer.
    if (k.fallback) return k.fallback;
    return std::nullopt;
}

std::optional<int> KeptNumber(std::string_view key) {
    const std::optional<std::string> value = KeptSetting(key);
    int n = 0;
    // A key whose value is a word, such as "no", fails to parse and gives nothing. Number keys
    // arrive here already within the table's limits.
    if (!value || std::from_chars(value->data(), value->data() + value->size(), n).ec != std::errc())
        return std::nullopt;
    return n;
}

bool KeepSettings(SettingOwner owner, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    // All keys are checked before the first is set, so a wrong one throws with the file and gKept
    // untouched.
    for (const auto& [key, value] : values)
        if (KeyNamed(key).owner != owner) throw std::logic_error("a setting of another owner");
    // Writing from gKept instead would undo whatever changed in the file since the start.
    Settings file = Settings::Read(kSettingsFile);
    for (const auto& [key, value] : values) {
        file.set(key, value);
        // Set before the write is tried: if it fails, the choice still counts for the rest of this
        // run.
        gKept.set(key, value);
    }
    std::string why;
    if (!file.write(kSettingsFile, &why)) {
        std::fprintf(stderr, "valmorada: %s left as it is: %s\n", kSettingsFile, why.c_str());
        return false;
    }
    // Reached only after the file itself was written, so a failed copy is reported but the result
    // stays true.
    if (gKeepAlso && !gKeepAlso(kSettingsFile, file.text()))
        std::fprintf(stderr, "valmorada: cannot keep %s\n", kSettingsFile);
    return true;
}
