// The game's random numbers: one generator, seeded from the backend (the
// clock in the window, --seed headless) or by hand.
#pragma once

#include <cstdint>

void Randomize();
void RandSeed(uint64_t seed);
int Random(int n);           // uniform 0..n-1
