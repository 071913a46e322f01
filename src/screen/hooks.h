// The one way the screen layer reaches up into the game: F1 in a message box
// (or the close button) opens the options menu. The game hands it over at
// start-up.
#pragma once

struct ScreenHooks {
    void (*optionsMenu)() = nullptr;
};

extern ScreenHooks screenHooks;
