#include "platform/sdl/key_translation.h"

#include "platform/cp437.h"

namespace {

KeyEvent Plain(int code) { return KeyEvent{static_cast<uint8_t>(code), 0, false}; }
KeyEvent Extended(int scan) { return KeyEvent{0, static_cast<uint8_t>(scan), true}; }

// Scan codes of the PC keyboard for the keys the game can read as extended.
int ExtendedScan(SDL_Keycode key) {
    switch (key) {
        case SDLK_F1: return 59;
        case SDLK_F2: return 60;
        case SDLK_F3: return 61;
        case SDLK_F4: return 62;
        case SDLK_F5: return 63;
        case SDLK_F6: return 64;
        case SDLK_F7: return 65;
        case SDLK_F8: return 66;
        case SDLK_F9: return 67;
        case SDLK_F10: return 68;
        case SDLK_HOME: return 71;
        case SDLK_UP: return 72;
        case SDLK_PAGEUP: return 73;
        case SDLK_LEFT: return 75;
        case SDLK_RIGHT: return 77;
        case SDLK_END: return 79;
        case SDLK_DOWN: return 80;
        case SDLK_PAGEDOWN: return 81;
        case SDLK_INSERT: return 82;
        case SDLK_DELETE: return 83;
        default: return 0;
    }
}

// The numeric keypad without NumLock is the cursor block; with NumLock its
// digits arrive as text.
int KeypadScan(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_KP_7: return 71;
        case SDL_SCANCODE_KP_8: return 72;
        case SDL_SCANCODE_KP_9: return 73;
        case SDL_SCANCODE_KP_4: return 75;
        case SDL_SCANCODE_KP_6: return 77;
        case SDL_SCANCODE_KP_1: return 79;
        case SDL_SCANCODE_KP_2: return 80;
        case SDL_SCANCODE_KP_3: return 81;
        case SDL_SCANCODE_KP_0: return 82;
        case SDL_SCANCODE_KP_PERIOD: return 83;
        default: return 0;
    }
}

// Decodes one UTF-8 sequence at s; returns its length (0 at the end) and the
// code point, or U+FFFD for a malformed byte.
int DecodeUtf8(const unsigned char* s, uint32_t& cp) {
    if (!s[0]) return 0;
    int len = s[0] < 0x80 ? 1 : (s[0] >> 5) == 6 ? 2 : (s[0] >> 4) == 14 ? 3 : (s[0] >> 3) == 30 ? 4 : 0;
    if (len == 0) {
        cp = 0xFFFD;
        return 1;
    }
    cp = len == 1 ? s[0] : s[0] & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return i;
        }
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    return len;
}

}  // namespace

KeyDown TranslateKeyDown(SDL_Keycode key, SDL_Scancode scancode, uint16_t mod) {
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT)) return {KeyDown::Fullscreen, {}};
    if (key == SDLK_F12) return {KeyDown::Screenshot, {}};
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return {KeyDown::Key, Plain(13)};
        case SDLK_ESCAPE: return {KeyDown::Key, Plain(27)};
        case SDLK_BACKSPACE: return {KeyDown::Key, Plain(8)};
        case SDLK_TAB: return {KeyDown::Key, Plain(9)};
        default: break;
    }
    if (const int kp = KeypadScan(scancode)) {
        if (mod & KMOD_NUM) return {};
        return {KeyDown::Key, Extended(kp)};
    }
    if (const int scan = ExtendedScan(key)) return {KeyDown::Key, Extended(scan)};
    return {};
}

std::vector<uint8_t> TranslateText(const char* utf8, uint16_t mod) {
    std::vector<uint8_t> codes;
    // Alt with a letter typed no character on the PC (AltGr still does).
    if (mod & KMOD_LALT) return codes;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    uint32_t cp;
    while (int len = DecodeUtf8(s, cp)) {
        s += len;
        const int code = Cp437FromUnicode(cp);
        if (code >= 0) codes.push_back(static_cast<uint8_t>(code));
    }
    return codes;
}
