// The window backend on its own, for window_close.sh and window_mouse.sh:
// opens the window and prints each event its waits hand back, one a line
// ("close", "key" and the two codes, "click X Y", "rclick X Y", "wheel N"),
// until the program is ended ("exit" and the code). With
// VALMORADA_PROBE_POINTER set it also prints "pointer shown" and "pointer
// hidden" as the mouse pointer comes and goes. With VALMORADA_PROBE_GONE_WINDOW
// set it first sends a message to a window that is gone, as SDL's wakeup of
// its own wait may find the window it is sent to, and prints "sent to a gone
// window" once the X server's error for it has been read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_platform.h"

#ifdef VALMORADA_X11
#include <X11/Xlib.h>

namespace {

void SendToGoneWindow() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(d, w);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.format = 32;
    XSendEvent(d, w, False, NoEventMask, &ev);
    XCloseDisplay(d);  // which reads the error
    std::puts("sent to a gone window");
    std::fflush(stdout);
}

}  // namespace
#endif

int main() {
    SdlPlatform platform;
    if (!platform.openGraphics()) {
        std::puts("no window");
        return 1;
    }
#ifdef VALMORADA_X11
    if (std::getenv("VALMORADA_PROBE_GONE_WINDOW")) SendToGoneWindow();
#endif
    const bool watchPointer = std::getenv("VALMORADA_PROBE_POINTER") != nullptr;
    bool shown = false;
    const std::vector<uint8_t> blue(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 1);
    platform.present(blue.data());
    try {
        for (;;) {
            KeyEvent ev;
            const bool got = platform.waitKey(watchPointer ? platform.nowMs() + 100 : -1, ev);
            if (watchPointer && platform.pointerShown() != shown) {
                shown = platform.pointerShown();
                std::puts(shown ? "pointer shown" : "pointer hidden");
            }
            if (!got) {
                std::fflush(stdout);
                continue;
            }
            if (ev.close)
                std::puts("close");
            else if (ev.pointer == KeyEvent::Pointer::Click)
                std::printf("click %d %d\n", ev.x, ev.y);
            else if (ev.pointer == KeyEvent::Pointer::RightClick)
                std::printf("rclick %d %d\n", ev.x, ev.y);
            else if (ev.pointer == KeyEvent::Pointer::Wheel)
                std::printf("wheel %d\n", ev.wheel);
            else
                std::printf("key %d %d\n", ev.first, ev.second);
            std::fflush(stdout);
        }
    } catch (const ProgramExit& e) {
        std::printf("exit %d\n", e.code);
        return e.code;
    }
}
