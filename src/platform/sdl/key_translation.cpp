#include "platform/sdl/key_translation.h"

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

// Code page 437 from 128 on, as Unicode, so that typed accented letters reach
// the game as the characters its font draws.
constexpr uint16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

int Cp437FromUnicode(uint32_t cp) {
    if (cp >= 32 && cp <= 126) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (kCp437High[i] == cp) return 128 + i;
    return -1;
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
