/*
 * Follows the game's events in the modern view and tells some of them in short two-line boxes.
 * WatchTheGame installs Heard, which passes token moves and pay checks on, queues notices in
 * gPending and then refreshes the marks and labels. ShowPendingNotices later empties that queue,
 * one timed box after another, and puts back the drawing state it found. ResetNotices ends the
 * listening and drops what was not shown.
 */
#include "screen/notices.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "base/key_codes.h"
#include "screen/board_marks.h"
#include "screen/board_view.h"
#include "screen/dialogs.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/pace.h"
#include "screen/saved_area.h"
#include "screen/sprites.h"
#include "screen/transcript.h"
#include "state/format.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

// Long enough to read two lines, at the computers' pace.
constexpr int kNoticeMs = 1500;
// On the board's green, centred on it, clear of its right-hand column.
constexpr int kLeft = 80, kTop = 104, kRight = 400, kBottom = 130;
constexpr int kMiddle = (kLeft + kRight) / 2;

struct Notice {
    std::string line1, line2;
    // Offices built or sold one after another on one business are told once.
    EventKind kind = EventKind::Turn;
    // Filled in only by Offices, to recognise a run. Notices from Tell keep the kind Turn and so
    // never match an office event.
    int player = 0, square = 0, count = 0;
};

// Oldest in front, where showing takes them; new ones join at the back, the only place Offices
// looks for a run to continue.
std::deque<Notice> gPending;
std::optional<ListenToEvents> gWatch;

// Unlike the history's names, 0 is not the bank here: any number outside 1 to 6 becomes "A
// player".
std::string Name(int player) {
    if (player < 1 || player > 6) return Tr("A player");
    const std::string name = Words(players[player].name);
    return name.empty() ? Tr("PLAYER %1", player) : name;
}

std::string Business(int square) {
    return square >= 1 && square <= kSquareCount ? Words(squareNames[square]) : Tr("a business");
}

std::string Dollars(double amount) {
    char buf[32];
    // Halves go up: 12.5 shows as $13, where %.0f alone would usually round to the even $12.
    std::snprintf(buf, sizeof buf, "$%.0f", std::floor(amount + 0.5));
    return buf;
}

// Three offices built in a row on one square leave one notice: each event takes the last notice
// off, adds one to its count and queues it anew, so 1, 2, 3. Another notice in between, or one
// already shown, starts again at 1.
void Offices(const GameEvent& e) {
    const bool built = e.kind == EventKind::BuiltOffice;
    int count = 1;
    if (!gPending.empty()) {
        const Notice& last = gPending.back();
        if (last.kind == e.kind && last.player == e.player && last.square == e.square) {
            // Read before pop_back, since last refers to the element that it destroys.
            count = last.count + 1;
            gPending.pop_back();
        }
    }
    const int now = e.square >= 1 && e.square <= kSquareCount ? squares[e.square].offices : 0;
    Notice n;
    n.kind = e.kind;
    n.player = e.player;
    n.square = e.square;
    n.count = count;
    if (count == 1)
        n.line1 = built ? Tr("%1 built an office", Name(e.player)) : Tr("%1 sold an office", Name(e.player));
    else
        n.line1 = built ? Tr("%1 built %2 offices", Name(e.player), count) : Tr("%1 sold %2 offices", Name(e.player), count);
    n.line2 = built ? Tr("on %1: %2 in all", Business(e.square), now) : Tr("on %1: %2 left", Business(e.square), now);
    gPending.push_back(n);
}

void Tell(const std::string& line1, const std::string& line2) {
    Notice n;
    n.line1 = line1;
    n.line2 = line2;
    gPending.push_back(n);
}

void Heard(const GameEvent& e) {
    if (!ModernView()) return;
    switch (e.kind) {
        case EventKind::Moved: NoteTokenMove(e.player, e.from, e.square); break;
        case EventKind::WentToCourt: NoteTokenToCourt(e.player, e.from); break;
        case EventKind::Paid:
            // The bank is the payer of a pay check, so the player concerned is e.other.
            if (e.why == Why::PayCheck) NotePayCheck(e.other);
            break;
        case EventKind::Bankrupted:
            Tell(Tr("%1 put %2", Name(e.player), Business(e.square)), Tr("into bankruptcy for %1", Dollars(e.amount)));
            break;
        case EventKind::Recovered:
            Tell(Tr("%1 took %2", Name(e.player), Business(e.square)), Tr("out of bankruptcy for %1", Dollars(e.amount)));
            break;
        case EventKind::BuiltOffice:
        case EventKind::SoldOffice: Offices(e); break;
        case EventKind::HandedOver:
            Tell(Tr("%1 is now played", Name(e.player)), e.why == Why::ToComputer ? Tr("by the computer") : Tr("by a human"));
            break;
        case EventKind::LeftCourt:
            // Other ways out of court get no notice.
            if (e.why == Why::Doubles) Tell(Tr("DOUBLES!"), Tr("%1 is out of court", Name(e.player)));
            break;
        default: break;
    }
    // Whatever the event changed of owners, offices and cash is shown now.
    RefreshBoardMarks();
    DrawPlayerLabels();
}

// True when F1 closed it.
bool ShowNotice(const Notice& n) {
    // The box goes on the page being shown, which need not be the one the game is drawing on.
    SetActivePage(visualPage);
    const int cw = TextWidth("T");
    const int ch = TextHeight("T");
    MeasureText("notice", n.line1, static_cast<std::size_t>((kRight - kLeft) / cw));
    MeasureText("notice", n.line2, static_cast<std::size_t>((kRight - kLeft) / cw));
    // Has to come before Bar3D, or the box itself would be saved and put back.
    SavedArea saved(kLeft, kTop, kRight, kBottom);
    SetFillStyle(SolidFill, 1);
    SetColor(0);
    Bar3D(kLeft, kTop, kRight, kBottom, 0, false);
    SetColor(14);
    // Half the letters go left of the middle. With letters 8 pixels wide, 12 of them start at 240
    // - 6 * 8 = 192; an odd count rounds down and sits half a letter to the right.
    OutTextXY(kMiddle - static_cast<int>(n.line1.size() / 2) * cw, kTop + 5, n.line1);
    SetColor(15);
    OutTextXY(kMiddle - static_cast<int>(n.line2.size() / 2) * cw, kTop + 7 + ch, n.line2);
    const int key = WaitKeyUntil(MonotonicMs() + PacedMessageMs(kNoticeMs));
    bool f1 = false;
    // A 0 announces an extended key whose scan code is still waiting. It must be taken here, or
    // the next reader would get it as an ordinary key.
    if (key == 0) f1 = ReadKey() == kScanF1;
    saved.Restore();
    SetActivePage(activePage);
    Transcript({"notice", n.line1, n.line2});
    return f1;
}

}  // namespace

// Calling it again replaces the earlier listener, so events are not heard twice.
void WatchTheGame() { gWatch.emplace(Heard); }

void ShowPendingNotices() {
    if (gPending.empty()) return;
    const int page = GetActivePage();
    // ShowNotice changes both colours and the active page, so they are kept here for the code that
    // was drawing before.
    const int colour = GetColor(), fill = GetFillColor();
    bool f1 = false;
    while (!gPending.empty()) {
        const Notice n = gPending.front();
        gPending.pop_front();
        // F1 is only remembered: the remaining notices still get their boxes, and the options open
        // after the colours and page are back.
        if (ShowNotice(n)) f1 = true;
    }
    SetColor(colour);
    SetFillStyle(SolidFill, fill);
    SetActivePage(page);
    if (f1) OpenOptionsOverDialog();
}

// Only queues the notice; it appears at the next ShowPendingNotices.
void NoticeThrowAgain(int player) {
    if (ModernView()) Tell(Tr("DOUBLES!"), Tr("%1 throws again", Name(player)));
}

void ResetNotices() {
    gWatch.reset();
    gPending.clear();
}
