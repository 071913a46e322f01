// The game in its window.
#include "app/run.h"
#include "platform/sdl/sdl_platform.h"

int main() {
    SdlPlatform platform;
    return RunProgram(platform);
}
