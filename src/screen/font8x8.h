#pragma once
#include <cstdint>

// The 8 x 8 bitmap font of the PC character set (code page 850): eight rows
// per character, top row first, bit 7 the leftmost pixel.
extern const uint8_t kFont8x8[256][8];
