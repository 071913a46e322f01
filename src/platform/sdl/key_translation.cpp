/*
 * Sorts a key press by trying one table after another, and turns typed text into single-byte
 * codes. A press is tested first for the window's own keys, then for keys with a plain code, then
 * for the keypad by scan code, and last for the extended keys; the first match wins. Typed
 * characters take the other path, through the UTF-8 decoder and the code page lookup. No state is
 * kept between calls, so the caller passes the modifiers each time.
 */
#include "platform/sdl/key_translation.h"

#include "base/key_codes.h"
#include "base/code_page.h"

namespace {

KeyEvent Plain(int code) { return KeyEvent{static_cast<uint8_t>(code), 0, false}; }
KeyEvent Extended(int scan) { return KeyEvent{0, static_cast<uint8_t>(scan), true}; }

// Scan codes of the PC keyboard for the keys the game can read as extended.
int ExtendedScan(SDL_Keycode key) {
    // Zero means the key has no extended code, and the caller tests for it.
    switch (key) {
        case SDLK_F1: return kScanF1;
        case SDLK_F2: return kScanF1 + 1;
        case SDLK_F3: return kScanF1 + 2;
        case SDLK_F4: return kScanF1 + 3;
        case SDLK_F5: return kScanF1 + 4;
        case SDLK_F6: return kScanF1 + 5;
        case SDLK_F7: return kScanF1 + 6;
        case SDLK_F8: return kScanF1 + 7;
        case SDLK_F9: return kScanF1 + 8;
        case SDLK_F10: return kScanF10;
        case SDLK_HOME: return kScanHome;
        case SDLK_UP: return kScanUp;
        case SDLK_PAGEUP: return kScanPgUp;
        case SDLK_LEFT: return kScanLeft;
        case SDLK_RIGHT: return kScanRight;
        case SDLK_END: return kScanEnd;
        case SDLK_DOWN: return kScanDown;
        case SDLK_PAGEDOWN: return kScanPgDn;
        case SDLK_INSERT: return kScanIns;
        case SDLK_DELETE: return kScanDel;
        default: return 0;
    }
}

// The numeric keypad without NumLock is the cursor block; with NumLock its
// digits arrive as text.
int KeypadScan(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_KP_7: return kScanHome;
        case SDL_SCANCODE_KP_8: return kScanUp;
        case SDL_SCANCODE_KP_9: return kScanPgUp;
        case SDL_SCANCODE_KP_4: return kScanLeft;
        case SDL_SCANCODE_KP_6: return kScanRight;
        case SDL_SCANCODE_KP_1: return kScanEnd;
        case SDL_SCANCODE_KP_2: return kScanDown;
        case SDL_SCANCODE_KP_3: return kScanPgDn;
        case SDL_SCANCODE_KP_0: return kScanIns;
        case SDL_SCANCODE_KP_PERIOD: return kScanDel;
        default: return 0;
    }
}

// Decodes one UTF-8 sequence at s; returns its length (0 at the end) and the
// code point, or U+FFFD for a malformed byte.
int DecodeUtf8(const unsigned char* s, uint32_t& cp) {
    if (!s[0]) return 0;
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
    // byte such as 0xA9 fits no case and gives 0.
    int len = s[0] < 0x80 ? 1 : (s[0] >> 5) == 6 ? 2 : (s[0] >> 4) == 14 ? 3 : (s[0] >> 3) == 30 ? 4 : 0;
    if (len == 0) {
        cp = 0xFFFD;
        return 1;
    }
    // The mask strips the length bits: for 0xC3 0xA9 it is 0x1F, leaving 3, and the loop makes (3
    // << 6) | 0x29 = 0xE9.
    cp = len == 1 ? s[0] : s[0] & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        // The closing zero fails this test too, so a cut-off sequence is never read past its end.
        // Returning i leaves the offending byte to be decoded afresh.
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
    // Must come before the switch, which would take Enter whatever the modifiers.
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT)) return {KeyDown::Fullscreen, {}};
    if (key == SDLK_F12) return {KeyDown::Screenshot, {}};
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return {KeyDown::Key, Plain(kKeyEnter)};
        case SDLK_ESCAPE: return {KeyDown::Key, Plain(kKeyEsc)};
        case SDLK_BACKSPACE: return {KeyDown::Key, Plain(kKeyBackspace)};
        case SDLK_TAB: return {KeyDown::Key, Plain(kKeyTab)};
        default: break;
    }
    if (const int kp = KeypadScan(scancode)) {
        // The digit comes as text, so a key here as well would count the press twice.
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
        const int code = CodePageFromUnicode(cp);
        // A negative code marks a character without a place in the code page; it is skipped and
        // the rest still goes through.
        if (code >= 0) codes.push_back(static_cast<uint8_t>(code));
    }
    return codes;
}
