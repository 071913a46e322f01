// What lies under a pop-up comes back exactly, whatever the area's size.
#include <algorithm>

#include "screen/saved_area.h"
#include "screen_support.h"

namespace {

using SavedAreaTest = ScreenTest;

TEST_F(SavedAreaTest, TheAreaComesBackExactlyAndALargeOrOwnOneLeavesPopupSaveAlone) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        bool inPopupSave;
        SaveBuffer where = SaveBuffer::Shared;
    } cases[] = {
        {"a message box, odd edges", 161, 101, 479, 150, true},
        {"larger than popupSave: the whole page", 0, 0, 639, 349, false},
        {"a box a pop-up opens over: its own buffer", 160, 100, 480, 150, false, SaveBuffer::Own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaintPatterns();
        const Page before = CopyPage(GetActivePage());
        // A known byte everywhere shows afterwards whether the save went into popupSave, since the
        // painted pattern would overwrite some of it.
        std::fill(popupSave, popupSave + kPopupSaveSize, 0x5A);

        SavedArea saved(c.x1, c.y1, c.x2, c.y2, c.where);
        // Colour 9 over the whole area changes the page, so a Restore that did nothing would fail
        // the comparison.
        SetFillStyle(SolidFill, 9);
        Bar(c.x1, c.y1, c.x2, c.y2);
        saved.Restore();

        EXPECT_TRUE(CopyPage(GetActivePage()) == before);
        // The count equals the size only if no byte changed: false for the message box, true for
        // the whole page and for the box with its own buffer.
        EXPECT_EQ(std::count(popupSave, popupSave + kPopupSaveSize, 0x5A) == kPopupSaveSize, !c.inPopupSave);
    }
}

}  // namespace
