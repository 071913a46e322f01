#include "app/speed_setting.h"

#include <cstdio>
#include <string>

#include "screen/pace.h"
#include "state/settings.h"

namespace {

SettingsCopyKeeper gKeepAlso = nullptr;

// The file is read again at every change, so a line another part of the
// program wrote meanwhile stays.
void Keep(ComputerSpeed speed) {
    Settings settings = Settings::Read(kSettingsFile);
    settings.set(kComputerSpeedKey, ComputerSpeedWord(speed));
    std::string why;
    if (!settings.write(kSettingsFile, &why)) {
        std::fprintf(stderr, "valmorada: %s left as it is: %s\n", kSettingsFile, why.c_str());
        return;
    }
    if (gKeepAlso && !gKeepAlso(kSettingsFile, settings.text()))
        std::fprintf(stderr, "valmorada: cannot keep %s\n", kSettingsFile);
}

}  // namespace

void UseKeptComputerSpeed(SettingsCopyKeeper keepAlso) {
    gKeepAlso = keepAlso;
    const auto word = Settings::Read(kSettingsFile).get(kComputerSpeedKey);
    if (word)
        if (const auto speed = ComputerSpeedFromWord(*word)) SetComputerSpeed(*speed);
    SetComputerSpeedKeeper(Keep);
}
