// The game's random numbers: one generator, seeded from the backend (the
// clock in the window, --seed headless, the page's ?seed= or its clock) or by
// hand. The dice's tumble has a generator of its own, seeded from the same
// seed, so that the picture of a throw takes nothing from the game's numbers
// and changes no game.
#pragma once

#include <cstdint>

void Randomize();
// Seeds both generators.
void RandSeed(uint64_t seed);
int Random(int n);           // uniform 0..n-1
// The tumble's numbers, for the picture of the falling dice alone.
int TumbleRandom(int n);     // uniform 0..n-1
// Seeds the tumble's generator alone (RandSeed seeds it too).
void SeedTumble(uint64_t seed);
