#include "platform/sdl/held_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kEnter = 40, kA = 4, kB = 5;

struct Step {
    enum Kind { Emptied, Down, Repeat, Up, Text } kind;
    std::vector<std::size_t> keys;  // Emptied: the keys held; else the one key
    bool delivered = true;          // Down, Repeat, Text
};

void Play(const std::vector<Step>& steps) {
    HeldKeys held;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        switch (s.kind) {
            case Step::Emptied: {
                std::vector<uint8_t> state(HeldKeys::kKeys, 0);
                for (std::size_t k : s.keys) state[k] = 1;
                held.emptied(state.data(), state.size());
                break;
            }
            case Step::Down: EXPECT_EQ(held.keyDown(s.keys[0], false), s.delivered) << "step " << i; break;
            case Step::Repeat: EXPECT_EQ(held.keyDown(s.keys[0], true), s.delivered) << "step " << i; break;
            case Step::Up: held.keyUp(s.keys[0]); break;
            case Step::Text: EXPECT_EQ(held.text(), s.delivered) << "step " << i; break;
        }
    }
}

TEST(HeldKeys, AKeyHeldWhenTheKeyboardIsEmptiedRepeatsIntoNothingUntilReleased) {
    Play({
        {Step::Repeat, {kEnter}},         // before any emptying: repeats count
        {Step::Emptied, {kEnter, kA}},
        {Step::Repeat, {kEnter}, false},
        {Step::Repeat, {kA}, false},
        {Step::Text, {}, false},          // the letter the repeat would type
        {Step::Down, {kB}},               // another key pressed meanwhile counts
        {Step::Text, {}},
        {Step::Repeat, {kB}},
        {Step::Repeat, {kEnter}, false},  // the held one is still held
        {Step::Up, {kEnter}},
        {Step::Down, {kEnter}},           // pressed again: a fresh press
        {Step::Repeat, {kEnter}},         // and now held for what it answers
        {Step::Repeat, {kA}, false},
    });
}

TEST(HeldKeys, EachEmptyingLooksAtTheKeysHeldThen) {
    Play({
        {Step::Emptied, {kA}},
        {Step::Repeat, {kA}, false},
        {Step::Emptied, {}},              // released unseen (focus lost, say)
        {Step::Repeat, {kA}},
        {Step::Text, {}},
        {Step::Emptied, {kB}},
        {Step::Repeat, {HeldKeys::kKeys + 3}},  // a key beyond the table is never held
        {Step::Up, {HeldKeys::kKeys + 3}},
        {Step::Repeat, {kB}, false},
    });
}

}  // namespace
