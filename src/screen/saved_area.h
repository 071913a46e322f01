// The screen under a pop-up, taken as the pop-up opens and put back exactly
// when it closes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class SavedArea {
public:
    // Saves the rectangle of the active page.
    SavedArea(int x1, int y1, int x2, int y2);
    // Puts it back at the corner it was taken from, on the active page.
    void Restore();

private:
    std::span<uint8_t> Buffer();
    int x_, y_;
    std::vector<uint8_t> own_;
};
