// Both dialogs draw a list the same way, so a deal screen's list looks and
// scrolls like the property list.
#include "screen/square_list.h"

#include <algorithm>

#include "base/key_codes.h"
#include "screen/board_marks.h"
#include "screen/board_view.h"
#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/panel.h"
#include "screen/pointer.h"

namespace {

constexpr int kLeft = 350;
const std::string kCursorMark(1, '\x10');

int Cw() { return TextWidth("T"); }
int Ch() { return TextHeight("T"); }
int Right() { return kLeft + 24 * Cw(); }

bool ValidSquare(int s) { return s >= 1 && s <= kSquareCount; }

int Entry(const SquareList& list, int position) {
    return position >= 1 && position <= SquareList::last() ? list[position] : 0;
}

void DrawEntry(const SquareListBox& box, int position, int y) {
    const int s = Entry(box.entries, position);
    if (s != 0) DrawPropertyRow(s, y);
}

std::string CutTrailingBlanks(const std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

void DrawPropertyRow(int square, int y) {
    if (!ValidSquare(square)) return;
    const int cw = Cw();
    const Square& s = squares[square];
    const int nameColour = s.bankrupt ? 12 : 11;
    SetColor(nameColour);
    OutTextXY(kLeft + 2 * cw, y, squareNames[square]);
    if (s.group <= 7 && ModernView()) {
        // The group's swatch, its pattern as on the board, where the mark was.
        const int fill = GetFillColor();
        SetFillStyle(SolidFill, 0);
        Bar(kLeft + 21 * cw, y, kLeft + 22 * cw - 1, y + Ch() - 1);
        DrawGroupSwatch(s.group, kLeft + 21 * cw, y + 1, cw - 1, Ch() - 2);
        SetFillStyle(SolidFill, fill);
    } else if (s.group <= 7) {
        SetColor(groupColors[s.group]);
        OutTextXY(kLeft + 21 * cw, y, std::string(1, '\x1e'));
    } else if (s.group >= 10) {
        // The character code is a byte: a group past the set wraps round.
        SetColor(nameColour);
        OutTextXY(kLeft + 21 * cw, y, std::string(1, static_cast<char>((222 + s.group) & 0xFF)));
    }
}

SquareListBox::SquareListBox(const SquareList& list, int listCount, int maxRows, int firstRowBase,
                             std::vector<uint8_t>& buffer)
    : entries(list),
      count(std::clamp(listCount, 0, SquareList::last())),
      rows(std::min(count, maxRows)),
      rowBase(firstRowBase),
      bottom(rowBase + (rows + 2) * Ch()),
      last(rows),
      scroll(&buffer) {}

int SquareListBox::Top() const { return rowBase - 2 * Ch(); }

namespace {
// The top of the window's row r (1..rows).
int RowTop(const SquareListBox& box, int r) { return box.rowBase + r * Ch(); }
}  // namespace

namespace {

// The modern view marks a window that does not show the whole list: an arrow
// beside its first row when entries lie above, beside its last when they
// lie below, in the column right of the group marks, which no scroll moves
// (its glyph's last column, blank, falls on the box's edge).
void DrawMoreMarks(const SquareListBox& box) {
    if (!ModernView() || box.rows == 0) return;
    const int x = kLeft + 23 * Cw() + 1;
    const int top = RowTop(box, 1), bottom = RowTop(box, box.rows);
    SetFillStyle(SolidFill, 0);
    Bar(x, top, x + Cw() - 2, top + Ch() - 1);
    Bar(x, bottom, x + Cw() - 2, bottom + Ch() - 1);
    // White arrows, which no group mark is.
    SetColor(15);
    if (box.first > 1) OutTextXY(x, top, "\x18");
    if (box.last < box.count) OutTextXY(x, bottom, "\x19");
}

}  // namespace

void DrawListRows(const SquareListBox& box) {
    for (int r = 1; r <= box.rows; ++r) DrawEntry(box, r, RowTop(box, r));
    DrawMoreMarks(box);
}

void ClearListCursor(const SquareListBox& box) {
    const int cw = Cw(), ch = Ch();
    SetFillStyle(SolidFill, 0);
    Bar(kLeft + cw, box.rowBase + ch, kLeft + 2 * cw - 1, box.rowBase + (box.rows + 1) * ch);
}

void DrawListCursor(const SquareListBox& box) {
    ClearListCursor(box);
    SetColor(11);
    OutTextXY(kLeft + Cw(), RowTop(box, box.cursor - box.first + 1), kCursorMark);
}

void ScrollPropertyList(SquareListBox& box, bool down) {
    const int cw = Cw(), ch = Ch();
    const int left = kLeft + 2 * cw;
    const int right = Right() - cw;
    std::vector<uint8_t>& scroll = *box.scroll;
    if (down) {
        if (box.last >= box.count) return;
        GetImage(left, box.rowBase + 2 * ch, right, box.bottom, scroll);
        PutImage(left, box.rowBase + ch, scroll, COPY_PUT);
        SetFillStyle(SolidFill, 0);
        Bar(left, box.bottom - 2 * ch, right, box.bottom - ch);
        ++box.first;
        ++box.last;
        ++box.cursor;
        DrawEntry(box, box.last, box.bottom - 2 * ch);
    } else {
        if (box.first <= 1) return;
        GetImage(left, box.rowBase + ch, right, box.bottom - 2 * ch - 1, scroll);
        PutImage(left, box.rowBase + 2 * ch, scroll, COPY_PUT);
        SetFillStyle(SolidFill, 0);
        Bar(left, box.rowBase + ch, right, box.rowBase + 2 * ch - 1);
        --box.first;
        --box.last;
        --box.cursor;
        DrawEntry(box, box.first, box.rowBase + ch);
    }
    DrawMoreMarks(box);
}

void ShowPictureUnderCursor(const SquareListBox& box) {
    if (box.count == 0) return;
    const int s = Entry(box.entries, box.cursor);
    // A square without a picture shows nothing: a picture 0 would "remove"
    // one that is not there and leave pictureShown wrong.
    if (!ValidSquare(s) || squares[s].picture == 0) return;
    RemoveShownPicture();
    ShowCardPicture(squares[s].picture);
    pictureShown = true;
    // The list goes on drawing on the shown page.
    SetActivePage(visualPage);
}

void AppendEntryNames(std::vector<std::string>& line, const SquareListBox& box) {
    for (int i = 1; i <= box.count; ++i) {
        const int s = box.entries[i];
        line.push_back(ValidSquare(s) ? CutTrailingBlanks(squareNames[s]) : std::string());
    }
}

int ListEntryAt(const SquareListBox& box, const KeyEvent& ev) {
    for (int r = 1; r <= box.rows; ++r)
        if (PointIn(ev, kLeft, RowTop(box, r), Right(), RowTop(box, r) + Ch() - 1)) return box.first + r - 1;
    return 0;
}

void QueueMovesToEntry(const SquareListBox& box, int position) {
    if (position >= box.first && position <= box.last) QueueCursorSteps(position - box.cursor);
}

void QueueWheelScroll(const SquareListBox& box, int notches) {
    if (box.count == 0 || notches == 0) return;
    // Where the window and the cursor are to end up.
    const int lastFirst = std::max(1, box.count - box.rows + 1);
    const int first = std::clamp(box.first + notches, 1, lastFirst);
    const int cursor = std::clamp(box.cursor + notches, 1, box.count);
    // The keys scroll only from the window's edge: to the edge, on to the
    // new window, then back to the cursor's place in it.
    if (first > box.first) {
        QueueCursorSteps(box.last - box.cursor + (first - box.first));
        QueueCursorSteps(cursor - (first + box.rows - 1));
    } else if (first < box.first) {
        QueueCursorSteps(-(box.cursor - box.first + (box.first - first)));
        QueueCursorSteps(cursor - first);
    } else {
        QueueCursorSteps(cursor - box.cursor);
    }
}

void ListPointer(const SquareListBox& box, const KeyEvent& ev) {
    const int entry = ListEntryAt(box, ev);
    switch (ev.pointer) {
        case KeyEvent::Pointer::Click:
            if (entry == 0) break;
            if (entry == box.cursor)
                QueueKey(kKeyEnter);
            else
                QueueMovesToEntry(box, entry);
            break;
        case KeyEvent::Pointer::RightClick:
            if (entry == 0) {
                QueueKey(kKeyEsc);
                break;
            }
            QueueMovesToEntry(box, entry);
            QueueKey(kKeySpace);
            break;
        case KeyEvent::Pointer::Wheel: QueueWheelScroll(box, ev.wheel); break;
        case KeyEvent::Pointer::Swipe:
        case KeyEvent::Pointer::None: break;
    }
}

void AppendEntryChoices(DialogView& view, const SquareListBox& box, int group, const std::vector<KeyEvent>& before) {
    for (int i = 1; i <= box.count; ++i) {
        std::vector<KeyEvent> keys = before;
        for (const KeyEvent& k : CursorKeys(i - box.cursor, {PlainKey(kKeyEnter)})) keys.push_back(k);
        view.choices.push_back({SquareWords(box.entries[i]), std::move(keys), group});
    }
}
