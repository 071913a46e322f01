// What the window's keyboard events mean to the game, apart from SDL's event
// loop so that every key, NumLock, Alt, AltGr and the typed characters can be
// tested without a display: a key going down is a key code, a key the window
// keeps for itself, or nothing (its character comes as text input).
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"

struct KeyDown {
    enum Kind { Nothing, Key, Fullscreen, Screenshot } kind = Nothing;
    KeyEvent key;  // for Key
};

// A key went down with these modifiers (SDL_Keymod bits).
KeyDown TranslateKeyDown(SDL_Keycode key, SDL_Scancode scancode, uint16_t mod);

// The codes (code page 850) of the characters of typed UTF-8 text, with the
// modifiers held when it came; a character the font lacks types nothing.
std::vector<uint8_t> TranslateText(const char* utf8, uint16_t mod);
