// Speaking what the game says: a speech service (the desktop's, or a fake in
// the tests), and a backend over the backend that hands the service the words
// the screen layer says, while everything else goes to the machine as before.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

class SpeechService {
public:
    virtual ~SpeechService() = default;
    // Words in UTF-8, queued after what is being said.
    virtual void speak(const std::string& words) = 0;
};

// The desktop's speech service (speech-dispatcher), its client library
// loaded now; null when the library or the service is not there, and the
// game is then silent.
std::unique_ptr<SpeechService> OpenDesktopSpeech();

class SpeakingPlatform : public Platform {
public:
    SpeakingPlatform(Platform& machine, SpeechService& speech) : machine_(machine), speech_(speech) {}

    bool openGraphics() override { return machine_.openGraphics(); }
    void closeGraphics() override { machine_.closeGraphics(); }
    void present(const uint8_t* pixels) override { machine_.present(pixels); }
    bool showsFrames() override { return machine_.showsFrames(); }
    bool pollKey(KeyEvent& out) override { return machine_.pollKey(out); }
    bool waitKey(int64_t deadlineMs, KeyEvent& out) override { return machine_.waitKey(deadlineMs, out); }
    void keysEmptied() override { machine_.keysEmptied(); }
    void textEntryOpened(int left, int top, int right, int bottom, bool digitsOnly) override {
        machine_.textEntryOpened(left, top, right, bottom, digitsOnly);
    }
    void textEntryClosed() override { machine_.textEntryClosed(); }
    void setDecider(int seat) override { machine_.setDecider(seat); }
    bool wantsWords() override { return true; }
    void showDialog(const DialogView& view) override { machine_.showDialog(view); }
    // The game's words are its font's characters: the service takes UTF-8.
    void say(const std::string& words) override;
    int64_t nowMs() override { return machine_.nowMs(); }
    TimeOfDay timeOfDay() override { return machine_.timeOfDay(); }
    void sound(int hz) override { machine_.sound(hz); }
    void noSound() override { machine_.noSound(); }
    uint64_t randomSeed() override { return machine_.randomSeed(); }
    bool consoleInWindow() override { return machine_.consoleInWindow(); }
    void consoleLine(const std::string& text) override { machine_.consoleLine(text); }
    std::string consoleReadLine() override { return machine_.consoleReadLine(); }

private:
    Platform& machine_;
    SpeechService& speech_;
};
