#include "screen/font8x8.h"

// Glyph table: being drawn.
const uint8_t kFont8x8[256][8] = {};
