// The saved game "GAME.PLY": any bytes either load a game that a turn loop can
// play, or are refused; a loaded game saves back to a file that loads again
// to the same game, so a save never turns a good game into a damaged one, and
// that file cut before its last field is refused, never another game. A cut
// in the block after the game's own lines costs the game nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "state/errors.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/saved_game.h"
#include "support/fuzz_support.h"

namespace {

bool InColourGroup(int square) {
    for (const auto& group : groupMembers)
        for (uint8_t m : group)
            if (m != 0 && m == square) return true;
    return false;
}

void CheckRanges() {
    const int n = playerCount;
    FUZZ_CHECK(n >= 2 && n <= 6, "playerCount " + std::to_string(n));
    FUZZ_CHECK(currentPlayer >= 1 && currentPlayer <= n, "currentPlayer " + std::to_string(currentPlayer));
    int inGame = 0;
    for (int p = 1; p <= n; ++p) {
        const Player& pl = players[p];
        const std::string who = "player " + std::to_string(p) + ": ";
        FUZZ_CHECK(pl.icon == 0 || (pl.icon >= 11 && pl.icon <= 18), who + "icon " + std::to_string(pl.icon));
        if (pl.icon != 0) ++inGame;
        for (int q = 1; q < p; ++q)
            FUZZ_CHECK(pl.icon == 0 || players[q].icon != pl.icon, who + "shares a token");
        FUZZ_CHECK(pl.position >= 1 && pl.position <= kSquareCount, who + "position " + std::to_string(pl.position));
        FUZZ_CHECK(pl.courtTurns <= 3, who + "courtTurns " + std::to_string(pl.courtTurns));
        FUZZ_CHECK(std::isfinite(pl.cash) && pl.cash >= 0, who + "cash " + std::to_string(pl.cash));
        FUZZ_CHECK(pl.name.size() <= 10, who + "name too long");
    }
    FUZZ_CHECK(inGame >= 2, "fewer than two players left");
    for (uint8_t s : ownableSquares) {
        const Square& sq = squares[s];
        const std::string what = "square " + std::to_string(s) + ": ";
        FUZZ_CHECK(sq.offices <= 5, what + "offices " + std::to_string(sq.offices));
        FUZZ_CHECK(sq.offices == 0 || InColourGroup(s), what + "offices outside a colour group");
        FUZZ_CHECK(sq.owner <= n, what + "owner " + std::to_string(sq.owner));
        FUZZ_CHECK(sq.owner == 0 || players[sq.owner].icon != 0, what + "owned by a player who has left");
    }
}

bool Loads(LoadOutcome outcome) {
    return outcome == LoadOutcome::Loaded || outcome == LoadOutcome::LoadedNewerLeftOut ||
           outcome == LoadOutcome::LoadedDamagedLeftOut;
}

// The block after the game's own lines: its first line and version (2 only
// for the levels and refused offers version 1 has no place for), an event a
// line as its text reads back, the levels and refused offers, its last line.
void CheckBlockForm(const std::string& block) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < block.size();) {
        const std::size_t end = block.find("\r\n", pos);
        FUZZ_CHECK(end != std::string::npos, "a block line without CR LF");
        lines.push_back(block.substr(pos, end - pos));
        pos = end + 2;
    }
    FUZZ_CHECK(lines.size() >= 3 && lines.size() <= 2 + kKeptEvents + 6 + kMaxRefusedDeals + 1,
               std::to_string(lines.size()) + " block lines");
    FUZZ_CHECK(lines.front() == "[Valmorada]" && (lines[1] == "version = 1" || lines[1] == "version = 2") &&
                   lines.back() == "[end]",
               "the block's frame: " + block);
    bool newer = false;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind("level = ", 0) == 0 || lines[i].rfind("refused = ", 0) == 0) {
            newer = true;
            continue;
        }
        FUZZ_CHECK(lines[i].rfind("event = ", 0) == 0, "block line '" + lines[i] + "'");
        std::vector<std::string> fields;
        for (std::size_t at = 8, end; at < lines[i].size(); at = end + 1) {
            end = std::min(lines[i].find(' ', at), lines[i].size());
            fields.push_back(lines[i].substr(at, end - at));
        }
        GameEvent e;
        FUZZ_CHECK(ParseEventFields(fields, e) && EventFields(e) == fields, "event written as '" + lines[i] + "'");
    }
    FUZZ_CHECK(newer == (lines[1] == "version = 2"), "version " + lines[1] + " for its lines");
}

// Every line as the file's form has it: whole numbers, T or F, and cash in
// exactly 17 characters.
void CheckWrittenForm(const std::string& text) {
    std::size_t pos = 0;
    int line = 0;
    const int n = playerCount;
    while (pos < text.size() && line < 98 + 8 * n) {
        const std::size_t end = text.find("\r\n", pos);
        FUZZ_CHECK(end != std::string::npos, "a line without CR LF");
        const std::string value = text.substr(pos, end - pos);
        ++line;
        const int inPlayer = line >= 3 && line <= 2 + 8 * n ? (line - 3) % 8 + 1 : 0;
        if (inPlayer == 3) {
            FUZZ_CHECK(value.size() == 17, "cash written as '" + value + "'");
        } else if (inPlayer == 6) {
            FUZZ_CHECK(value.size() <= 10 && value.find('\r') == std::string::npos, "name '" + value + "'");
        } else if (inPlayer == 7 || inPlayer == 8 || (line > 2 + 8 * n && (line - 2 - 8 * n) % 3 == 0)) {
            FUZZ_CHECK(value == "T" || value == "F", "Boolean '" + value + "' at line " + std::to_string(line));
        } else {
            FUZZ_CHECK(!value.empty() && value.find_first_not_of("0123456789") == std::string::npos &&
                           (value == "0" || value[0] != '0'),
                       "integer '" + value + "' at line " + std::to_string(line));
        }
        pos = end + 2;
    }
    FUZZ_CHECK(line == 98 + 8 * n, std::to_string(line) + " lines for " + std::to_string(n) + " players");
    if (pos < text.size()) CheckBlockForm(text.substr(pos));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        fuzz::WriteTempFile("GAME.PLY", std::string_view(reinterpret_cast<const char*>(data), size));
    ResetGameState();
    const LoadOutcome outcome = ReadGameStateFile(path);
    FUZZ_CHECK(outcome != LoadOutcome::Missing, "an existing file reported missing");
    if (!Loads(outcome)) return 0;
    CheckRanges();
    if (outcome != LoadOutcome::Loaded) {
        FUZZ_CHECK(KeptEvents().empty(), "events kept from a block left out");
        FUZZ_CHECK(gameState.refusedDeals.empty(), "refused offers kept from a block left out");
    }
    for (const Deal& d : gameState.refusedDeals)
        FUZZ_CHECK(d.first >= 1 && d.first <= playerCount && d.second >= 1 && d.second <= playerCount &&
                       d.first != d.second && (d.fromFirst | d.fromSecond) != 0 && !(d.fromFirst & d.fromSecond),
                   "a refused offer no game makes");
    for (const GameEvent& e : KeptEvents())
        FUZZ_CHECK(e.player <= playerCount && e.other <= playerCount, "an event of a player beyond the game");

    const std::string first = GameStateText();
    CheckWrittenForm(first);
    const std::string again = fuzz::TempDir() + "/GAME2.PLY";
    FUZZ_CHECK(WriteGameStateFile(again), "could not write the game back");
    FUZZ_CHECK(fuzz::ReadFile(again) == first, "the file written is not the game's text");
    ResetGameState();
    FUZZ_CHECK(ReadGameStateFile(again) == LoadOutcome::Loaded, "a saved game does not load again:\n" + first);
    FUZZ_CHECK(GameStateText() == first, "saving and loading changed the game:\n" + first);

    // The last field of the game's own lines is a letter and its line end:
    // any shorter cut loses it.
    const std::string standard = StandardGameStateText();
    const std::size_t cut = size % (standard.size() - 2);
    const std::string cutPath = fuzz::WriteTempFile("GAME3.PLY", std::string_view(first).substr(0, cut));
    FUZZ_CHECK(ReadGameStateFile(cutPath) == LoadOutcome::Damaged,
               "cut after " + std::to_string(cut) + " bytes, it loads:\n" + first);
    FUZZ_CHECK(GameStateText() == first, "a refused file changed the game");

    // A cut in the block leaves the game's own lines whole.
    if (first.size() > standard.size() + 2) {
        const std::size_t blockCut = standard.size() + size % (first.size() - 2 - standard.size());
        const std::string blockCutPath = fuzz::WriteTempFile("GAME4.PLY", std::string_view(first).substr(0, blockCut));
        const LoadOutcome cutOutcome = ReadGameStateFile(blockCutPath);
        FUZZ_CHECK(cutOutcome == LoadOutcome::Loaded || cutOutcome == LoadOutcome::LoadedDamagedLeftOut,
                   "cut in the block after " + std::to_string(blockCut) + " bytes:\n" + first);
        FUZZ_CHECK(StandardGameStateText() == standard, "a cut in the block changed the game");
    }
    return 0;
}
