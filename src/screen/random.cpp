#include "screen/random.h"

#include <random>

#include "screen/backend.h"

namespace {

std::mt19937_64 gRandom(1);
std::mt19937_64 gTumble(1);

// The tumble starts from another state than the game's under the same seed:
// from the same state it would draw the game's own numbers over again.
constexpr uint64_t kTumbleSalt = 0x9E3779B97F4A7C15ULL;

int Uniform(std::mt19937_64& generator, int n) {
    if (n <= 1) return 0;
    // Rejection keeps every value equally likely (no modulo bias).
    const uint64_t range = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % range);
    uint64_t v;
    do {
        v = generator();
    } while (v >= limit);
    return static_cast<int>(v % range);
}

}  // namespace

void RandSeed(uint64_t seed) {
    gRandom.seed(seed);
    SeedTumble(seed);
}
void SeedTumble(uint64_t seed) { gTumble.seed(seed ^ kTumbleSalt); }
void Randomize() { RandSeed(CurrentPlatform().randomSeed()); }

int Random(int n) { return Uniform(gRandom, n); }
int TumbleRandom(int n) { return Uniform(gTumble, n); }
