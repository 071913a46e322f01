// The thin layer between the game and the machine: a page of pixels to show,
// key codes, waits, clocks, the speaker, and plain terminal lines. Three
// backends implement it: the window (sdl/), the scripted headless runner
// (headless/) and the web page (web/).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/program_exit.h"

// One key as the game reads it: an ordinary key is one code, an extended key
// (arrows, function keys) the two codes 0 and its scan code.
struct KeyEvent {
    uint8_t first = 0;
    uint8_t second = 0;
    bool extended = false;
    // Not a key: the player asked to close the window (the script's CLOSE).
    // The screen layer decides what it means; first and second are unused.
    bool close = false;
    // Not a key either: the player pointed (mouse, touch; the script's click:X,Y,
    // rclick:X,Y, wheel:N). x, y are page coordinates 0..639, 0..349, whatever
    // the window's size; the backend drops what falls outside the picture.
    // wheel is the notches turned, positive towards the player (down). A
    // swipe (a finger slid across a touch screen) has wheel 1 onwards (to the
    // left or upwards), -1 back; only the rules read it, to turn their pages.
    enum class Pointer : uint8_t { None, Click, RightClick, Wheel, Swipe };
    Pointer pointer = Pointer::None;
    int16_t x = 0, y = 0;
    int16_t wheel = 0;

    bool operator==(const KeyEvent&) const = default;
};

// The dialog the game waits on, in words, for a backend that shows it beside
// the picture or says it: plain data, the screen layer's description of it.
// Each choice carries the very keys the keyboard would give for it, so
// choosing there plays as pressing them does.
struct DialogChoice {
    DialogChoice(std::string label_, std::vector<KeyEvent> keys_, int group_ = -1)
        : label(std::move(label_)), keys(std::move(keys_)), group(group_) {}
    std::string label;
    std::vector<KeyEvent> keys;
    int group = -1;  // the list it is an entry of, an index into groups; -1 none

    bool operator==(const DialogChoice&) const = default;
};

struct DialogView {
    // "menu", "message", "card", "list", "deal", "entry", "text" (the console
    // waiting for Enter); empty: no dialog open.
    std::string kind;
    int decider = 0;         // the seat it asks (0: nobody in particular)
    bool computer = false;   // a computer decides: its pause, which a choice ends
    std::string title;
    std::vector<std::string> lines;
    std::vector<std::string> groups;  // the lists' captions, in order
    std::vector<DialogChoice> choices;
    int cursor = -1;                  // the choice under the cursor, -1 none
    // An entry box: what is typed so far, its places, digits only.
    std::string typed;
    int places = 0;
    bool digitsOnly = false;
    // The board's squares in words, one a square in board order.
    std::vector<std::string> board;

    bool operator==(const DialogView&) const = default;
};

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;

class Platform {
public:
    virtual ~Platform() = default;

    // Graphics screen. openGraphics() answers false when no display can be had.
    virtual bool openGraphics() = 0;
    virtual void closeGraphics() = 0;
    // Show 640 x 350 colour numbers 0..15 (row-major). Called lazily by the
    // screen layer when the visual page has changed.
    virtual void present(const uint8_t* pixels) = 0;
    // False for a backend that never looks at a frame (present is then not called).
    virtual bool showsFrames() { return true; }

    // Keys. pollKey takes a key only if one is already there (never blocks).
    // waitKey blocks until a key arrives or the monotonic clock reaches
    // deadlineMs; deadlineMs < 0 waits for a key with no time limit.
    // Returns false when the deadline passed without a key.
    virtual bool pollKey(KeyEvent& out) = 0;
    virtual bool waitKey(int64_t deadlineMs, KeyEvent& out) = 0;
    // The game has just emptied its keyboard: a key held down now was pressed
    // before what comes next, so its auto-repeat must not reach it.
    virtual void keysEmptied() {}
    // An entry box is open over the page area given (page coordinates), or none
    // is any more: a backend without a keyboard of its own (a tablet's page)
    // offers the device's keyboard when that area is touched, its number pad
    // for a box that takes digits only (an amount).
    virtual void textEntryOpened(int left, int top, int right, int bottom, bool digitsOnly) {
        (void)left, (void)top, (void)right, (void)bottom, (void)digitsOnly;
    }
    virtual void textEntryClosed() {}
    // The seat whose keys the game waits for now: 1..6, or 0 for nobody in
    // particular (before a game; the keyboard at large). Told whenever it
    // changes; a backend that serves several seats routes input by it, one
    // keyboard for all needs nothing of it.
    virtual void setDecider(int seat) { (void)seat; }
    // The open dialog in words, whenever it or its cursor changes (an empty
    // kind once none is open); and words to be said now (a new message, what
    // happened, the item under the cursor). A backend that neither shows nor
    // speaks ignores both and answers wantsWords() false, and then none are made.
    virtual bool wantsWords() { return false; }
    virtual void showDialog(const DialogView& view) { (void)view; }
    virtual void say(const std::string& words) { (void)words; }

    // Monotonic milliseconds, and the time of day.
    virtual int64_t nowMs() = 0;
    virtual TimeOfDay timeOfDay() = 0;

    // The PC speaker: a tone of hz until noSound(). A tone switched off at once
    // still sounds for a short minimum so that a click is heard.
    virtual void sound(int hz) = 0;
    virtual void noSound() = 0;

    // Seed for the random generators: the clock in the window, --seed headless,
    // the page's ?seed= or else the clock.
    virtual uint64_t randomSeed() = 0;

    // Text console before graphics. A backend with a window draws the console
    // itself from the pixels it is given (consoleInWindow() true); otherwise
    // lines go to consoleLine and a line is read with consoleReadLine.
    virtual bool consoleInWindow() = 0;
    virtual void consoleLine(const std::string& text) = 0;
    virtual std::string consoleReadLine() = 0;
};
