// The program's icon, made from the game's own sprites: two dice and a token
// on the green of the board, enlarged by whole factors with sharp pixels. The
// desktop icon files are made from it at build time, and the window shows it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

constexpr int kIconSize = 48;

struct IconPicture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // colour numbers 0..15, row by row
};

// A missing, short or damaged picture file.
struct IconError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The 48 scale x 48 scale icon from gameDir/icons.pix and gameDir/iconmask.pix
// (scale 1..16). Throws IconError.
IconPicture MakeIcon(const std::string& gameDir, int scale);
