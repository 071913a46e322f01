// The real window: SDL2 video, keyboard and audio behind the Platform
// interface. The window opens on first use (the text console or graphics);
// without a display the program falls back to the terminal's lines. A frame
// handed to present() is drawn only when a wait is about to block with no key
// to hand back, so a burst of console lines or of typed keys costs one
// redraw, not one vsync each.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/held_keys.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

class FrameView;
class SpeakerClick;

// The window's size and whether it is fullscreen, as the player chooses them.
// A size of 0 x 0 leaves it to the window.
struct WindowChoice {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const WindowChoice&) const = default;
};

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool openGraphics() override;
    void closeGraphics() override;
    void present(const uint8_t* pixels) override;
    bool pollKey(KeyEvent& out) override;
    bool waitKey(int64_t deadlineMs, KeyEvent& out) override;
    void keysEmptied() override;
    int64_t nowMs() override;
    TimeOfDay timeOfDay() override;
    void sound(int hz) override;
    void noSound() override;
    uint64_t randomSeed() override;
    bool consoleInWindow() override;
    void consoleLine(const std::string& text) override;
    std::string consoleReadLine() override;

    // Before the window opens: the size to open at (when it fits the desktop)
    // and whether to start fullscreen.
    void setWindowChoice(const WindowChoice& choice) { choice_ = choice; }
    // The window's icon as colour numbers 0..15, row by row; the window has
    // none until it is given one.
    void setIcon(int width, int height, std::vector<uint8_t> colours);
    // The choice as the player leaves it: the size only once the window has
    // been given another than it opened at, the size it has out of fullscreen.
    WindowChoice windowChoice() const;
    // Whether the mouse pointer is shown now.
    bool pointerShown() const { return pointerShown_; }
    // Frames drawn in the window so far.
    long framesShown() const { return frames_; }

private:
    bool ensureWindow();
    // Says why the window could not be opened; answers false.
    bool noWindow(const std::string& reason);
    void destroyWindow();
    // Shows a frame handed to present() since the last wait, or redraws the
    // last one after an expose or resize.
    void flush();
    void handle(const SDL_Event& ev);
    void handleKeyDown(const SDL_Event& ev);
    void handleText(const char* utf8);
    // A pointer event at a point of the window (its own units); nothing when
    // the point is outside the picture.
    void point(KeyEvent::Pointer kind, double wx, double wy, int wheel = 0);
    // The mouse pointer shows while the mouse is used and hides a while after,
    // or at once when a key is pressed.
    void showPointer();
    void hidePointer();
    void setFullscreen(bool on);
    // Fullscreen for a desktop with no window manager that makes it (none at
    // all, or one that predates the request): a frameless window over the
    // whole display.
    bool coverDisplay();
    bool uncoverDisplay();
    void writeScreenshot();
    bool takeKey(KeyEvent& out);
    // Handles the events already there until one of them brings a key.
    void takeEvents();
    // Milliseconds the next blocking wait may last before the audio needs
    // looking after (an idle device is closed so that nothing runs at rest).
    int64_t audioWakeMs();

    std::chrono::steady_clock::time_point start_;
    bool triedWindow_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameView> view_;
    bool fullscreen_ = false;
    bool coversDisplay_ = false;         // fullscreen made by coverDisplay()
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Place windowed_;                     // the window's place out of fullscreen
    int openW_ = 0, openH_ = 0;          // the size it opened at
    WindowChoice choice_;
    long frames_ = 0;
    std::vector<uint8_t> icon_;
    int iconW_ = 0, iconH_ = 0;

    std::vector<uint8_t> frame_;         // last frame, colour numbers
    bool haveFrame_ = false;
    bool frameChanged_ = false;          // frame_ not yet uploaded
    bool needRender_ = false;            // window needs drawing again

    bool pointerShown_ = true;
    int64_t pointerHideMs_ = -1;         // when to hide it; -1: hidden
    int64_t lastTapMs_ = -1;             // the last finger down

    std::deque<KeyEvent> keys_;
    HeldKeys held_;
    std::unique_ptr<SpeakerClick> speaker_;
};
