// The drawing operations the game leans on, each beside a memcpy of the same
// number of bytes so that the cost per byte can be read off as a ratio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/backend.h"
#include "screen/graph.h"

namespace {

// The graphics layer open on the headless backend, page 0 patterned.
struct Screen {
    // The platform is set before InitGraph so that the graphics calls have a backend to work on.
    // Pixel (3, 5) gets (21 + 65) % 16 = 6; as 7 is odd, any 16 neighbours in a row show all 16
    // colours.
    Screen() : platform(HeadlessOptions{}) {
        SetPlatform(&platform);
        InitGraph(EGA, EGAHi, "");
        SetActivePage(0);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) PutPixel(x, y, (x * 7 + y * 13) % 16);
    }
    // Runs before the platform member is destroyed, so the global pointer never outlives it. That
    // pointer is shared: keep one Screen alive at a time.
    ~Screen() { SetPlatform(nullptr); }
    HeadlessPlatform platform;
};

// In pixels. The graph calls take inclusive corners, hence the w - 1 and h - 1 below.
struct Size { int w, h; };
constexpr Size kCard{208, 265};
constexpr Size kSprite{46, 22};

void Memcpy(benchmark::State& state, std::size_t bytes) {
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        // The two calls after it make the compiler treat the copy as read; without them it could
        // drop the work.
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// At x = 65 the block's bytes straddle the page's (the usual case for a
// token); at x = 64 they line up.
void Put(benchmark::State& state, Size s, int mode, int x = 65) {
    Screen screen;
    std::vector<uint8_t> block(ImageSize(0, 0, s.w - 1, s.h - 1));
    // The buffer must be sized for these same dimensions. Taken once, outside the timed loop.
    GetImage(3, 5, 3 + s.w - 1, 5 + s.h - 1, block);
    for (auto _ : state) {
        // Every put lands on the same spot, so OR and AND settle after the first: 5 | 6 = 7, then
        // 7 | 6 = 7.
        PutImage(x, 50, block, mode);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * block.size());
}

void Get(benchmark::State& state, Size s) {
    Screen screen;
    std::vector<uint8_t> block(ImageSize(0, 0, s.w - 1, s.h - 1));
    for (auto _ : state) {
        GetImage(65, 50, 65 + s.w - 1, 50 + s.h - 1, block);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * block.size());
}

// The same size Put and Get count, so their bytes per second compare directly with the memcpy's.
std::size_t BlockBytes(Size s) { return ImageSize(0, 0, s.w - 1, s.h - 1); }

void BM_PutCardCopy(benchmark::State& s) { Put(s, kCard, COPY_PUT); }
void BM_PutCardCopyAligned(benchmark::State& s) { Put(s, kCard, COPY_PUT, 64); }
void BM_PutCardOr(benchmark::State& s) { Put(s, kCard, OR_PUT); }
void BM_PutCardAnd(benchmark::State& s) { Put(s, kCard, AND_PUT); }
void BM_GetCard(benchmark::State& s) { Get(s, kCard); }
void BM_MemcpyCardBlock(benchmark::State& s) { Memcpy(s, BlockBytes(kCard)); }
void BM_PutSpriteCopy(benchmark::State& s) { Put(s, kSprite, COPY_PUT); }
void BM_PutSpriteOr(benchmark::State& s) { Put(s, kSprite, OR_PUT); }
void BM_PutSpriteAnd(benchmark::State& s) { Put(s, kSprite, AND_PUT); }
void BM_GetSprite(benchmark::State& s) { Get(s, kSprite); }
void BM_MemcpySpriteBlock(benchmark::State& s) { Memcpy(s, BlockBytes(kSprite)); }

// A 40-character line: 320 x 8 pixels touched.
void BM_OutTextXY40(benchmark::State& state) {
    Screen screen;
    const std::string line = "Paid $ 1200 in cash to THE HARBOR MARKET";
    SetColor(15);
    for (auto _ : state) {
        OutTextXY(160, 117, line);
        benchmark::ClobberMemory();
    }
    // 40 characters of 8 x 8 pixels, 2560 bytes at one a pixel. Typed by hand: a longer line needs
    // a new figure here and in BM_MemcpyTextLine.
    state.SetBytesProcessed(state.iterations() * 320 * 8);
}
void BM_MemcpyTextLine(benchmark::State& s) { Memcpy(s, 320 * 8); }

void BM_BarFullPage(benchmark::State& state) {
    Screen screen;
    SetFillStyle(SolidFill, 3);
    for (auto _ : state) {
        Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
        benchmark::ClobberMemory();
    }
    // The 64-bit iteration count comes first, so the whole product is worked out in 64 bits.
    state.SetBytesProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
void BM_MemcpyFullPage(benchmark::State& s) { Memcpy(s, kScreenWidth * kScreenHeight); }

}  // namespace

// Run in this order, each memcpy after the operations it is measured against.
BENCHMARK(BM_PutCardCopy);
BENCHMARK(BM_PutCardCopyAligned);
BENCHMARK(BM_PutCardOr);
BENCHMARK(BM_PutCardAnd);
BENCHMARK(BM_GetCard);
BENCHMARK(BM_MemcpyCardBlock);
BENCHMARK(BM_PutSpriteCopy);
BENCHMARK(BM_PutSpriteOr);
BENCHMARK(BM_PutSpriteAnd);
BENCHMARK(BM_GetSprite);
BENCHMARK(BM_MemcpySpriteBlock);
BENCHMARK(BM_OutTextXY40);
BENCHMARK(BM_MemcpyTextLine);
BENCHMARK(BM_BarFullPage);
BENCHMARK(BM_MemcpyFullPage);
