// The scripted backend: keys from a script, a virtual clock on which every wait
// passes at once, the transcript, forced dice and cards, a turn limit.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

constexpr int kExitKeysExhausted = 90;
constexpr int kExitTurnLimit = 91;
constexpr int kExitUsage = 64;

struct ScriptKey {
    KeyEvent key;
    long sleepMs = -1;   // -1: untimed (delivered only when the program blocks);
                         // else due this long after the key before it
};

// Parses a key script (syntax at the top of key_script.cpp). Throws
// std::runtime_error with a one-line message naming the line on a token it does
// not know.
std::vector<ScriptKey> ParseKeyScript(const std::string& text);

struct HeadlessOptions {
    uint64_t seed = 1;
    std::string keys;                       // script text
    std::vector<std::pair<int, int>> dice;  // forced throws
    std::vector<int> cards;                 // forced card numbers
    long maxTurns = -1;                     // -1: no limit
    // Receives every transcript line (without line end); may be empty.
    std::function<void(const std::string&)> transcript;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(HeadlessOptions options);

    bool openGraphics() override;
    void closeGraphics() override;
    void present(const uint8_t* pixels) override;
    bool showsFrames() override { return false; }
    bool pollKey(KeyEvent& out) override;
    bool waitKey(int64_t deadlineMs, KeyEvent& out) override;
    int64_t nowMs() override;
    TimeOfDay timeOfDay() override;
    void sound(int hz) override;
    void noSound() override;
    uint64_t randomSeed() override;
    bool consoleInWindow() override;
    void consoleLine(const std::string& text) override;
    std::string consoleReadLine() override;
    void transcript(const std::string& line) override;
    bool forcedDice(int& die1, int& die2) override;
    bool forcedCard(int& card) override;
    void turnStarting() override;

    // Keys still in the script, not yet delivered.
    std::size_t keysLeft() const { return keys_.size(); }
    // Appends keys, forced throws and forced cards (tests).
    void addKeys(const std::string& script);
    void addDice(const std::vector<std::pair<int, int>>& throws);
    void addCards(const std::vector<int>& cards);
    // Sets the virtual time of day at virtual time 0 (tests of midnight).
    void setStartTime(int hour, int minute, int second);

private:
    // Takes the next script key if it is held back and already due.
    bool deliverDue(KeyEvent& out);
    int64_t dueTime(const ScriptKey& k) const;
    HeadlessOptions options_;
    std::deque<ScriptKey> keys_;
    std::deque<std::pair<int, int>> dice_;
    std::deque<int> cards_;
    int64_t now_ = 0;
    int64_t lastDelivered_ = 0;
    long turns_ = 0;
    long startSecondOfDay_ = 12 * 3600;
    bool graphics_ = false;
};
