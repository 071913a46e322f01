// The scripted backend: keys from a script, a virtual clock on which every wait
// passes at once, terminal lines written as transcript lines.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "platform/platform.h"
#include "platform/virtual_time.h"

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
    std::string keys;  // script text
    // Receives the terminal lines as "console" lines and "keys-exhausted"
    // when the script runs dry at a wait (without line end); may be empty.
    std::function<void(const std::string&)> transcript;
    // Writes the open dialog in words ("panel" lines) and what is said
    // ("say" lines) into the transcript, as the page shows and says them.
    bool words = false;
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
    bool wantsWords() override { return options_.words; }
    void showDialog(const DialogView& view) override;
    void say(const std::string& words) override;

    // Keys still in the script, not yet delivered.
    std::size_t keysLeft() const { return keys_.size(); }
    // Appends keys (tests).
    void addKeys(const std::string& script);
    // Sets the virtual time of day at virtual time 0 (tests of midnight).
    void setStartTime(int hour, int minute, int second);

private:
    // Takes the next script key if it is held back and already due.
    bool deliverDue(KeyEvent& out);
    int64_t dueTime(const ScriptKey& k) const;
    void write(const std::string& line);
    HeadlessOptions options_;
    std::deque<ScriptKey> keys_;
    int64_t now_ = 0;
    int64_t lastDelivered_ = 0;
    long startSecondOfDay_ = kVirtualStartSecondOfDay;
    bool graphics_ = false;
};
