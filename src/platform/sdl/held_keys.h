// Keys still held down when the game empties its keyboard were pressed for
// what came before; their auto-repeat must not answer what comes next (an
// Enter held through a computer's message would roll the next player's dice).
// Kept apart from SDL so that the rule can be tested on its own.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

class HeldKeys {
public:
    static constexpr std::size_t kKeys = 512;  // as many as SDL has scan codes

    // The keyboard was emptied; down[i] tells whether key i is held now.
    void emptied(const uint8_t* down, std::size_t count) {
        held_.reset();
        for (std::size_t i = 0; i < count && i < kKeys; ++i)
            if (down[i]) held_.set(i);
    }

    // A key went down; false when the event is to be dropped.
    bool keyDown(std::size_t key, bool repeat) {
        lastDropped_ = repeat && key < kKeys && held_.test(key);
        return !lastDropped_;
    }

    void keyUp(std::size_t key) {
        if (key < kKeys) held_.reset(key);
    }

    // Typed text comes after the key-down that brought it: it goes with that
    // key, so the text of a dropped repeat is dropped too.
    bool text() const { return !lastDropped_; }

private:
    std::bitset<kKeys> held_;
    bool lastDropped_ = false;
};
