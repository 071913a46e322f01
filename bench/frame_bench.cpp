// What the window spends on a frame: the page's colour numbers uploaded,
// drawn into a 1280 x 960 window and presented, as the window does it. On
// SDL's software renderer (the window's choice where OpenGL is computed by the
// processor) and on the accelerated renderer with its two passes (the window's
// choice on a GPU; under Xvfb that is Mesa's llvmpipe, what the window used
// before it chose). The CPU time is the whole process's: the OpenGL driver
// draws on threads of its own. Under Xvfb (DISPLAY set) frames reach a real X
// server; without a display SDL's offscreen driver keeps them.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/frame_view.h"

namespace {

constexpr int kWindowW = 1280, kWindowH = 960;

// Two pages that differ everywhere, so that every frame is a new one.
std::vector<uint8_t> Page(int shift) {
    std::vector<uint8_t> page(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) page[y * kScreenWidth + x] = (x / 8 + y / 8 + shift) % 16;
    return page;
}

void Frames(benchmark::State& state, SDL_Renderer* (*make)(SDL_Window*)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Valmorada frames", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          kWindowW, kWindowH, 0);
    SDL_Renderer* renderer = window ? make(window) : nullptr;
    if (!renderer) {
        state.SkipWithError((std::string("no such renderer: ") + SDL_GetError()).c_str());
    } else {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + ", " + info.name +
                       (SoftwareOpenGl(renderer) ? " (computed by the processor)" : ""));
        const std::vector<uint8_t> pages[2] = {Page(0), Page(1)};
        {
            FrameView view(renderer);
            int n = 0;
            for (auto _ : state) {
                view.upload(pages[n++ & 1].data());
                view.draw();
                SDL_PumpEvents();
            }
        }
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Renderer* Accelerated(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1,
                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
}

void BM_FrameSoftwareRenderer(benchmark::State& s) { Frames(s, CreateSoftwareRenderer); }
void BM_FrameAcceleratedTwoPasses(benchmark::State& s) { Frames(s, Accelerated); }

}  // namespace

BENCHMARK(BM_FrameSoftwareRenderer)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAcceleratedTwoPasses)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
