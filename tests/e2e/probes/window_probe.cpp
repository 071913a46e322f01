// The window backend on its own, for window_close.sh: opens the window and
// prints each event its waits hand back, one a line ("close", or "key" and
// the two codes), until the program is ended ("exit" and the code).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/sdl/sdl_platform.h"

int main() {
    SdlPlatform platform;
    if (!platform.openGraphics()) {
        std::puts("no window");
        return 1;
    }
    const std::vector<uint8_t> blue(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 1);
    platform.present(blue.data());
    try {
        for (;;) {
            KeyEvent ev;
            if (!platform.waitKey(-1, ev)) continue;
            if (ev.close)
                std::puts("close");
            else
                std::printf("key %d %d\n", ev.first, ev.second);
            std::fflush(stdout);
        }
    } catch (const ProgramExit& e) {
        std::printf("exit %d\n", e.code);
        return e.code;
    }
}
