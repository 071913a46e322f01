// The window's keys as the game reads them, without a display: special keys
// from key-down events (the keypad by NumLock), characters from text input in
// code page 850, and the keys the window keeps for itself.
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One key-down event, as SDL reports it, with the KeyDown it must become.
struct DownCase {
    const char* what;
    SDL_Keycode key;
    // Needed beside the key code: SDLK_UP may be the arrow key or the keypad's 8 without NumLock,
    // and only the scan code tells them apart.
    SDL_Scancode scancode;
    // KMOD bits, which may be combined, as in Alt with NumLock.
    uint16_t mod;
    KeyDown::Kind kind;
    std::vector<int> codes;  // as ReadKey returns them, for Key
};

// NumLock matters for the keypad alone: the arrow Down gives 0, 80 with it on, while keypad 8
// gives 0, 72 without it and nothing with it. Alt turns either Enter into the fullscreen switch
// but leaves F1 as it is, and Shift does not change what F12 does.
TEST(KeyTranslation, KeysGoingDown) {
    // Being constants, these can be combined with other KMOD bits inside the braces; an int known
    // only at run time would be refused there as narrowing into uint16_t.
    constexpr uint16_t kNone = KMOD_NONE, kNum = KMOD_NUM;
    const DownCase cases[] = {
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kNone, KeyDown::Key, {13}},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNum, KeyDown::Key, {13}},
        {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, kNone, KeyDown::Key, {27}},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, kNone, KeyDown::Key, {8}},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, KeyDown::Key, {9}},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, kNone, KeyDown::Key, {0, 59}},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, kNone, KeyDown::Key, {0, 68}},
        {"Up", SDLK_UP, SDL_SCANCODE_UP, kNone, KeyDown::Key, {0, 72}},
        {"Down with NumLock on", SDLK_DOWN, SDL_SCANCODE_DOWN, kNum, KeyDown::Key, {0, 80}},
        {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kNone, KeyDown::Key, {0, 75}},
        {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, kNone, KeyDown::Key, {0, 77}},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, kNone, KeyDown::Key, {0, 71}},
        {"End", SDLK_END, SDL_SCANCODE_END, kNone, KeyDown::Key, {0, 79}},
        {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, kNone, KeyDown::Key, {0, 73}},
        {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, kNone, KeyDown::Key, {0, 81}},
        {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, kNone, KeyDown::Key, {0, 82}},
        {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, kNone, KeyDown::Key, {0, 83}},
        // Without NumLock the keypad is the cursor block; SDL names its keys
        // by what they do then, the scan code stays the keypad's.
        {"keypad 8 without NumLock", SDLK_UP, SDL_SCANCODE_KP_8, kNone, KeyDown::Key, {0, 72}},
        {"keypad 2 without NumLock", SDLK_KP_2, SDL_SCANCODE_KP_2, kNone, KeyDown::Key, {0, 80}},
        {"keypad 7 without NumLock", SDLK_HOME, SDL_SCANCODE_KP_7, kNone, KeyDown::Key, {0, 71}},
        {"keypad 3 without NumLock", SDLK_KP_3, SDL_SCANCODE_KP_3, kNone, KeyDown::Key, {0, 81}},
        {"keypad 0 without NumLock", SDLK_KP_0, SDL_SCANCODE_KP_0, kNone, KeyDown::Key, {0, 82}},
        {"keypad . without NumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNone, KeyDown::Key, {0, 83}},
        // With NumLock its digits come as text.
        {"keypad 8 with NumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, kNum, KeyDown::Nothing, {}},
        {"keypad . with NumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNum, KeyDown::Nothing, {}},
        {"keypad 5, no cursor key", SDLK_KP_5, SDL_SCANCODE_KP_5, kNone, KeyDown::Nothing, {}},
        {"a letter comes as text", SDLK_a, SDL_SCANCODE_A, kNone, KeyDown::Nothing, {}},
        {"a space comes as text", SDLK_SPACE, SDL_SCANCODE_SPACE, kNone, KeyDown::Nothing, {}},
        {"F11 means nothing", SDLK_F11, SDL_SCANCODE_F11, kNone, KeyDown::Nothing, {}},
        {"a modifier alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, KeyDown::Nothing, {}},
        {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, KeyDown::Fullscreen, {}},
        {"AltGr+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT, KeyDown::Fullscreen, {}},
        {"Alt+keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_LALT | kNum, KeyDown::Fullscreen, {}},
        {"Ctrl+Enter is Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, KeyDown::Key, {13}},
        {"Alt+F1 is F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, KeyDown::Key, {0, 59}},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, kNone, KeyDown::Screenshot, {}},
        {"Shift+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LSHIFT, KeyDown::Screenshot, {}},
    };
    for (const DownCase& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyDown down = TranslateKeyDown(c.key, c.scancode, c.mod);
        EXPECT_EQ(down.kind, c.kind);
        // Fullscreen, Screenshot and Nothing give the game no key, so down.key is not looked at
        // for them and their rows leave codes empty.
        if (c.kind != KeyDown::Key) continue;
        // Rebuilds the sequence of reads: Enter becomes {13}, F1 becomes {0, 59}. Comparing whole
        // vectors also catches a wrong extended flag, since the lengths then differ, and an
        // extended key whose first code is not 0.
        std::vector<int> codes = {down.key.first};
        if (down.key.extended) codes.push_back(down.key.second);
        EXPECT_EQ(codes, c.codes);
        // A key from the keyboard must not carry the close mark.
        EXPECT_FALSE(down.key.close);
    }
}

// A piece of text input with the modifiers held at the time, and the code page 850 bytes it must
// turn into.
struct TextCase {
    const char* what;
    // Raw UTF-8 bytes written as escapes, so the cases do not depend on the encoding of the source
    // file.
    std::string utf8;
    uint16_t mod;
    std::vector<int> codes;
};

// A character is either mapped to one byte or dropped, and a dropped one must not take its
// neighbours along. In "\xC3(\xFF" the lead byte lacks its continuation, so it goes alone and the
// ( survives; the cut-off \xE2\x82 at the end gives nothing and must not be read past the
// terminator. Left Alt suppresses a letter, while KMOD_RALT and KMOD_MODE let text through,
// because AltGr is how some layouts type characters such as @.
TEST(KeyTranslation, TypedTextInCodePage850) {
    // Some literals are split, as in "\x7F" "c", because a hex escape takes in every hex digit
    // that follows: joined, the c would become part of the number.
    const TextCase cases[] = {
        {"letters keep their case", "aZ", KMOD_NONE, {'a', 'Z'}},
        {"a blank, digits and punctuation", " 9~!", KMOD_LSHIFT, {32, '9', '~', '!'}},
        {"a keypad digit with NumLock", "8", KMOD_NUM, {'8'}},
        {"accented letters", "\xC3\xA9\xC3\xB1\xC3\x89\xC3\xBC", KMOD_NONE, {130, 164, 144, 129}},
        {"sharp s, pound, degree", "\xC3\x9F\xC2\xA3\xC2\xB0", KMOD_NONE, {225, 156, 248}},
        {"box drawing and the accented capitals", "\xE2\x95\x94\xC3\x81\xC3\x8D\xC3\x93\xC3\x9A", KMOD_NONE,
         {201, 181, 214, 224, 233}},
        {"Greek, which the font lacks, types nothing", "\xCE\xB1\xE2\x88\x9E" "f", KMOD_NONE, {'f'}},
        {"across the upper half of the font",
         "\xC3\x87\xC3\xA1\xE2\x96\x91\xE2\x94\x94\xE2\x95\xAC\xE2\x96\x88\xC3\xB5\xC3\xBD\xC3\xB7"
         "\xC2\xB9\xC2\xA0",
         KMOD_NONE,
         {128, 160, 176, 192, 206, 219, 228, 236, 246, 251, 255}},
        {"AltGr types its character", "@", KMOD_RALT, {'@'}},
        {"AltGr as the mode key", "\xE2\x82\xAC|", KMOD_MODE, {'|'}},
        {"Alt with a letter types nothing", "a", KMOD_LALT, {}},
        {"what the font lacks types nothing", "\xE2\x82\xAC\xE4\xB8\xAD" "b", KMOD_NONE, {'b'}},
        {"control characters and delete type nothing", "\t\r\x7F" "c", KMOD_NONE, {'c'}},
        {"a four-byte character the font lacks", "\xF0\x9F\x98\x80" "d", KMOD_NONE, {'d'}},
        {"a broken sequence costs only itself", "\xC3(\xFF" "e\xE2\x82", KMOD_NONE, {'(', 'e'}},
        {"nothing", "", KMOD_NONE, {}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> got = TranslateText(c.utf8.c_str(), c.mod);
        // Widened to int to match the type of the expected codes; a failure then also prints
        // numbers instead of characters.
        EXPECT_EQ(std::vector<int>(got.begin(), got.end()), c.codes);
    }
}

}  // namespace
