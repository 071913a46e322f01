#pragma once
#include <cstdint>
#include <string>

#include "platform/palette.h"

// Writes 640 x 350 colour numbers as an 8-bit palette PNG with the 16 EGA
// colours. Returns false when the file cannot be written.
bool WritePalettePng(const std::string& path, const uint8_t* pixels, int width, int height);

// The same into a new file made at path, never into or over anything that
// stands there already (a file, a link, dangling or not): Taken then. A file
// it made and could not finish is removed again.
enum class NewPicture { Written, Taken, Failed };
NewPicture WriteNewPalettePng(const std::string& path, const uint8_t* pixels, int width, int height);
