/*
 * Runs key scripts through ParseKeyScript and checks both outcomes: the keys it returns, and the
 * error it throws for a script it refuses. For good scripts, Describe flattens the returned keys
 * into one line of text, which is compared with the line in the table. For bad ones, the message
 * of the caught std::runtime_error is searched for a given fragment. Both tests are tables, and a
 * failed expectation in one row does not stop the rows after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace {

// One key written compactly: "13" an ordinary code, "0+72" an extended key,
// "click3,4", "rclick3,4" and "wheel-2" pointer events, with "@500" for a key
// held back 500 ms.
std::string Describe(const std::vector<ScriptKey>& keys) {
    std::string out;
    for (const ScriptKey& k : keys) {
        // The blank goes in front of a key, and not for the first one, so an empty key list gives
        // an empty string.
        if (!out.empty()) out += ' ';
        const std::string at = std::to_string(k.key.x) + "," + std::to_string(k.key.y);
        switch (k.key.pointer) {
            case KeyEvent::Pointer::Click: out += "click" + at; break;
            case KeyEvent::Pointer::RightClick: out += "rclick" + at; break;
            case KeyEvent::Pointer::Wheel: out += "wheel" + std::to_string(k.key.wheel); break;
            case KeyEvent::Pointer::Swipe: out += "swipe" + std::to_string(k.key.wheel); break;
            case KeyEvent::Pointer::None:
                out += k.key.extended ? "0+" + std::to_string(k.key.second) : std::to_string(k.key.first);
                break;
        }
        // A negative sleepMs means no delay was asked for. Zero is a delay of its own: "sleep:0
        // F1" must read "0+59@0", not "0+59".
        if (k.sleepMs >= 0) out += "@" + std::to_string(k.sleepMs);
    }
    return out;
}

// Delays add up until the next key and go to that key alone: sleep:100 and SLEEP:250 before ESC
// give 27@350, and sleep:200 before "ab" holds back the a but not the b. A delay with no key after
// it vanishes.
TEST(KeyScript, TokensBecomeTheCodesTheGameReads) {
    struct Case {
        const char* script;
        const char* keys;
    } cases[] = {
        {"ENTER ESC TAB BS SPACE", "13 27 9 8 32"},
        {"enter Esc tAb", "13 27 9"},
        {"UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL", "0+72 0+80 0+75 0+77 0+71 0+79 0+73 0+81 0+82 0+83"},
        {"F1 f2 F9 F10", "0+59 0+60 0+67 0+68"},
        {"\"Al B\"", "65 108 32 66"},
        {"\"say \\\"hi\\\"\" \"a\\\\b\"", "115 97 121 32 34 104 105 34 97 92 98"},
        {"\"\"", ""},
        {"\"#\" ENTER", "35 13"},
        {"code:0 code:86 CODE:255 ext:59 EXT:0", "0 86 255 0+59 0+0"},
        {"sleep:500 ESC ENTER", "27@500 13"},
        {"sleep:0 F1", "0+59@0"},
        {"sleep:100 SLEEP:250 ESC", "27@350"},
        {"sleep:200 \"ab\"", "97@200 98"},
        {"ENTER # the rest is ignored ESC\nTAB", "13 9"},
        {"#ENTER\n  \t\r\n ESC  ", "27"},
        {"ENTER sleep:100", "13"},
        {"click:0,0 CLICK:639,349 rclick:320,175", "click0,0 click639,349 rclick320,175"},
        {"wheel:1 wheel:-3 WHEEL:100 wheel:-100", "wheel1 wheel-3 wheel100 wheel-100"},
        {"sleep:50 click:1,2 ENTER", "click1,2@50 13"},
        {"swipe:1 SWIPE:-1", "swipe1 swipe-1"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseKeyScript(c.script)), c.keys) << c.script;
}

TEST(KeyScript, BadTokensAreRejectedWithOneLineNamingTheLine) {
    struct Case {
        const char* script;
        // A part of the expected message, not the whole of it.
        const char* mentions;
    } cases[] = {
        {"ENTER\nPRESS", "line 2: unknown key 'PRESS'"},
        {"F11", "unknown key 'F11'"},
        {"ENTER#x", "unknown key 'ENTER#x'"},
        {"code:256", "code:256"},
        {"code:-1", "code:-1"},
        {"ext:", "ext:"},
        {"code:1x", "code:1x"},
        {"sleep:ten", "sleep:ten"},
        {"sleep:-5", "sleep:-5"},
        {"sleep:99999999999999999999", "sleep:"},
        {"\"open", "closing quote"},
        {"\"two\nlines\"", "line 1: text without its closing quote"},
        {"\"ab\"cd", "'cd'"},
        {"\"a\\tb\"", "backslash"},
        {"\"caf\xc3\xa9\"", "code:N"},
        // A point off the page is no event any backend delivers.
        {"click:640,0", "click:640,0"},
        {"click:0,350", "click:0,350"},
        {"rclick:-1,5", "rclick:-1,5"},
        {"click:5", "click:5"},
        {"click:5,", "click:5,"},
        {"click:1,2,3", "click:1,2,3"},
        {"click: 1,2", "click:"},
        {"wheel:0", "wheel:0"},
        {"wheel:101", "wheel:101"},
        {"wheel:-", "wheel:-"},
        {"wheel:+1", "wheel:+1"},
        {"swipe:2", "swipe:2"},
        {"swipe:0", "swipe:0"},
        {"swipe:", "swipe:"},
    };
    for (const Case& c : cases) {
        try {
            ParseKeyScript(c.script);
            // Reached only when nothing was thrown; the failure is recorded and the loop goes on.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.mentions), std::string::npos) << c.script << " -> " << what;
            // One line even when the script's own text holds a line break, as in the unclosed
            // "two\nlines".
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

}  // namespace
