// Both boxes are drawn on the shown page at once and kept as one saved area;
// the lists scroll as the property list does, through one buffer for the
// life of the screen.
#include "screen/deal_lists.h"

#include <array>
#include <utility>
#include <vector>

#include "base/key_codes.h"
#include "screen/decider.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/notices.h"
#include "screen/panel.h"
#include "screen/pointer.h"
#include "screen/saved_area.h"
#include "screen/square_list.h"
#include "screen/transcript.h"
#include "state/format.h"
#include "state/translation.h"

namespace {

constexpr int kBoxLeft = 350;
constexpr int kMaxRows = 10;

struct DealLists {
    std::array<SquareListBox, 2> lists;
    int current = 0;  // index into lists
};

// Scrolls the current list by one row.
void ScrollDealList(DealLists& d, bool down) { ScrollPropertyList(d.lists[d.current], down); }

// The current list takes the pointer as the property list does; a click or
// right click on an entry of the other list goes to it first (Tab), where the
// cursor it kept moves to the entry. The wheel scrolls the current list.
void DealPointer(const DealLists& d, const KeyEvent& ev) {
    const SquareListBox& other = d.lists[1 - d.current];
    const int entry = ListEntryAt(other, ev);
    if (entry == 0 || ev.pointer == KeyEvent::Pointer::Wheel || ev.pointer == KeyEvent::Pointer::Swipe) {
        ListPointer(d.lists[d.current], ev);
        return;
    }
    QueueKey(kKeyTab);
    QueueMovesToEntry(other, entry);
    if (ev.pointer == KeyEvent::Pointer::RightClick) QueueKey(kKeySpace);
}

// Both lists in words: an entry of the other list is reached by Tab first.
DialogView DealWords(const DealLists& d, const std::array<std::string, 2>& captions) {
    DialogView v;
    v.kind = "deal";
    v.groups = {captions[0], captions[1]};
    int cursor = -1;
    for (int i = 0; i < 2; ++i) {
        const SquareListBox& l = d.lists[i];
        if (i == d.current && l.count > 0) cursor = static_cast<int>(v.choices.size()) + l.cursor - 1;
        AppendEntryChoices(v, l, i, i == d.current ? std::vector<KeyEvent>{} : std::vector<KeyEvent>{PlainKey(kKeyTab)});
    }
    v.cursor = cursor;
    v.title = captions[d.current];
    v.choices.push_back({Tr("Other list (Tab)"), {PlainKey(kKeyTab)}});
    v.choices.push_back({Tr("Show its card (Space)"), {PlainKey(kKeySpace)}});
    v.choices.push_back({Tr("Leave (Esc)"), {PlainKey(kKeyEsc)}});
    return v;
}

}  // namespace

DealChoice ChooseFromDealLists(const SquareList& list1, const SquareList& list2, int count1, int count2,
                               const std::string& caption1, const std::string& caption2) {
    ShowPendingNotices();
    SetActivePage(visualPage);
    const int cw = TextWidth("T");
    const int ch = TextHeight("T");
    const int right = kBoxLeft + 24 * cw;

    std::vector<uint8_t> scroll;
    const SquareListBox first(list1, count1, kMaxRows, 50, scroll);
    // The second box lies below the first.
    DealLists d{{first, SquareListBox(list2, count2, kMaxRows, first.bottom + 3 * ch, scroll)}};
    MeasureText("deal", caption1, 22);
    MeasureText("deal", caption2, 22);
    const std::array<std::string, 2> captions{Cut(caption1, 30), Cut(caption2, 30)};

    SavedArea saved(kBoxLeft, first.Top(), right, d.lists[1].bottom);
    scroll.assign(ImageSize(kBoxLeft, 1, right, 11 * ch), 0);

    SetFillStyle(SolidFill, 0);
    SetColor(11);
    for (const SquareListBox& l : d.lists) Bar3D(kBoxLeft, l.Top(), right, l.bottom, 0, false);
    // Both captions line up, on the first caption's length.
    const int captionX = 351 + ((21 - static_cast<int>(captions[0].size())) / 2) * cw;
    for (int i = 0; i < 2; ++i) {
        SetColor(11);
        OutTextXY(captionX, d.lists[i].Top() + 4, captions[i]);
    }
    for (const SquareListBox& l : d.lists) DrawListRows(l);

    // The screen acts only on keys pressed while it is up.
    EmptyKeyboard();

    DealChoice choice;
    PointerScope pointing([&](const KeyEvent& ev) { DealPointer(d, ev); });
    DialogWords words(DealWords(d, captions));
    for (bool done = false; !done;) {
        SquareListBox& l = d.lists[d.current];
        DrawListCursor(l);
        words.update(DealWords(d, captions));

        const int key = ReadKey();
        const bool empty = l.count == 0;  // nothing under the cursor to act on
        if (key == 0) {
            const int scan = ReadKey();
            if (scan == kScanUp) {
                if (l.cursor > l.first)
                    --l.cursor;
                else if (l.cursor > 1)
                    ScrollDealList(d, false);
            } else if (scan == kScanDown) {
                if (l.cursor < l.last)
                    ++l.cursor;
                else if (l.cursor < l.count)
                    ScrollDealList(d, true);
            }
        } else if (key == kKeyEnter && !empty) {
            choice = DealChoice{d.current + 1, l.cursor, l.entries[l.cursor]};
            done = true;
        } else if (key == kKeyEsc) {
            done = true;
        } else if (key == kKeyTab) {
            ClearListCursor(l);
            d.current = 1 - d.current;
        } else if (key == kKeyV || key == kKeySpace) {
            ShowPictureUnderCursor(l);
        }
    }

    saved.Restore();
    SetActivePage(activePage);
    std::vector<std::string> line{"deal", DeciderField()};
    for (int i = 0; i < 2; ++i) {
        if (i == 1) line.push_back("|");
        line.push_back(captions[i]);
        AppendEntryNames(line, d.lists[i]);
    }
    line.push_back("-> " + std::to_string(choice.position));
    Transcript(std::move(line));
    return choice;
}
