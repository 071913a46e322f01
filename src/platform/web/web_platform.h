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

// Puts the files kept in the browser's storage into dir (the saved game);
// storage that cannot be had leaves dir as it is.
void RestoreKeptFiles(const std::string& dir);
// Keeps a file's text in the browser's storage under its name; true once the
// write has reached it. Installed as the saved game's keeper.
bool KeepInBrowser(const std::string& path, const std::string& text);
