// The web page: a 640 x 350 canvas, the browser's keyboard, pointer events
// on the canvas and the on-screen keys under it, waits that hand
// the thread back to the browser (Asyncify) until a key or the deadline, Web
// Audio for the speaker, and IndexedDB for the files that must outlive the
// page. Its browser side is web_library.js, key_translation.js and pointer.js.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_recorder.h"
#include "platform/platform.h"

class WebPlatform : public Platform {
public:
    // A seed fixes the random generator as valmorada-headless --seed does;
    // without one the clock seeds it, as in the window. The page is told the
    // seed in use and whether it was the one asked for.
    explicit WebPlatform(std::optional<uint64_t> seed);

    bool openGraphics() override { return true; }
    void closeGraphics() override {}
    void present(const uint8_t* pixels) override;
    bool pollKey(KeyEvent& out) override;
    bool waitKey(int64_t deadlineMs, KeyEvent& out) override;
    void keysEmptied() override;
    // A tap on the entry box brings up the device's keyboard (a hidden text
    // field; its number pad for an amount); what is typed there arrives as keys.
    void textEntryOpened(int left, int top, int right, int bottom, bool digitsOnly) override;
    void textEntryClosed() override;
    // The panel beside the picture shows the dialog in words, its buttons
    // giving the keys; what is said goes to its live region.
    bool wantsWords() override { return true; }
    void showDialog(const DialogView& view) override;
    void say(const std::string& words) override;
    int64_t nowMs() override;
    TimeOfDay timeOfDay() override;
    void sound(int hz) override;
    void noSound() override;
    uint64_t randomSeed() override;
    // The text console is drawn on the canvas, as in the window.
    bool consoleInWindow() override { return true; }
    void consoleLine(const std::string& text) override;
    std::string consoleReadLine() override { return ""; }

    // The program has ended with this code: the page keeps its last screen
    // and offers to play again.
    void ended(int code);

private:
    // Shows the last frame handed to present() if the canvas lacks it.
    void flush();
    bool takeKey(KeyEvent& out);

    uint64_t seed_;
    double start_;
    std::vector<uint32_t> rgba_;  // the frame, as the canvas takes it
    bool frameChanged_ = false;
};

// The recording of the game the page keeps for its Save recording, in the
// page's memory: lost with the page, as the game under way is not.
class PageRecording : public RecordingOutput {
public:
    void add(const std::string& text) override;
    bool takeBack(std::size_t count) override;
};

// The files that must outlive the page, kept in the browser's storage under
// their names; every answer the program waits for from it comes within a few
// seconds, or counts as a failure.

// Puts the files named, as the browser's storage keeps them, into dir; one
// it holds no bytes for is missing there. False when the storage cannot be
// read: dir stays as it is.
bool RestoreKeptFiles(const std::string& dir, const std::vector<std::string>& names);
// The file at path made what the storage keeps under its name now (missing
// when it keeps nothing); as it is when the storage cannot be read.
void ReadFromBrowser(const std::string& path);
// Keeps a file's text in the browser's storage under its name; true once the
// write has reached it.
bool KeepInBrowser(const std::string& path, const std::string& text);
enum class KeepOutcome { Kept, Refused, ChangedElsewhere };
// As KeepInBrowser, but only while the storage holds what this page last
// read or wrote there: another tab of the page may have written it since,
// and then nothing is written.
KeepOutcome KeepInBrowserIfUnchanged(const std::string& path, const std::string& text);
// The player chose to replace what KeepInBrowserIfUnchanged found: the next
// one writes over it.
void ReplaceWhatWasFound(const std::string& path);
// Without waiting for the storage, for what is kept often and may be lost
// once: the game under way.
void KeepInBrowserSoon(const std::string& path, const std::string& text);
void ForgetInBrowser(const std::string& path);

// The page around the screen: a question to the player outside the game's
// screen (the index of the answer chosen, -1 for none), a line said under
// the screen (texts in the font's characters, as the game's), and whether
// leaving the page asks first.
int AskOnPage(const std::string& question, const std::vector<std::string>& answers);
void NoteOnPage(const std::string& text);
void WarnOnLeaving(bool on);
// Other tabs of the page: a lock this tab holds while on unless another one
// holds it (the browser lets it go when the tab closes), and whether
// another tab holds it now.
void HoldOnPage(const std::string& name, bool on);
bool HeldByAnotherTab(const std::string& name);
