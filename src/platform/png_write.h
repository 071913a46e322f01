#pragma once
#include <cstdint>
#include <string>

#include "platform/palette.h"

// Writes 640 x 350 colour numbers as an 8-bit palette PNG with the 16 EGA
// colours. Returns false when the file cannot be written.
bool WritePalettePng(const std::string& path, const uint8_t* pixels, int width, int height);
