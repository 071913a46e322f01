// Recording real play as a key script: the seed and every key, click, wheel
// turn and close the player gives, with the waits it needs, so that
// valmorada-headless --seed N --keys FILE plays the same game again.
//
// The runner's clock moves only when the game waits, and a key held back by
// sleep: reaches the first key test or wait at which it is due. So while it
// records, the game runs on such a clock too: RecordingPlatform stands
// between the game and the machine, keeps that clock (it moves by the real
// time a wait lasted, never by drawing time), hands the game each key at a
// moment the runner would hand it the same key, and writes the key so: a key
// taken at a blocking wait plainly, one that ended a timed wait (a computer's
// pause, a delay) after sleep: of the clock's time since the key before.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/platform.h"

// Where a recording goes as it is made: text added at its end, flushed, so
// that a crash or a kill leaves a script that plays up to there.
class RecordingOutput {
public:
    virtual ~RecordingOutput() = default;
    virtual void add(const std::string& text) = 0;
    // Takes back the last count characters added (a typed text grows a
    // character at a time); false when this output cannot, taking nothing.
    virtual bool takeBack(std::size_t count) = 0;
};

// A recording into a file, opened (and emptied) at once. A write that fails
// is told once on standard error and the rest is not written; play goes on.
class RecordingFile : public RecordingOutput {
public:
    explicit RecordingFile(const std::string& path);
    ~RecordingFile() override;
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    // False when the file could not be opened; why() says why.
    bool isOpen() const { return file_ != nullptr; }
    const std::string& why() const { return why_; }

    void add(const std::string& text) override;
    bool takeBack(std::size_t count) override;

private:
    void failed();
    std::string path_;
    std::FILE* file_ = nullptr;
    std::string why_;
};

// Writes keys as key-script tokens, a line at most about 78 characters wide,
// each sleep: at the start of a line; typed characters in a row as one
// "text" when the output can take back its closing quote.
class KeyScriptWriter {
public:
    explicit KeyScriptWriter(RecordingOutput& out) : out_(out) {}
    // A line "# text" of its own.
    void comment(const std::string& text);
    // A key as the game took it: sleepMs < 0 at a blocking wait, else held
    // back that long after the key before it.
    void key(const KeyEvent& key, int64_t sleepMs);

private:
    void token(const std::string& text, bool lineOfItsOwn);
    RecordingOutput& out_;
    int column_ = 0;
    bool textOpen_ = false;  // the last token is a typed text, its closing quote last
};

// The token a key is written as ("ENTER", "click:3,4", "code:200", ...); a
// typed character, which the writer puts in quotes, as "\"a\"".
std::string KeyToken(const KeyEvent& key);

class RecordingPlatform : public Platform {
public:
    // Takes the seed from machine now, once: the window's changes at every
    // call. Keys go to out through a KeyScriptWriter.
    RecordingPlatform(Platform& machine, RecordingOutput& out);

    // For the header: the comment lines at the top of the script.
    void comment(const std::string& text) { writer_.comment(text); }

    bool openGraphics() override { return machine_.openGraphics(); }
    void closeGraphics() override { machine_.closeGraphics(); }
    void present(const uint8_t* pixels) override { machine_.present(pixels); }
    bool showsFrames() override { return machine_.showsFrames(); }
    bool pollKey(KeyEvent& out) override;
    bool waitKey(int64_t deadlineMs, KeyEvent& out) override;
    void keysEmptied() override { machine_.keysEmptied(); }
    void textEntryOpened(int left, int top, int right, int bottom, bool digitsOnly) override {
        machine_.textEntryOpened(left, top, right, bottom, digitsOnly);
    }
    void textEntryClosed() override { machine_.textEntryClosed(); }
    void setDecider(int seat) override { machine_.setDecider(seat); }
    bool wantsWords() override { return machine_.wantsWords(); }
    void showDialog(const DialogView& view) override { machine_.showDialog(view); }
    void say(const std::string& words) override { machine_.say(words); }
    // The recording's clock, not the machine's.
    int64_t nowMs() override { return now_; }
    TimeOfDay timeOfDay() override;
    void sound(int hz) override { machine_.sound(hz); }
    void noSound() override { machine_.noSound(); }
    uint64_t randomSeed() override { return seed_; }
    bool consoleInWindow() override { return machine_.consoleInWindow(); }
    void consoleLine(const std::string& text) override { machine_.consoleLine(text); }
    // A line typed on the terminal: its characters and Enter.
    std::string consoleReadLine() override;

private:
    // Takes a key the machine already has, when none is waiting here.
    void takeWaiting();
    // Hands the game the first key waiting, at the clock's time now.
    void deliver(KeyEvent& out, bool timed);

    Platform& machine_;
    KeyScriptWriter writer_;
    uint64_t seed_;
    int64_t now_ = 0;            // the clock the game reads, as the runner's would run
    int64_t lastDelivered_ = 0;  // when the last key was handed over
    // Whether a key test or wait has come back without a key since the last
    // key was handed over: the runner would then have handed a key due now
    // to that one, so the next key can come no sooner than a millisecond on.
    bool passedSince_ = false;
    std::deque<KeyEvent> waiting_;  // taken from the machine, not yet handed over
};
