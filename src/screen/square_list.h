// A list of squares in a box at x 350, as the property list and both lists of
// the deal screen show it: a row a square with its group mark, the cursor mark
// beside the rows, and a window over a list longer than its rows that scrolls
// a row at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/game_state.h"

// The row of square s at (350 + 2*cw, y): name and group mark.
void DrawPropertyRow(int square, int y);

struct SquareListBox {
    // Entries 1..count (count cut to 0..44), rows of them shown, at most
    // maxRows; row r stands at rowBase + r*ch, under the caption's two rows.
    // The window starts on the first entries with the cursor on entry 1.
    SquareListBox(const SquareList& list, int listCount, int maxRows, int firstRowBase, std::vector<uint8_t>& buffer);
    int Top() const;

    SquareList entries;
    int count;
    int rows;
    int rowBase;
    int bottom;           // the box's bottom edge
    int first = 1;        // entries in the first and last row
    int last;
    int cursor = 1;
    // The dialog's scroll buffer, room for the rows' strip; filled before every use.
    std::vector<uint8_t>* scroll;
};

void DrawListRows(const SquareListBox& box);
void ClearListCursor(const SquareListBox& box);
// Clears the cursor column and marks the cursor's row.
void DrawListCursor(const SquareListBox& box);
// Moves the rows already drawn by one as a single image and draws only the
// entry that comes into view; nothing at either end of the list.
void ScrollPropertyList(SquareListBox& box, bool down);
// Space or V: the picture of the square under the cursor, in place of the one
// shown; it stays up when the list closes. Nothing for an empty list or a
// square without a picture.
void ShowPictureUnderCursor(const SquareListBox& box);
// Pointing at a list. The entry whose row holds the point, across the box;
// 0 for none.
int ListEntryAt(const SquareListBox& box, const KeyEvent& ev);
// The cursor keys that take the cursor to an entry shown in the window.
void QueueMovesToEntry(const SquareListBox& box, int position);
// The cursor keys that scroll the window by the wheel's notches, the cursor
// keeping its row; past the end of the list the cursor moves on to the last
// (or first) entry, so the wheel reaches every one.
void QueueWheelScroll(const SquareListBox& box, int notches);
// A click, right click or wheel on this list as the current one: a click on
// an entry moves the cursor there, on the entry under the cursor chooses it
// (Enter); a right click on an entry shows its picture (Space), elsewhere it
// is Esc; the wheel scrolls.
void ListPointer(const SquareListBox& box, const KeyEvent& ev);

// The entries as choices of a dialog in words (screen/panel.h), in list
// group: each gives the keys before (a Tab to this list), then the cursor
// keys to the entry and Enter.
void AppendEntryChoices(DialogView& view, const SquareListBox& box, int group, const std::vector<KeyEvent>& before);

// The entries' names as the transcript gives them, trailing blanks cut.
void AppendEntryNames(std::vector<std::string>& line, const SquareListBox& box);
