/*
 * Applies the kept pace, then has later changes written back.
 */
#include "app/speed_setting.h"

#include "app/kept_settings.h"
#include "screen/pace.h"

namespace {

void Keep(ComputerSpeed speed) { KeepSettings(SettingOwner::Pace, {{kComputerSpeedKey, ComputerSpeedWord(speed)}}); }

}  // namespace

void UseKeptComputerSpeed() {
    if (const auto word = KeptSetting(kComputerSpeedKey))
        if (const auto speed = ComputerSpeedFromWord(*word)) SetComputerSpeed(*speed);
    // Registered last, so on the first call the kept pace set above does not pass through Keep.
    SetComputerSpeedKeeper(Keep);
}
