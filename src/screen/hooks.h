// The few places where the screen layer must reach up into the game: F1 in a
// message box opens the options menu, and a card square's picture draws a card.
// The game hands these procedures over at start-up.
#pragma once

struct ScreenHooks {
    void (*optionsMenu)() = nullptr;
    void (*drawCard)(bool firstDeck) = nullptr;
};

extern ScreenHooks screenHooks;
