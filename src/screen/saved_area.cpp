// Every pop-up keeps the area under it in popupSave, the one buffer they all
// share (only one is up at a time). A caller's oversized menu gets a buffer of
// its own rather than a restore from a block that was never taken, and so
// does a box that asks for one because a pop-up opens over it.
#include "screen/saved_area.h"

#include <cstdlib>

#include "screen/graph.h"
#include "screen/image_block.h"

SavedArea::SavedArea(int x1, int y1, int x2, int y2, SaveBuffer where) : x_(x1), y_(y1) {
    const unsigned size = ImageSize(x1, y1, x2, y2);
    if (where == SaveBuffer::Own || size == 0 || size > kPopupSaveSize) {
        const long w = std::labs(static_cast<long>(x2) - x1) + 1;
        const long h = std::labs(static_cast<long>(y2) - y1) + 1;
        own_.resize(BlockBytes(w, h));
    }
    GetImage(x1, y1, x2, y2, Buffer());
}

void SavedArea::Restore() { PutImage(x_, y_, Buffer(), COPY_PUT); }

std::span<uint8_t> SavedArea::Buffer() {
    if (!own_.empty()) return own_;
    return std::span<uint8_t>(popupSave, kPopupSaveSize);
}
