#include "app/kept_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "screen/pace.h"
#include "state/settings.h"

namespace {

std::optional<std::string> WindowSide(const Settings& file, std::string_view key) {
    const std::optional<int> n = file.getInt(key, 1, 65535);
    if (!n) return std::nullopt;
    return std::to_string(*n);
}

std::optional<std::string> YesNo(const Settings& file, std::string_view key) {
    const std::optional<bool> b = file.getBool(key);
    if (!b) return std::nullopt;
    return *b ? "yes" : "no";
}

std::optional<std::string> Pace(const Settings& file, std::string_view key) {
    const std::optional<std::string> word = file.get(key);
    if (!word) return std::nullopt;
    const std::optional<ComputerSpeed> speed = ComputerSpeedFromWord(*word);
    if (!speed) return std::nullopt;
    return ComputerSpeedWord(*speed);
}

// Every key of the game's. The window keeps its size only when both sides
// are sound, and otherwise takes the largest that fits the desktop.
constexpr SettingKey kKeys[] = {
    {kWindowWidthKey, SettingOwner::Window, nullptr, WindowSide},
    {kWindowHeightKey, SettingOwner::Window, nullptr, WindowSide},
    {kFullscreenKey, SettingOwner::Window, "no", YesNo},
    {kComputerSpeedKey, SettingOwner::Pace, "normal", Pace},
};

const SettingKey& KeyNamed(std::string_view name) {
    const auto it = std::find_if(std::begin(kKeys), std::end(kKeys),
                                 [&](const SettingKey& k) { return name == k.name; });
    if (it == std::end(kKeys)) throw std::logic_error("a setting the table does not have");
    return *it;
}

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
    if (std::optional<std::string> value = k.read(gKept, k.name)) return value;
    if (k.fallback) return k.fallback;
    return std::nullopt;
}

std::optional<int> KeptNumber(std::string_view key) {
    const std::optional<std::string> value = KeptSetting(key);
    int n = 0;
    if (!value || std::from_chars(value->data(), value->data() + value->size(), n).ec != std::errc())
        return std::nullopt;
    return n;
}

bool KeepSettings(SettingOwner owner, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    for (const auto& [key, value] : values)
        if (KeyNamed(key).owner != owner) throw std::logic_error("a setting of another owner");
    Settings file = Settings::Read(kSettingsFile);
    for (const auto& [key, value] : values) {
        file.set(key, value);
        gKept.set(key, value);
    }
    std::string why;
    if (!file.write(kSettingsFile, &why)) {
        std::fprintf(stderr, "valmorada: %s left as it is: %s\n", kSettingsFile, why.c_str());
        return false;
    }
    if (gKeepAlso && !gKeepAlso(kSettingsFile, file.text()))
        std::fprintf(stderr, "valmorada: cannot keep %s\n", kSettingsFile);
    return true;
}
