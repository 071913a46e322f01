#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#ifdef VALMORADA_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "base/code_page.h"
#include "platform/local_time.h"
#include "platform/png_write.h"
#include "platform/sdl/frame_view.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/picture_area.h"
#include "platform/sdl/speaker_click.h"

namespace {

constexpr int kMinWidth = 320, kMinHeight = 240;

// How long the mouse pointer stays after the mouse was last used.
constexpr int64_t kPointerShownMs = 3000;
// How long after a tap a mouse click is taken to be that tap again.
constexpr int64_t kTapAsMouseMs = 400;

// The player's own size when it fits the desktop; else the largest whole
// multiple of 640 x 480 that leaves a twentieth of the desktop each way for
// the window's frame.
void StartSize(const WindowChoice& choice, int& w, int& h) {
    SDL_Rect usable{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 640, 480};
    if (choice.width >= kMinWidth && choice.height >= kMinHeight && choice.width <= usable.w &&
        choice.height <= usable.h) {
        w = choice.width;
        h = choice.height;
        return;
    }
    const int k = std::max(1, std::min((usable.w - usable.w / 20) / 640, (usable.h - usable.h / 20) / 480));
    w = 640 * k;
    h = 480 * k;
}

#ifdef VALMORADA_X11
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

int (*gXErrorBefore)(Display*, XErrorEvent*) = nullptr;

// SDL ends its own wait by sending the window a message over a second
// connection to the X server. When the window goes meanwhile (the program
// ending, the renderer making it anew) the server refuses the message, and
// the error, read when SDL closes that connection, ended the program with 1.
// Every other error goes where it went.
int ForgiveMessageToGoneWindow(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
    return gXErrorBefore ? gXErrorBefore(d, e) : 0;
}

// The one window a property of w names, or None.
Window WindowProperty(Display* d, Window w, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return named;
}
#endif

// Whether a window manager runs that makes a window fullscreen when asked,
// the desktop's own way. Without one (or under one older than the request)
// asking changes nothing on the screen, while SDL takes the window to have
// the display's size and draws for a size it does not have.
bool ManagerMakesFullscreen(SDL_Window* window) {
#ifdef VALMORADA_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* d = info.info.x11.display;
    // A manager that has gone leaves its window's number behind: asking
    // after a window that is no more must not end the program.
    XSync(d, False);
    auto* before = XSetErrorHandler(IgnoreXError);
    bool makes = false;
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const Window manager = WindowProperty(d, DefaultRootWindow(d), check);
    if (manager != None && WindowProperty(d, manager, check) == manager) {
        const Atom wanted = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTED", False), 0, 4096, False,
                               XA_ATOM, &type, &format, &count, &after, &data) == Success &&
            type == XA_ATOM && format == 32) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count && !makes; ++i) makes = atoms[i] == wanted;
        }
        if (data) XFree(data);
    }
    XSync(d, False);
    XSetErrorHandler(before);
    return makes;
#else
    return true;
#endif
}

// SDL falls back to a driver that draws nowhere without saying why (its
// error then is stale): the display it was to reach says most.
std::string NoDisplayReason(const char* driver) {
    std::string reason = "no display reached (";
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(name);
        reason += std::string(name) + (value && *value ? std::string("=") + value : " not set") + ", ";
    }
    return reason + "SDL's video driver " + (driver ? driver : "none") + ")";
}

void SetIcon(SDL_Window* window, int w, int h, const std::vector<uint8_t>& colours) {
    std::vector<Uint32> argb(colours.size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* c = kEgaPalette[colours[i] & 15];
        argb[i] = 0xFF000000u | (Uint32(c[0]) << 16) | (Uint32(c[1]) << 8) | c[2];
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

SdlPlatform::SdlPlatform()
    : start_(std::chrono::steady_clock::now()),
      frame_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0),
      speaker_(std::make_unique<SpeakerClick>()) {}

SdlPlatform::~SdlPlatform() {
    speaker_.reset();
    destroyWindow();
    SDL_Quit();
}

// --- The window --------------------------------------------------------------

bool SdlPlatform::ensureWindow() {
    if (window_) return true;
    if (triedWindow_) return false;
    triedWindow_ = true;

    // SDL turns SIGINT and SIGTERM into the quit event, which ends the
    // program at once. Closing the window is the game's to answer, as a key:
    // one click brings the close request alone, not a quit besides.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A board game waits for its players; the screen saver may come on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A tap is taken as the finger it is, not once more as the mouse SDL
    // would make of it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#ifdef VALMORADA_X11
    // Before SDL's video starts, so that SDL's own handler passes errors on
    // to it and puts it back when SDL ends.
    if (!gXErrorBefore) gXErrorBefore = XSetErrorHandler(ForgiveMessageToGoneWindow);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return noWindow(SDL_GetError());
    // Without a display SDL falls back to drivers that draw nowhere; a window
    // nobody can see or type into is no window: the terminal serves instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return noWindow(NoDisplayReason(driver));
    }

    int w, h;
    StartSize(choice_, w, h);
    window_ = SDL_CreateWindow("Valmorada", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return noWindow(reason);
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    if (!icon_.empty()) SetIcon(window_, iconW_, iconH_, icon_);
    SDL_GetWindowSize(window_, &openW_, &openH_);

    renderer_ = CreateFrameRenderer(window_);
    if (renderer_) view_ = std::make_unique<FrameView>(renderer_);
    if (!renderer_ || !view_->ready()) {
        const std::string reason = SDL_GetError();
        destroyWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return noWindow(reason);
    }

    // Only a press points; a release or a lifted finger need not wake the program.
    for (Uint32 type : {SDL_MOUSEBUTTONUP, SDL_FINGERUP, SDL_FINGERMOTION}) SDL_EventState(type, SDL_IGNORE);
    showPointer();
    SDL_StartTextInput();
    // A black window until the first frame arrives.
    haveFrame_ = true;
    frameChanged_ = true;
    needRender_ = true;
    if (choice_.fullscreen) setFullscreen(true);
    flush();
    return true;
}

// The game goes on on the terminal and says only that it has no graphics;
// why is SDL's to say, on standard error, once.
bool SdlPlatform::noWindow(const std::string& reason) {
    std::cerr << "valmorada: cannot open the window: " << (reason.empty() ? "no reason given" : reason)
              << std::endl;
    return false;
}

void SdlPlatform::destroyWindow() {
    view_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlPlatform::setIcon(int width, int height, std::vector<uint8_t> colours) {
    if (width <= 0 || height <= 0 || colours.size() != std::size_t(width) * height) return;
    iconW_ = width;
    iconH_ = height;
    icon_ = std::move(colours);
    if (window_) SetIcon(window_, iconW_, iconH_, icon_);
}

bool SdlPlatform::openGraphics() { return ensureWindow(); }

// The window stays: the text console may be shown in it again.
void SdlPlatform::closeGraphics() {}

// A frame equal to the one shown (a box put up and taken down again between
// two waits) is not drawn again.
void SdlPlatform::present(const uint8_t* pixels) {
    if (!window_ || std::equal(frame_.begin(), frame_.end(), pixels)) return;
    std::copy(pixels, pixels + frame_.size(), frame_.begin());
    haveFrame_ = true;
    frameChanged_ = true;
    needRender_ = true;
}

void SdlPlatform::flush() {
    if (!window_ || !needRender_) return;
    needRender_ = false;
    if (frameChanged_) {
        view_->upload(frame_.data());
        frameChanged_ = false;
    }
    view_->draw();
    ++frames_;
}

void SdlPlatform::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    bool done;
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        coversDisplay_ = !ManagerMakesFullscreen(window_);
        done = coversDisplay_ ? coverDisplay() : SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    } else {
        done = coversDisplay_ ? uncoverDisplay() : SDL_SetWindowFullscreen(window_, 0) == 0;
    }
    if (!done) return;
    fullscreen_ = on;
    needRender_ = true;
}

bool SdlPlatform::coverDisplay() {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return false;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
    return true;
}

bool SdlPlatform::uncoverDisplay() {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return true;
}

WindowChoice SdlPlatform::windowChoice() const {
    WindowChoice now = choice_;
    if (!window_) return now;
    now.fullscreen = fullscreen_;
    int w = windowed_.w, h = windowed_.h;
    if (!fullscreen_) SDL_GetWindowSize(window_, &w, &h);
    if (w != openW_ || h != openH_) {
        now.width = w;
        now.height = h;
    }
    return now;
}

void SdlPlatform::writeScreenshot() {
    if (!haveFrame_) return;
    // The first free number; a name in use, even by a link to nowhere, is
    // never written through or over.
    for (int n = 1; n <= 9999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "valmorada-%04d.png", n);
        const NewPicture done = WriteNewPalettePng(name, frame_.data(), kScreenWidth, kScreenHeight);
        if (done == NewPicture::Taken) continue;
        if (done == NewPicture::Failed) std::cerr << "Cannot write " << name << std::endl;
        return;
    }
}

// --- Events and keys -----------------------------------------------------------

void SdlPlatform::handleKeyDown(const SDL_Event& ev) {
    const SDL_Keysym& ks = ev.key.keysym;
    const bool repeat = ev.key.repeat != 0;
    const KeyDown down = TranslateKeyDown(ks.sym, ks.scancode, ks.mod);
    switch (down.kind) {
        case KeyDown::Key: keys_.push_back(down.key); break;
        case KeyDown::Fullscreen:
            if (!repeat) setFullscreen(!fullscreen_);
            break;
        case KeyDown::Screenshot:
            if (!repeat) writeScreenshot();
            break;
        case KeyDown::Nothing: break;
    }
}

void SdlPlatform::handleText(const char* utf8) {
    for (uint8_t code : TranslateText(utf8, SDL_GetModState())) keys_.push_back(KeyEvent{code, 0, false});
}

void SdlPlatform::point(KeyEvent::Pointer kind, double wx, double wy, int wheel) {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return;
    int x = 0, y = 0;
    if (!WindowToPage(wx, wy, winW, winH, outW, outH, x, y)) return;
    KeyEvent ev;
    ev.pointer = kind;
    ev.x = static_cast<int16_t>(x);
    ev.y = static_cast<int16_t>(y);
    ev.wheel = static_cast<int16_t>(wheel);
    keys_.push_back(ev);
}

void SdlPlatform::showPointer() {
    if (!pointerShown_) SDL_ShowCursor(SDL_ENABLE);
    pointerShown_ = true;
    pointerHideMs_ = nowMs() + kPointerShownMs;
}

void SdlPlatform::hidePointer() {
    if (pointerShown_) SDL_ShowCursor(SDL_DISABLE);
    pointerShown_ = false;
    pointerHideMs_ = -1;
}

void SdlPlatform::handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT: throw ProgramExit{0};
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_CLOSE: {
                    KeyEvent close;
                    close.close = true;
                    keys_.push_back(close);
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: needRender_ = true; break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET: needRender_ = true; break;
        case SDL_RENDER_DEVICE_RESET:
            view_->remake();
            frameChanged_ = true;
            needRender_ = true;
            break;
        case SDL_KEYDOWN:
            hidePointer();
            if (held_.keyDown(ev.key.keysym.scancode, ev.key.repeat != 0)) handleKeyDown(ev);
            break;
        // The mouse's position is the middle of the unit it is in.
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID) showPointer();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A tap the desktop itself also turns into a mouse click is one tap.
            if (ev.button.which == SDL_TOUCH_MOUSEID || (lastTapMs_ >= 0 && nowMs() - lastTapMs_ < kTapAsMouseMs))
                break;
            showPointer();
            if (ev.button.button == SDL_BUTTON_LEFT)
                point(KeyEvent::Pointer::Click, ev.button.x + 0.5, ev.button.y + 0.5);
            else if (ev.button.button == SDL_BUTTON_RIGHT)
                point(KeyEvent::Pointer::RightClick, ev.button.x + 0.5, ev.button.y + 0.5);
            break;
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID || ev.wheel.y == 0) break;
            showPointer();
            // SDL counts away from the player; the game counts towards.
            // At most 100 notches at a time, as the page and a key script (a
            // recording) say them.
            const int notches =
                std::clamp(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? ev.wheel.y : -ev.wheel.y, -100, 100);
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            point(KeyEvent::Pointer::Wheel, mx + 0.5, my + 0.5, notches);
            break;
        }
        case SDL_FINGERDOWN: {
            // A finger's place is a fraction of the window.
            int winW = 0, winH = 0;
            SDL_GetWindowSize(window_, &winW, &winH);
            point(KeyEvent::Pointer::Click, ev.tfinger.x * winW, ev.tfinger.y * winH);
            lastTapMs_ = nowMs();
            break;
        }
        case SDL_KEYUP: held_.keyUp(ev.key.keysym.scancode); break;
        case SDL_TEXTINPUT:
            if (held_.text()) handleText(ev.text.text);
            break;
        default: break;
    }
}

bool SdlPlatform::takeKey(KeyEvent& out) {
    if (keys_.empty()) return false;
    out = keys_.front();
    keys_.pop_front();
    return true;
}

void SdlPlatform::takeEvents() {
    SDL_Event ev;
    while (keys_.empty() && SDL_PollEvent(&ev)) handle(ev);
}

void SdlPlatform::keysEmptied() {
    if (!window_) return;
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    held_.emptied(down, static_cast<std::size_t>(std::max(count, 0)));
}

int64_t SdlPlatform::audioWakeMs() { return speaker_->msUntilTick(nowMs()); }

// Never draws: a key test does not wait, and the frame is shown when a wait
// would block.
bool SdlPlatform::pollKey(KeyEvent& out) {
    if (!window_) return false;
    speaker_->tick(nowMs());
    takeEvents();
    return takeKey(out);
}

bool SdlPlatform::waitKey(int64_t deadlineMs, KeyEvent& out) {
    if (!window_) {
        // No window, no keys: a timed wait simply passes; an endless one
        // could never end, so the program does.
        if (deadlineMs < 0) throw ProgramExit{0};
        for (;;) {
            speaker_->tick(nowMs());
            const int64_t left = deadlineMs - nowMs();
            if (left <= 0) return false;
            const int64_t wake = speaker_->msUntilTick(nowMs());
            SDL_Delay(static_cast<Uint32>(wake >= 0 ? std::min(left, wake + 1) : left));
        }
    }
    for (;;) {
        speaker_->tick(nowMs());
        if (takeKey(out)) return true;
        // Keys already there are handed back first: a burst of them is read
        // at the game's speed, not a vsync each.
        takeEvents();
        if (!keys_.empty()) continue;
        flush();

        const int64_t now = nowMs();
        if (pointerHideMs_ >= 0 && now >= pointerHideMs_) hidePointer();
        if (deadlineMs >= 0 && now >= deadlineMs) return false;
        int64_t timeout = deadlineMs < 0 ? -1 : deadlineMs - now;
        const int64_t wake = audioWakeMs();
        if (wake >= 0) timeout = timeout < 0 ? wake + 1 : std::min(timeout, wake + 1);
        if (pointerHideMs_ >= 0) timeout = timeout < 0 ? pointerHideMs_ - now : std::min(timeout, pointerHideMs_ - now);
        timeout = std::min<int64_t>(timeout, 1 << 30);
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, static_cast<int>(timeout))) handle(ev);
    }
}

// --- Time, sound ---------------------------------------------------------------

int64_t SdlPlatform::nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

TimeOfDay SdlPlatform::timeOfDay() { return LocalTimeOfDay(); }

void SdlPlatform::sound(int hz) { speaker_->on(hz, nowMs()); }
void SdlPlatform::noSound() { speaker_->off(nowMs()); }

uint64_t SdlPlatform::randomSeed() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(mono) << 17);
}

// --- Text console ----------------------------------------------------------------

bool SdlPlatform::consoleInWindow() { return ensureWindow(); }

// The terminal reads UTF-8; the game's text is in the font's characters.
void SdlPlatform::consoleLine(const std::string& text) { std::cout << Utf8FromCodePage(text) << std::endl; }

std::string SdlPlatform::consoleReadLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return "";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}
