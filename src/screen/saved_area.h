// The screen under a pop-up, taken as the pop-up opens and put back exactly
// when it closes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Where the area is kept: popupSave, or a buffer of the area's own for a box
// that stays up while another pop-up opens over it (and takes popupSave).
enum class SaveBuffer { Shared, Own };

class SavedArea {
public:
    // Saves the rectangle of the active page.
    SavedArea(int x1, int y1, int x2, int y2, SaveBuffer where = SaveBuffer::Shared);
    // Puts it back at the corner it was taken from, on the active page.
    void Restore();

private:
    std::span<uint8_t> Buffer();
    int x_, y_;
    std::vector<uint8_t> own_;
};
