#include "screen/random.h"

#include <random>

#include "screen/backend.h"

namespace {

std::mt19937_64 gRandom(1);

}  // namespace

void RandSeed(uint64_t seed) { gRandom.seed(seed); }
void Randomize() { RandSeed(CurrentPlatform().randomSeed()); }

int Random(int n) {
    if (n <= 1) return 0;
    // Rejection keeps every value equally likely (no modulo bias).
    const uint64_t range = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % range);
    uint64_t v;
    do {
        v = gRandom();
    } while (v >= limit);
    return static_cast<int>(v % range);
}
