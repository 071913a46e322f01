// The real window: SDL2 video, keyboard and audio behind the Platform
// interface. The window opens on first use (the text console or graphics);
// without a display the program falls back to the terminal's lines. A frame
// handed to present() is drawn at the next wait or keyboard test, so a burst
// of console lines costs one redraw, not one vsync each.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

class SpeakerClick;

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
    int64_t nowMs() override;
    TimeOfDay timeOfDay() override;
    void sound(int hz) override;
    void noSound() override;
    uint64_t randomSeed() override;
    bool consoleInWindow() override;
    void consoleLine(const std::string& text) override;
    std::string consoleReadLine() override;

private:
    bool ensureWindow();
    void destroyWindow();
    bool createTextures();
    void destroyTextures();
    // Shows a frame handed to present() since the last wait, or redraws the
    // last one after an expose or resize.
    void flush();
    void render();
    void handle(const SDL_Event& ev);
    void handleKeyDown(const SDL_Event& ev);
    void handleText(const char* utf8);
    void toggleFullscreen();
    void writeScreenshot();
    bool takeKey(KeyEvent& out);
    // Milliseconds the next blocking wait may last before the audio needs
    // looking after (an idle device is closed so that nothing runs at rest).
    int64_t audioWakeMs();

    std::chrono::steady_clock::time_point start_;
    bool triedWindow_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frameTex_ = nullptr;    // 640 x 350, nearest
    SDL_Texture* sharpTex_ = nullptr;    // whole-factor upscale, scaled linearly
    int sharpX_ = 0, sharpY_ = 0;        // factors of sharpTex_
    bool targetsOk_ = false;
    bool fullscreen_ = false;

    std::vector<uint8_t> frame_;         // last frame, colour numbers
    bool haveFrame_ = false;
    bool frameChanged_ = false;          // frame_ not yet uploaded
    bool needRender_ = false;            // window needs drawing again

    std::deque<KeyEvent> keys_;
    std::unique_ptr<SpeakerClick> speaker_;
};
