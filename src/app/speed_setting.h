// The computers' pace kept in the settings file from one run to the next.
#pragma once

// Sets the pace the settings file named at the start (app/kept_settings.h:
// Normal without a word it knows) and keeps every change the player makes
// there.
void UseKeptComputerSpeed();
