// The key script of the headless runner.
//
//   ENTER ESC TAB BS SPACE UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL F1..F10
//                 named keys, any case
//   "some text"   each character typed in turn, blanks included; inside the
//                 quotes \" is a quote and \\ a backslash; the text ends on its
//                 own line and holds ASCII only (code:N types any other code)
//   code:N        the single code N (0..255)
//   ext:N         an extended key: 0, then N (0..255)
//   CLOSE         the window's close button, as the player would click it
//   click:X,Y     a click (rclick: a right click) at page coordinates X 0..639,
//   rclick:X,Y    Y 0..349; a point off the page is an error in the script,
//                 as the backends never deliver one
//   wheel:N       the wheel turned N notches, N -100..100 and not 0, positive
//                 towards the player (down)
//   swipe:N       a finger slid across a touch screen, N 1 onwards (to the
//                 left or upwards), -1 back (as the page tells it)
//   sleep:MS      holds the next key back until MS ms of virtual time have
//                 passed since the key before it was delivered; several in a
//                 row add up
//   #...          a token starting with # comments out the rest of the line
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/key_codes.h"
#include "platform/headless/headless_platform.h"
#include "platform/key_names.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Shows a token in an error line: cut short and without control characters,
// so that the message stays one line.
std::string Shown(std::string_view token) {
    std::string out;
    for (char c : token.substr(0, 40)) out += (static_cast<unsigned char>(c) < 32) ? '?' : c;
    if (token.size() > 40) out += "...";
    return out;
}

[[noreturn]] void Fail(int line, const std::string& what) {
    throw std::runtime_error("key script line " + std::to_string(line) + ": " + what);
}

// A decimal number 0..max; false for anything else (signs, blanks, overflow).
bool ParseNumber(std::string_view digits, long long max, long long& value) {
    if (digits.empty() || digits.size() > 18) return false;
    long long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    value = v;
    return true;
}

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    std::vector<ScriptKey> Run() {
        while (SkipBlanks()) {
            if (text_[pos_] == '#') {
                SkipLine();
            } else if (text_[pos_] == '"') {
                Text();
            } else {
                size_t start = pos_;
                while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
                Word(std::string_view(text_).substr(start, pos_ - start));
            }
        }
        return std::move(keys_);
    }

private:
    bool SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
        return pos_ < text_.size();
    }

    void SkipLine() {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    }

    void Add(uint8_t first, uint8_t second, bool extended, bool close = false) {
        ScriptKey k;
        k.key.first = first;
        k.key.second = second;
        k.key.extended = extended;
        k.key.close = close;
        k.sleepMs = pendingSleep_;
        pendingSleep_ = -1;
        keys_.push_back(k);
    }

    void AddPointer(KeyEvent::Pointer kind, int x, int y, int wheel) {
        Add(0, 0, false);
        KeyEvent& k = keys_.back().key;
        k.pointer = kind;
        k.x = static_cast<int16_t>(x);
        k.y = static_cast<int16_t>(y);
        k.wheel = static_cast<int16_t>(wheel);
    }

    void Text() {
        const int startLine = line_;
        ++pos_;  // opening quote
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                Fail(startLine, "text without its closing quote");
            char c = text_[pos_++];
            if (c == '"') break;
            if (c == '\\') {
                char next = pos_ < text_.size() ? text_[pos_] : '\0';
                if (next != '"' && next != '\\')
                    Fail(line_, "inside text write \\\" for a quote and \\\\ for a backslash");
                c = next;
                ++pos_;
            }
            if (static_cast<unsigned char>(c) >= 128)
                Fail(line_, "text holds a character outside ASCII; type it with code:N");
            Add(static_cast<uint8_t>(c), 0, false);
        }
        if (pos_ < text_.size() && !IsBlank(text_[pos_])) {
            size_t start = pos_;
            while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
            Fail(line_, "a blank must follow the closing quote, before '" +
                            Shown(std::string_view(text_).substr(start, pos_ - start)) + "'");
        }
    }

    void Word(std::string_view token) {
        const std::string up = Upper(token);
        if (up == "CLOSE") {
            Add(0, 0, false, true);
            return;
        }
        for (const NamedKey& k : kNamedKeys) {
            if (up == k.name) {
                if (k.extended) Add(0, k.code, true);
                else Add(k.code, 0, false);
                return;
            }
        }
        const size_t colon = up.find(':');
        if (colon != std::string::npos) {
            const std::string prefix = up.substr(0, colon);
            const std::string_view arg = std::string_view(up).substr(colon + 1);
            long long v = 0;
            if (prefix == "CODE" || prefix == "EXT") {
                if (!ParseNumber(arg, 255, v))
                    Fail(line_, "'" + Shown(token) + "': the code must be a number 0..255");
                if (prefix == "CODE") Add(static_cast<uint8_t>(v), 0, false);
                else Add(0, static_cast<uint8_t>(v), true);
                return;
            }
            if (prefix == "CLICK" || prefix == "RCLICK") {
                const size_t comma = arg.find(',');
                long long x = 0, y = 0;
                if (comma == std::string_view::npos || !ParseNumber(arg.substr(0, comma), kScreenWidth - 1, x) ||
                    !ParseNumber(arg.substr(comma + 1), kScreenHeight - 1, y))
                    Fail(line_, "'" + Shown(token) + "': the point must be X,Y on the page, X 0..639, Y 0..349");
                AddPointer(prefix == "CLICK" ? KeyEvent::Pointer::Click : KeyEvent::Pointer::RightClick,
                           static_cast<int>(x), static_cast<int>(y), 0);
                return;
            }
            if (prefix == "WHEEL") {
                const bool upwards = !arg.empty() && arg[0] == '-';
                if (!ParseNumber(upwards ? arg.substr(1) : arg, 100, v) || v == 0)
                    Fail(line_, "'" + Shown(token) + "': the wheel turns -100..100 notches, not 0");
                AddPointer(KeyEvent::Pointer::Wheel, 0, 0, static_cast<int>(upwards ? -v : v));
                return;
            }
            if (prefix == "SWIPE") {
                if (arg != "1" && arg != "-1")
                    Fail(line_, "'" + Shown(token) + "': a swipe goes 1 (onwards) or -1 (back)");
                AddPointer(KeyEvent::Pointer::Swipe, 0, 0, arg == "1" ? 1 : -1);
                return;
            }
            if (prefix == "SLEEP") {
                // A year of virtual time is far more than any game needs and
                // keeps the sums of the clock far from overflow.
                if (!ParseNumber(arg, 31'536'000'000LL, v))
                    Fail(line_, "'" + Shown(token) + "': the time must be a number of milliseconds");
                pendingSleep_ = (pendingSleep_ < 0 ? 0 : pendingSleep_) + static_cast<long>(v);
                return;
            }
        }
        Fail(line_, "unknown key '" + Shown(token) + "'");
    }

    const std::string& text_;
    size_t pos_ = 0;
    int line_ = 1;
    long pendingSleep_ = -1;
    std::vector<ScriptKey> keys_;
};

}  // namespace

std::vector<ScriptKey> ParseKeyScript(const std::string& text) { return Parser(text).Run(); }
