#pragma once
#include <cstdint>
#include <string>

// Writes 640 x 350 colour numbers as an 8-bit palette PNG with the 16 EGA
// colours. Returns false when the file cannot be written.
bool WritePalettePng(const std::string& path, const uint8_t* pixels, int width, int height);

// The default EGA palette as RGB bytes, colour 0..15.
extern const uint8_t kEgaPalette[16][3];
