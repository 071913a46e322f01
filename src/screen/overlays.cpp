#include "screen/overlays.h"

#include <algorithm>
#include <cstdio>

#include "base/code_page.h"
#include "base/key_codes.h"
#include "screen/backend.h"
#include "screen/graph.h"
#include "screen/history.h"
#include "screen/keyboard.h"
#include "screen/pace.h"
#include "screen/transcript.h"
#include "state/format.h"
#include "state/game_state.h"
#include "state/text_lines.h"
#include "state/translation.h"

namespace {

constexpr int kHelpKey = kScanF1 + 1;
constexpr int kSpeedKey = kScanF1 + 2;
constexpr int kTableKey = kScanF1 + 3;
constexpr int kHistoryKey = kScanF1 + 4;

// The dialogs' colours: a blue box with a black edge, yellow titles, white text.
constexpr int kBoxFill = 1;
constexpr int kEdge = 0;
constexpr int kTitle = 14;
constexpr int kText = 15;
constexpr int kHint = 11;
constexpr int kGone = 7;
// How long the pace's box stays up when no key closes it.
constexpr int kSpeedBoxMs = 1500;

// What ended an overlay: closed, the window's close button, or another
// overlay's key (which opens that one in its place).
struct Outcome {
    bool closeButton = false;
    int next = 0;
};

// What a key did inside an overlay.
enum class Key { Other, Close, CloseButton, Overlay, Up, Down, Home, End, Timeout, Click };

struct Press {
    Key what = Key::Other;
    int scan = 0;
    int x = 0, y = 0;  // where a click was
};

// The overlay's own keys, from the backend: the game's buffer never sees them.
Press NextPress(int64_t deadlineMs = -1) {
    PresentIfDirty();
    KeyEvent ev;
    if (!CurrentPlatform().waitKey(deadlineMs, ev)) return {Key::Timeout};
    if (ev.close) return {Key::CloseButton};
    if (ev.pointer == KeyEvent::Pointer::Click) return {Key::Click, 0, ev.x, ev.y};
    if (ev.pointer == KeyEvent::Pointer::RightClick) return {Key::Close};
    // The wheel, or a swipe: its wheel is the way it went.
    if (ev.pointer != KeyEvent::Pointer::None) return {ev.wheel < 0 ? Key::Up : Key::Down};
    if (!ev.extended) return {ev.first == kKeyEsc || ev.first == kKeyEnter ? Key::Close : Key::Other};
    const int scan = ev.second;
    if (scan >= kHelpKey && scan <= kHistoryKey) return {Key::Overlay, scan};
    switch (scan) {
        case kScanPgUp:
        case kScanUp:
        case kScanLeft: return {Key::Up};
        case kScanPgDn:
        case kScanDown:
        case kScanRight: return {Key::Down};
        case kScanHome: return {Key::Home};
        case kScanEnd: return {Key::End};
        default: return {Key::Other};
    }
}

// The usual ending of an overlay that closes on any key: its own key closes
// it too, another overlay's key opens that one instead.
Outcome Ending(const Press& p, int own) {
    Outcome o;
    if (p.what == Key::CloseButton) o.closeButton = true;
    if (p.what == Key::Overlay && p.scan != own) o.next = p.scan;
    return o;
}

void Box(int x1, int y1, int x2, int y2) {
    SetFillStyle(SolidFill, kBoxFill);
    SetColor(kEdge);
    Bar3D(x1, y1, x2, y2, 0, false);
}

void Text(int x, int y, int colour, const std::string& text) {
    SetColor(colour);
    OutTextXY(x, y, text);
}

void Centred(int y, int colour, const std::string& text, int left = 0, int right = 639) {
    MeasureText("overlay", text, static_cast<std::size_t>((right - left + 1) / TextWidth("T")));
    Text((left + right + 1) / 2 - TextWidth(text) / 2, y, colour, text);
}

std::string Padded(const std::string& s, std::size_t n) {
    std::string out = s.substr(0, n);
    out.resize(n, ' ');
    return out;
}

// --- F2: the rules ------------------------------------------------------------

// The close mark at the top right; a click on it, or near it (a finger is
// broad), closes the rules, a click anywhere else turns the page.
constexpr int kCloseMarkLeft = 610, kCloseMarkTop = 3, kCloseMarkRight = 629, kCloseMarkBottom = 18;
constexpr int kCloseAreaLeft = 576, kCloseAreaBottom = 25;

bool OnCloseMark(const Press& p) { return p.x >= kCloseAreaLeft && p.y <= kCloseAreaBottom; }

void DrawHelpPage(const HelpText& help, int page) {
    Box(0, 0, 639, 349);
    SetFillStyle(SolidFill, kBoxFill);
    SetColor(kHint);
    Bar3D(kCloseMarkLeft, kCloseMarkTop, kCloseMarkRight, kCloseMarkBottom, 0, false);
    Text(kCloseMarkLeft + 6, kCloseMarkTop + 4, kText, "X");
    const int pages = static_cast<int>(help.pages.size());
    if (pages == 0) {
        Centred(8, kTitle, Tr("VALMORADA  -  HOW TO PLAY"));
        Centred(160, kText, help.problem);
        Centred(176, kText, Tr("The game goes on without it."));
    } else {
        const auto& lines = help.pages[page];
        Centred(8, kTitle, Trimmed(lines[0]));
        for (std::size_t i = 1; i < lines.size(); ++i) Text(16, 26 + 10 * static_cast<int>(i - 1), kText, lines[i]);
        // Below the page's last possible line.
        if (page == pages - 1 && !help.cut.empty()) Centred(322, kHint, help.cut);
    }
    std::string hint = Tr("Esc: back to the game");
    if (pages > 1) hint = Tr("Page %1 of %2    PgUp, PgDn, arrows: turn the page    %3", page + 1, pages, hint);
    Centred(336, kHint, hint);
}

Outcome Help(std::vector<std::string>& shown) {
    const HelpText help = ReadHelpFile();
    const int pages = static_cast<int>(help.pages.size());
    if (pages == 0) shown.push_back(help.problem);

    int page = 0;
    for (;;) {
        SetActivePage(visualPage);
        DrawHelpPage(help, page);
        if (pages > 0) shown.push_back(Trimmed(help.pages[page][0]));
        if (pages > 0 && page == pages - 1 && !help.cut.empty()) shown.push_back(help.cut);
        int to = page;
        Press p;
        do {
            p = NextPress();
            switch (p.what) {
                case Key::Up: to = std::max(page - 1, 0); break;
                case Key::Down: to = std::min(page + 1, std::max(pages - 1, 0)); break;
                // A reader's tap means the next page; closing is the mark's.
                case Key::Click:
                    if (OnCloseMark(p)) return {};
                    to = std::min(page + 1, std::max(pages - 1, 0));
                    break;
                case Key::Home: to = 0; break;
                case Key::End: to = std::max(pages - 1, 0); break;
                case Key::Close:
                case Key::CloseButton:
                case Key::Overlay: return Ending(p, kHelpKey);
                default: break;
            }
        } while (to == page);
        page = to;
    }
}

// --- F3: the computers' pace ----------------------------------------------------

Outcome Speed(std::vector<std::string>& shown) {
    for (;;) {
        const std::string name = Tr(ComputerSpeedName(ChangeComputerSpeed()));
        SetActivePage(visualPage);
        Box(224, 150, 415, 190);
        Centred(158, kTitle, Tr("COMPUTERS' SPEED"), 224, 415);
        Centred(174, kText, name, 224, 415);
        shown.push_back(name);
        const Press p = NextPress(MonotonicMs() + kSpeedBoxMs);
        // F3 again steps on to the next pace.
        if (p.what == Key::Overlay && p.scan == kSpeedKey) continue;
        if (p.what == Key::Timeout) return {};
        return Ending(p, kSpeedKey);
    }
}

// --- F4: the table ----------------------------------------------------------------

bool StillIn(int p) { return players[p].icon != 0; }

// Who plays the seat: H a human, or a computer at the seat's level (C, E, S),
// each letter the one the legend under the table gives in the game's language.
std::string Plays(int p) {
    static constexpr const char* kLevelLetters[] = {TrKey("C"), TrKey("E"), TrKey("S")};
    if (!players[p].isComputer) return Tr("H");
    return Tr(kLevelLetters[static_cast<int>(gameState.levels[p])]);
}

void DrawOwnerMark(int s) {
    const Square& sq = squares[s];
    int x, y;
    OwnerMarkCorner(s, x, y);
    SetFillStyle(SolidFill, OwnerColour(sq.owner));
    SetColor(0);
    Bar3D(x, y, x + kOwnerMarkSize - 1, y + kOwnerMarkSize - 1, 0, false);
    Text(x + 2, y + 2, 0, std::to_string(sq.owner));
    if (sq.bankrupt) {
        SetFillStyle(SolidFill, 0);
        Bar(x - 4, y + 5, x + kOwnerMarkSize + 3, y + 6);
    }
}

Outcome Table(std::vector<std::string>& shown) {
    SetActivePage(visualPage);
    const int count = std::min<int>(playerCount, 6);
    constexpr int left = 58, right = 418, top = 84;
    const int bottom = top + 98 + 10 * std::max(count, 1);
    Box(left, top, right, bottom);
    Centred(top + 6, kTitle, Tr("THE TABLE"), left, right);
    const std::string header = Tr("   Name          Cash   Worth Bus Rel Crt  P");
    Text(left + 8, top + 22, kTitle, header);
    shown.push_back(Trimmed(header));
    if (count == 0) Text(left + 8, top + 34, kText, Tr("   No players yet."));
    for (int p = 1; p <= count; ++p) {
        const Player& pl = players[p];
        SquareList list{};
        const int businesses = OwnedBusinesses(p, list);
        char figures[64];
        std::snprintf(figures, sizeof figures, " %3d %3d %3d", businesses, pl.dismissCards, pl.courtTurns);
        const bool in = StillIn(p);
        const std::string row = Padded(Trimmed(pl.name), 10) + " " + FormatCash(pl.cash, 7) + " " +
                                FormatCash(pl.cash + HoldingsValue(p), 7) + figures + " " + Plays(p);
        const int y = top + 24 + 10 * p;
        if (p == currentPlayer && in) Text(left + 8, y, kTitle, "\x10");
        SetFillStyle(SolidFill, in ? OwnerColour(p) : kGone);
        Bar(left + 16, y - 1, left + 24, y + 7);
        Text(left + 17, y, 0, std::to_string(p));
        Text(left + 32, y, in ? kText : kGone, in ? row : Tr("%1 has left the game", Padded(Trimmed(pl.name), 10)));
        shown.push_back(std::string(p == currentPlayer && in ? "> " : "") + std::to_string(p) + " " +
                        (in ? row : Tr("%1 has left the game", Trimmed(pl.name))));
    }
    const int notes = top + 40 + 10 * std::max(count, 1);
    Text(left + 8, notes, kHint, Tr("Worth: cash and what his offices and"));
    Text(left + 8, notes + 10, kHint, Tr("businesses would raise. On the board: the"));
    Text(left + 8, notes + 20, kHint, Tr("owner's number, struck through: bankrupt."));
    Text(left + 8, notes + 30, kHint, Tr("P: H human, C Classic, E Easy, S Strong."));
    Centred(notes + 44, kHint, Tr("Any key: back to the game"), left, right);

    for (uint8_t s : ownableSquares) {
        const Square& sq = squares[s];
        if (sq.owner < 1 || sq.owner > count) continue;
        DrawOwnerMark(s);
        shown.push_back(Trimmed(squareNames[s]) + " " + std::to_string(sq.owner) + (sq.bankrupt ? " bankrupt" : ""));
    }
    return Ending(NextPress(), kTableKey);
}

// --- F5: what happened ---------------------------------------------------------------

constexpr int kHistoryTop = 28, kHistoryPitch = 9, kHistoryRows = 34;
static_assert(kHistoryTop + kHistoryPitch * (kHistoryRows - 1) + 8 < 336, "the last row clears the hint");
constexpr std::size_t kIndent = 4;

// An event's rows: broken at blanks, the later rows indented. A "$" keeps the
// figure after it on its row, so an amount is read whole.
std::vector<std::string> EventRows(const std::string& event) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < event.size();) {
        std::size_t end = event.find(' ', at);
        if (end != std::string::npos && event.compare(at, end - at, "$") == 0) end = event.find(' ', end + 1);
        if (end == std::string::npos) end = event.size();
        words.push_back(event.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> rows;
    std::string row;
    auto room = [&] { return static_cast<std::size_t>(kHelpColumns) - (rows.empty() ? 0 : kIndent); };
    for (std::string word : words) {
        if (!row.empty() && row.size() + 1 + word.size() <= room()) {
            row += ' ' + word;
            continue;
        }
        if (!row.empty()) rows.push_back(row);
        // A word wider than a whole row is split where the row ends.
        while (word.size() > room()) {
            rows.push_back(word.substr(0, room()));
            word.erase(0, room());
        }
        row = word;
    }
    rows.push_back(row);
    for (std::size_t i = 1; i < rows.size(); ++i) rows[i].insert(0, kIndent, ' ');
    return rows;
}

Outcome History(std::vector<std::string>& shown) {
    SetActivePage(visualPage);
    Box(0, 0, 639, 349);
    Centred(8, kTitle, Tr("WHAT HAPPENED  (the latest last)"));
    const std::vector<std::string> events = RecentEvents();
    if (events.empty()) Centred(160, kText, Tr("Nothing yet."));
    // The latest events that fit, each whole: the oldest give way.
    std::vector<std::string> rows;
    for (auto e = events.rbegin(); e != events.rend(); ++e) {
        const std::vector<std::string> own = EventRows(*e);
        if (rows.size() + own.size() > static_cast<std::size_t>(kHistoryRows)) break;
        rows.insert(rows.begin(), own.begin(), own.end());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Text(16, kHistoryTop + kHistoryPitch * static_cast<int>(i), kText, rows[i]);
        shown.push_back(rows[i]);
    }
    Centred(336, kHint, Tr("Any key: back to the game"));
    return Ending(NextPress(), kHistoryKey);
}

Outcome Run(int scan, std::vector<std::string>& line) {
    switch (scan) {
        case kHelpKey: line.push_back("help"); return Help(line);
        case kSpeedKey: line.push_back("speed"); return Speed(line);
        case kTableKey: line.push_back("table"); return Table(line);
        default: line.push_back("history"); return History(line);
    }
}

bool OpenOverlays(int scan) {
    if (!GraphicsOpen()) return false;
    ScreenSnapshot before;
    bool closeButton = false;
    while (scan != 0 && !closeButton) {
        std::vector<std::string> line{"overlay"};
        const Outcome o = Run(scan, line);
        before.Restore();
        Transcript(line);
        closeButton = o.closeButton;
        scan = o.next;
    }
    return closeButton;
}

}  // namespace

void EnableOverlays() { SetOverlayHandler(OpenOverlays); }

HelpText ParseHelp(std::string_view text) {
    HelpText help;
    TextBuffer in{text};
    std::string line;
    std::vector<std::string> page;
    int number = 0;
    auto damaged = [&](const std::string& why) {
        help.pages.clear();
        help.problem = Tr("The help file %1 is damaged (line %2: %3).", kHelpFile, number, Tr(why));
        return help;
    };
    auto endPage = [&] {
        if (!page.empty()) help.pages.push_back(page);
        page.clear();
    };
    while (ReadTextLine(in, line, std::string::npos)) {
        ++number;
        if (line == "%") {
            endPage();
            continue;
        }
        if (line.size() > static_cast<std::size_t>(kHelpColumns)) return damaged(TrKey("too long"));
        for (char c : line)
            if (static_cast<unsigned char>(c) < 32 || c == 127) return damaged(TrKey("not text"));
        if (page.empty() && Trimmed(line).empty()) continue;  // blank lines before a heading
        if (static_cast<int>(page.size()) == kHelpRows) return damaged(TrKey("page too long"));
        page.push_back(line);
    }
    endPage();
    if (help.pages.empty()) {
        number = 0;
        help.problem = Tr("The help file %1 holds no page.", kHelpFile);
    }
    return help;
}

HelpText ReadHelpFile(std::size_t limit) {
    std::string text;
    bool more = false;
    HelpText help;
    if (!ReadFileStart(InLanguage(kHelpFile).c_str(), limit, text, more)) {
        help.problem = Tr("The help file %1 is missing.", kHelpFile);
        return help;
    }
    // A Ctrl-Z ends the text before the limit does; what lies past it does
    // not decide how the text is read either.
    if (const std::size_t z = text.find('\x1a'); z != std::string::npos) {
        text.resize(z);
        more = false;
    }
    // A line the limit cut through is left out whole.
    const std::size_t lastEnd = text.find_last_of("\r\n");
    if (more && lastEnd != std::string::npos) text.resize(lastEnd + 1);
    help = ParseHelp(CodePageFromFile(text));
    if (more && help.problem.empty()) {
        const std::string past =
            limit % (1 << 20) == 0 ? Tr("%1 MB", limit >> 20) : Tr("%1 bytes", limit);
        help.cut = Tr("The rest of %1, past %2, was left out.", kHelpFile, past);
    }
    return help;
}

int OwnerColour(int player) {
    constexpr int kColours[7] = {7, 12, 10, 14, 11, 13, 9};
    return kColours[std::clamp(player, 0, 6)];
}

void OwnerMarkCorner(int square, int& x, int& y) {
    // Over the token's place on the square, which every square has.
    const Square& sq = squares[std::clamp(square, 1, kSquareCount)];
    x = sq.tokenX + 28;
    y = sq.tokenY + 7;
}
