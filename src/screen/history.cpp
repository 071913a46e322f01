#include "screen/history.h"

#include <algorithm>
#include <array>
#include <deque>

#include "state/game_state.h"

namespace {

std::deque<std::string> gEvents;
// Where each player stood at the last event, to tell a move (by the dice or a
// card) without an event of its own.
std::array<int, 7> gKnownPosition{};
// The set-up's menus come before anyone's turn and are no part of a game.
bool gTurnSeen = false;

// Blanks at either end cut, runs of blanks made one.
std::string Words(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string Joined(const std::vector<std::string>& fields, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < fields.size(); ++i) {
        const std::string w = Words(fields[i]);
        if (w.empty()) continue;
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

// The number after "-> " in a dialog's last field, or -1.
int Result(const std::vector<std::string>& fields) {
    if (fields.empty() || fields.back().rfind("-> ", 0) != 0) return -1;
    try {
        return std::stoi(fields.back().substr(3));
    } catch (...) {
        return -1;
    }
}

bool OnTurn(int p) { return p >= 1 && p <= 6 && p <= playerCount; }

void Add(const std::string& name, const std::string& what) {
    if (what.empty()) return;
    gEvents.push_back(name.empty() ? what : name + ": " + what);
    while (gEvents.size() > kHistoryLength) gEvents.pop_front();
}

std::string Describe(const std::vector<std::string>& f, const std::string& name) {
    const std::string& kind = f[0];
    if (kind == "roll" && f.size() >= 3) {
        const std::string doubles = f[1] == f[2] ? ", doubles" : "";
        return "rolled " + f[1] + " and " + f[2] + doubles;
    }
    if (kind == "message") {
        // A message that starts with the player's name says it again.
        std::size_t from = 1;
        if (f.size() > 1 && Words(f[1]) == name) from = 2;
        return Joined(f, from, f.size());
    }
    if (kind == "card" && f.size() >= 2) return "drew " + Words(f[1]) + ": " + Joined(f, 2, f.size());
    if (kind == "menu" && f.size() >= 3) {
        const std::string title = Words(f[1]);
        const int chosen = Result(f);
        // The turn's own menu is followed by what it led to.
        if (title.size() > 3 && title.compare(title.size() - 3, 3, " UP") == 0) return "";
        if (chosen < 1 || chosen + 2 >= static_cast<int>(f.size())) return "";
        return "chose " + Words(f[chosen + 1]) + (title == name ? "" : " (" + title + ")");
    }
    if (kind == "list" && f.size() >= 3) {
        const std::string title = Words(f[1]);
        const int chosen = Result(f);
        // An assets view chooses nothing.
        if (title.rfind("Cash:", 0) == 0 || chosen < 1 || chosen + 2 >= static_cast<int>(f.size())) return "";
        return "chose " + Words(f[chosen + 1]) + " (" + title + ")";
    }
    if (kind == "entry" && f.size() >= 3) {
        const std::string typed = Words(f[2].substr(f[2].rfind("-> ", 0) == 0 ? 3 : 0));
        const std::string prompt = Words(f[1]);
        return "typed " + typed + (prompt.empty() ? "" : " (" + prompt + ")");
    }
    if (kind == "deal") {
        // Its captions are "NAME $cash"; the events after it tell the deal.
        const auto bar = std::find(f.begin(), f.end(), "|");
        if (bar == f.end() || bar + 1 == f.end()) return "";
        const std::string other = (bar + 1)->substr(0, (bar + 1)->rfind(" $"));
        return "deal screen with " + Words(other);
    }
    return "";
}

}  // namespace

void NoteEvent(const std::vector<std::string>& fields) {
    // The prompt bar and the overlays themselves are nothing that happened.
    if (fields.empty() || fields[0] == "prompt" || fields[0] == "overlay") return;
    if (fields[0] == "turn") {
        gTurnSeen = true;
        for (int p = 1; p <= 6; ++p) gKnownPosition[p] = players[p].position;
        const std::string name = fields.size() > 2 ? Words(fields[2]) : "";
        Add("", "--- " + name + "'s turn ---");
        return;
    }
    if (!gTurnSeen) return;
    const int p = currentPlayer;
    const std::string name = OnTurn(p) ? Words(players[p].name) : "";
    if (OnTurn(p) && players[p].position != gKnownPosition[p]) {
        gKnownPosition[p] = players[p].position;
        const int s = players[p].position;
        if (s >= 1 && s <= kSquareCount) Add(name, "moved to " + Words(squareNames[s]));
    }
    Add(name, Describe(fields, name));
}

std::vector<std::string> RecentEvents() { return {gEvents.begin(), gEvents.end()}; }

void ResetHistory() {
    gEvents.clear();
    gKnownPosition.fill(0);
    gTurnSeen = false;
}
