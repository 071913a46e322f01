// Deals between two players: the dealing player picks the other one, both
// players' businesses are shown side by side, one business is picked from
// either list, and it changes hands for the price typed in, if the buyer can
// pay it. There is no acceptance step: the players agree at the screen.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "deals/deals.h"
#include "screen/keys.h"
#include "screen/card_picture.h"
#include "screen/dialogs.h"
#include "screen/entry.h"
#include "screen/graph.h"
#include "state/format.h"
#include "state/game_state.h"

namespace {

constexpr int kBoxLeft = 350;
constexpr int kMaxRows = 10;
// Below this a typed price is no price: only an empty field or 0 gets here.
constexpr double kLowestPrice = 0.10;

const char* const kDealPrompt = "PRESS <RETURN> TO SELECT, <TAB> SWITCH, <SPACE> TO VIEW, <ESC> TO EXIT ";
const std::string kCursorMark(1, '\x10');

// One of the two boxes of the deal screen.
struct DealList {
    int participant = 0;
    SquareList entries{};
    int count = 0;
    int visible = 0;      // rows shown: count, at most kMaxRows
    int top = 1;          // entries shown in the first and last row
    int last = 0;
    int savedCursor = 1;  // kept while the other list is current
    int rowBase = 0;      // row j stands at rowBase + j*ch
    int boxTop = 0;
    int boxBottom = 0;
};

struct DealScreenState {
    std::array<DealList, 2> lists;
    int current = 0;  // index into lists
    int cursor = 1;   // entry number of the current list
    int cw = 8, ch = 8, right = 0;
    std::vector<uint8_t> scroll;  // one buffer for the life of the screen
};

std::string CutTrailingBlanks(const std::string& s) {
    std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

void ClearCursorColumn(const DealScreenState& d, const DealList& l) {
    SetFillStyle(SolidFill, 0);
    Bar(kBoxLeft + d.cw, l.rowBase + d.ch, kBoxLeft + 2 * d.cw - 1, l.rowBase + (l.visible + 1) * d.ch);
}

// Moves the rows already drawn by one row as a single image and draws only
// the entry that comes into view.
void ScrollDealList(DealScreenState& d, bool down) {
    DealList& l = d.lists[d.current];
    const int cw = d.cw, ch = d.ch;
    const int left = kBoxLeft + 2 * cw;
    SetFillStyle(SolidFill, 0);
    if (down) {
        if (l.last >= l.count) return;
        GetImage(left, l.rowBase + 2 * ch, d.right - cw, l.boxBottom, d.scroll);
        PutImage(left, l.rowBase + ch, d.scroll, COPY_PUT);
        Bar(left, l.boxBottom - 2 * ch, d.right - cw, l.boxBottom - ch);
        ++l.top;
        ++l.last;
        ++d.cursor;
        DrawPropertyRow(l.entries[l.last], l.boxBottom - 2 * ch);
    } else {
        if (l.top <= 1) return;
        GetImage(left, l.rowBase + ch, d.right - cw, l.boxBottom - 2 * ch - 1, d.scroll);
        PutImage(left, l.rowBase + 2 * ch, d.scroll, COPY_PUT);
        Bar(left, l.rowBase + ch, d.right - cw, l.rowBase + 2 * ch - 1);
        --l.top;
        --l.last;
        --d.cursor;
        DrawPropertyRow(l.entries[l.top], l.rowBase + ch);
    }
}

void ShowPictureOf(int s) {
    // A square without a picture has nothing to show; "showing" picture 0
    // would take down one that is not there.
    if (s < 1 || s > kSquareCount || squares[s].picture == 0) return;
    RemoveShownPicture();
    ShowCardPicture(squares[s].picture);
    pictureShown = true;
    SetActivePage(visualPage);
}

// The transfer on the business under the cursor, once the boxes are gone.
void MakeDeal(const DealScreenState& d) {
    const DealList& from = d.lists[d.current];
    const int s = from.entries[d.cursor];
    const int seller = from.participant;
    const int buyer = d.lists[1 - d.current].participant;
    // Only the game's own lists come here; anything else is no deal at all.
    if (s < 1 || s > kSquareCount || seller < 1 || seller > 6 || buyer < 1 || buyer > 6) return;

    const double price = EnterAmount("PRICE OF THIS BUSINESS");
    if (!(price > kLowestPrice)) {
        messageLines[2] = "No money, no deal.";
        return;
    }
    Player& b = players[buyer];
    if (b.cash < price) {  // equal is enough
        SetMessageLines("", b.name + " can't afford it", "");
        return;
    }
    // A computer on the other side must agree; between humans the players
    // agree among themselves at the screen.
    const int other = d.lists[1].participant;
    if (players[other].isComputer && !ComputerAgreesToDeal(other, s, price, other == seller)) return;
    Player& sl = players[seller];
    b.cash -= price;
    sl.cash += price;
    // Offices and bankruptcy go with the business.
    squares[s].owner = static_cast<uint8_t>(buyer);
    SetMessageLines(sl.name + " Selling " + squareNames[s], "to " + b.name, "for  $" + FormatReal(price, 8, 2));
}

}  // namespace

int ChooseOtherPlayer(int player) {
    std::array<int, 7> candidates{};
    int n = 0;
    const int slots = std::min<int>(playerCount, 6);
    for (int i = 1; i <= slots; ++i)
        if (i != player && players[i].icon != 0) candidates[++n] = i;
    // Nobody else is left: a menu without items would still answer Enter.
    if (n == 0) return 0;
    for (;;) {
        for (int k = 1; k <= n; ++k) menuItems[k] = players[candidates[k]].name;
        const int choice = RunMenu("TO WHO?", menuItems, 280, 60, n, 10);
        if (choice == kScanF1) continue;
        return choice >= 1 && choice <= n ? candidates[choice] : 0;
    }
}

void TradeBusiness(int player) {
    SetMessageLines("", "", "");
    const int other = ChooseOtherPlayer(player);
    if (other == 0) return;

    SquareList list1{}, list2{};
    int count1 = 0, count2 = 0;
    for (uint8_t s : businessOrder) {  // bankrupt businesses included
        if (squares[s].owner == player)
            list1[++count1] = s;
        else if (squares[s].owner == other)
            list2[++count2] = s;
    }
    if (count1 == 0 && count2 == 0) return;

    const Player& p = players[player];
    const Player& o = players[other];
    const std::string caption1 = Cut(p.name + " $" + FormatReal(p.cash, 8, 2), 30);
    const std::string caption2 = Cut(o.name + " $" + FormatReal(o.cash, 8, 2), 30);
    ShowPrompt(kDealPrompt);
    DealScreen(list1, list2, count1, count2, caption1, caption2, player, other);
    ShowPrompt("");
}

// Transcript: one line when the boxes close, like the property list's:
//   deal <caption 1> <names of list 1> ... | <caption 2> <names of list 2> ... -> <cursor>
// with the names' trailing blanks cut and 0 as the result after Esc. The
// entry box and the closing message write their own lines after it.
int DealScreen(const SquareList& list1, const SquareList& list2, int count1, int count2,
               const std::string& caption1, const std::string& caption2, int participant1,
               int participant2) {
    SetActivePage(visualPage);
    DealScreenState d;
    d.cw = TextWidth("T");
    d.ch = TextHeight("T");
    const int cw = d.cw, ch = d.ch;
    d.right = kBoxLeft + 24 * cw;

    const std::array<const SquareList*, 2> given{&list1, &list2};
    const std::array<int, 2> counts{count1, count2};
    const std::array<int, 2> who{participant1, participant2};
    const std::array<std::string, 2> captions{Cut(caption1, 30), Cut(caption2, 30)};
    for (int i = 0; i < 2; ++i) {
        DealList& l = d.lists[i];
        l.participant = who[i];
        l.entries = *given[i];
        l.count = std::clamp(counts[i], 0, SquareList::last());
        l.visible = std::min(l.count, kMaxRows);
        l.top = 1;
        l.last = l.visible;
        l.savedCursor = 1;
        l.rowBase = i == 0 ? 50 : d.lists[0].boxBottom + 3 * ch;
        l.boxTop = l.rowBase - 2 * ch;
        l.boxBottom = l.rowBase + (l.visible + 2) * ch;
    }
    const DealList& first = d.lists[0];
    const DealList& second = d.lists[1];

    GetImage(kBoxLeft, first.boxTop, d.right, second.boxBottom, std::span<uint8_t>(popupSave, kPopupSaveSize));
    d.scroll.assign(ImageSize(kBoxLeft, 1, d.right, 11 * ch), 0);

    SetFillStyle(SolidFill, 0);
    SetColor(11);
    for (const DealList& l : d.lists) Bar3D(kBoxLeft, l.boxTop, d.right, l.boxBottom, 0, false);
    // Both captions line up, on the first caption's length.
    const int captionX = 351 + ((21 - static_cast<int>(captions[0].size())) / 2) * cw;
    for (int i = 0; i < 2; ++i) {
        SetColor(11);
        OutTextXY(captionX, d.lists[i].boxTop + 4, captions[i]);
    }
    for (const DealList& l : d.lists)
        for (int j = 1; j <= l.visible; ++j) DrawPropertyRow(l.entries[j], l.rowBase + j * ch);

    SetMessageLines("", "No deal was made. ", "");
    // The screen acts only on keys pressed while it is up.
    EmptyKeyboard();
    d.current = 0;
    d.cursor = 1;

    int result = -1;
    bool deal = false;
    while (result < 0) {
        DealList& l = d.lists[d.current];
        ClearCursorColumn(d, l);
        SetColor(11);
        OutTextXY(kBoxLeft + cw, l.rowBase + (d.cursor - l.top + 1) * ch, kCursorMark);

        // No time-out, whoever is on turn: a deal is always made at the keyboard.
        const int key = ReadKey();
        const bool empty = l.count == 0;  // nothing under the cursor to act on
        if (key == 0) {
            const int scan = ReadKey();
            if (scan == kScanUp) {
                if (d.cursor > l.top)
                    --d.cursor;
                else if (d.cursor > 1)
                    ScrollDealList(d, false);
            } else if (scan == kScanDown) {
                if (d.cursor < l.last)
                    ++d.cursor;
                else if (d.cursor < l.count)
                    ScrollDealList(d, true);
            }
        } else if (key == kKeyEnter && !empty) {
            result = d.cursor;
            deal = true;
        } else if (key == kKeyEsc) {
            result = 0;
        } else if (key == kKeyTab) {
            ClearCursorColumn(d, l);
            l.savedCursor = d.cursor;
            d.current = 1 - d.current;
            d.cursor = d.lists[d.current].savedCursor;
        } else if ((key == kKeyV || key == kKeySpace) && !empty) {
            ShowPictureOf(l.entries[d.cursor]);
        }
    }

    // The boxes go before the entry box, which needs popupSave for itself.
    PutImage(kBoxLeft, first.boxTop, std::span<const uint8_t>(popupSave, kPopupSaveSize), COPY_PUT);
    std::vector<std::string> line{"deal"};
    for (int i = 0; i < 2; ++i) {
        if (i == 1) line.push_back("|");
        line.push_back(captions[i]);
        const DealList& l = d.lists[i];
        for (int k = 1; k <= l.count; ++k) {
            const int s = l.entries[k];
            line.push_back(s >= 1 && s <= kSquareCount ? CutTrailingBlanks(squareNames[s]) : std::string());
        }
    }
    line.push_back("-> " + std::to_string(result));
    Transcript(line);

    if (deal) MakeDeal(d);

    d.scroll.clear();
    d.scroll.shrink_to_fit();
    ShowMessage();
    SetActivePage(activePage);
    return result;
}
