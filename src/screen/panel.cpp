#include "screen/panel.h"

#include <cmath>
#include <cstdio>

#include "base/key_codes.h"
#include "screen/backend.h"
#include "screen/decider.h"
#include "screen/history.h"
#include "state/format.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

// The open dialogs, innermost last, and what the backend was last shown.
std::vector<DialogView> gViews;
DialogView gShown;
// The last dialog said whole, for F6; the square F8 and F9 said last.
std::string gLastSaid;
int gSquareSaid = 0;

bool Wanted() { return HavePlatform() && CurrentPlatform().wantsWords(); }

// Each part a sentence of its own, unless it ends as one already; a card's
// lines and the console's run on as one text.
std::string Joined(const std::vector<std::string>& parts, bool runOn = false) {
    std::string out;
    for (const std::string& p : parts) {
        const std::string w = Words(p);
        if (w.empty()) continue;
        if (!out.empty()) out += runOn || std::string(".?!:").find(out.back()) != std::string::npos ? " " : ". ";
        out += w;
    }
    return out;
}

std::string Dollars(double amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, amount == std::floor(amount) ? "$%.0f" : "$%.2f", amount);
    return buf;
}

std::string PlayerName(int seat) {
    const std::string name = Words(players[seat].name);
    return name.empty() ? Tr("PLAYER %1", seat) : name;
}

// A colour group by the colour its mark is drawn in (groupColors).
const char* const kGroupWords[8] = {TrKey("GREEN"),  TrKey("BROWN"), TrKey("PINK"), TrKey("YELLOW"),
                                    TrKey("ORANGE"), TrKey("BLUE"),  TrKey("RED"),  TrKey("PURPLE")};

// Parts of one sentence, a comma between them.
std::string Listed(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// What is said of a dialog as it opens.
std::string Whole(const DialogView& v) {
    std::vector<std::string> parts{v.title};
    parts.insert(parts.end(), v.lines.begin(), v.lines.end());
    if (v.kind == "entry") parts.push_back(v.digitsOnly ? Tr("Type an amount") : Tr("Type a name"));
    if (v.cursor >= 0 && v.cursor < static_cast<int>(v.choices.size())) parts.push_back(v.choices[v.cursor].label);
    return Joined(parts, v.kind == "card" || v.kind == "text");
}

void Say(const std::string& words) {
    if (!words.empty()) CurrentPlatform().say(words);
}

// Tells the backend the innermost dialog when it changed, and says what is new.
void Publish() {
    DialogView now = gViews.empty() ? DialogView{} : gViews.back();
    if (now == gShown) return;
    const bool same = now.kind == gShown.kind && now.title == gShown.title && now.lines == gShown.lines &&
                      now.groups == gShown.groups;
    const bool cursorMoved = same && now.cursor != gShown.cursor;
    gShown = now;
    CurrentPlatform().showDialog(now);
    if (now.kind.empty()) return;
    if (!same) {
        gLastSaid = Whole(now);
        Say(gLastSaid);
    } else if (cursorMoved && now.cursor >= 0 && now.cursor < static_cast<int>(now.choices.size())) {
        Say(now.choices[now.cursor].label);
    }
}

std::vector<std::string> BoardWords() {
    std::vector<std::string> out;
    for (int s = 1; s <= kSquareCount; ++s) out.push_back(SquareWords(s));
    return out;
}

// The player F7 and F8 speak of: the one the dialog asks, else the one on turn.
int Speaker() {
    const int seat = Decider();
    if (seat >= 1 && seat <= playerCount) return seat;
    return currentPlayer >= 1 && currentPlayer <= playerCount ? currentPlayer : 0;
}

std::string Holdings(int seat) {
    if (seat == 0) return Tr("No game yet");
    const Player& p = players[seat];
    const std::string words = p.position >= 1 && p.position <= kSquareCount
                                  ? Tr("%1: %2, on %3", PlayerName(seat), Dollars(p.cash), Words(squareNames[p.position]))
                                  : Tr("%1: %2", PlayerName(seat), Dollars(p.cash));
    std::vector<std::string> held;
    for (int s = 1; s <= kSquareCount; ++s)
        if (squares[s].owner == seat)
            held.push_back(squares[s].bankrupt ? Tr("%1 (bankrupt)", Words(squareNames[s])) : Words(squareNames[s]));
    if (held.empty()) return Tr("%1. No businesses", words);
    return Tr("%1. Holds %2: %3", words, held.size(), Listed(held));
}

}  // namespace

KeyEvent PlainKey(int code) { return KeyEvent{static_cast<uint8_t>(code), 0, false}; }
KeyEvent ExtendedKey(int scan) { return KeyEvent{0, static_cast<uint8_t>(scan), true}; }

std::vector<KeyEvent> CursorKeys(int steps, std::vector<KeyEvent> then) {
    std::vector<KeyEvent> keys;
    for (; steps > 0; --steps) keys.push_back(ExtendedKey(kScanDown));
    for (; steps < 0; ++steps) keys.push_back(ExtendedKey(kScanUp));
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

DialogView WaitingForEnter(const std::string& kind, std::vector<std::string> lines) {
    DialogView v;
    v.kind = kind;
    v.lines = std::move(lines);
    v.choices.push_back({Tr("Continue (Enter)"), {PlainKey(kKeyEnter)}});
    return v;
}

DialogWords::DialogWords(DialogView view) : depth_(gViews.size()) {
    gViews.push_back({});
    update(std::move(view));
}

DialogWords::~DialogWords() {
    // A reset of the screen meanwhile has emptied the stack already.
    if (gViews.size() > depth_) gViews.resize(depth_);
    if (Wanted()) Publish();
}

void DialogWords::update(DialogView view) {
    if (!Wanted() || depth_ >= gViews.size()) return;
    // The screen's blanks line texts up in their boxes: words need none.
    view.title = Words(view.title);
    for (std::string& l : view.lines) l = Words(l);
    for (std::string& g : view.groups) g = Words(g);
    for (DialogChoice& c : view.choices) c.label = Words(c.label);
    view.decider = Decider();
    view.computer = DeciderIsComputer();
    if (playerCount > 0) view.board = BoardWords();
    gViews[depth_] = std::move(view);
    Publish();
}

std::string SquareWords(int square) {
    if (square < 1 || square > kSquareCount) return "";
    const Square& s = squares[square];
    std::vector<std::string> parts{Tr("%1. %2", square, Words(squareNames[square]))};
    if (s.group <= 7) parts.push_back(Tr("%1 GROUP", Tr(kGroupWords[s.group])));
    if (s.owner >= 1 && s.owner <= 6) {
        parts.push_back(Tr("owned by %1", PlayerName(s.owner)));
        if (s.offices > 0) parts.push_back(s.offices == 1 ? Tr("1 office") : Tr("%1 offices", s.offices));
        if (s.bankrupt) parts.push_back(Tr("in bankruptcy"));
    } else if (s.price > 0) {
        parts.push_back(Tr("for sale at %1", Dollars(s.price)));
    }
    for (int p = 1; p <= playerCount; ++p)
        // A player who left the game has no token any more.
        if (players[p].position == square && players[p].icon != 0) parts.push_back(Tr("%1 is here", PlayerName(p)));
    return Listed(parts);
}

bool IsSpeechKey(const KeyEvent& ev) {
    return ev.extended && ev.first == 0 && ev.second >= kRepeatKey && ev.second <= kPreviousSquareKey;
}

void SpeechKey(int scan) {
    if (!Wanted()) return;
    if (scan == kRepeatKey) {
        // The dialog as it stands now, else the last one said.
        const std::string again = gShown.kind.empty() ? gLastSaid : Whole(gShown);
        Say(again.empty() ? Tr("Nothing said yet") : again);
    } else if (scan == kHoldingsKey) {
        Say(Holdings(Speaker()));
    } else if (playerCount > 0) {
        const int step = scan == kNextSquareKey ? 1 : -1;
        if (gSquareSaid == 0) {
            const int seat = Speaker();
            const int at = seat ? players[seat].position : 1;
            gSquareSaid = at >= 1 && at <= kSquareCount ? at : 1;
        } else {
            gSquareSaid = (gSquareSaid - 1 + step + kSquareCount) % kSquareCount + 1;
        }
        Say(SquareWords(gSquareSaid));
    }
}

void SayEvent(const GameEvent& event) {
    if (Wanted()) Say(EventWords(event));
}

void ResetDialogWords() {
    gViews.clear();
    gShown = DialogView{};
    gLastSaid.clear();
    gSquareSaid = 0;
}
