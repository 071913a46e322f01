// The one way the screen layer reaches up into the game: the options menu,
// which every F1 and the close button open through OpenOptions
// (screen/dialogs.h). The game hands it over at start-up.
#pragma once

struct ScreenHooks {
    void (*optionsMenu)() = nullptr;
};

extern ScreenHooks screenHooks;
