// The card texts "Surprise.txt": any file is read without harm when a card is
// drawn, the box shows at most 50 characters a line, and a file of plain
// lines shows exactly the four lines of the card drawn.
//
// Input: the file. The card drawn is 1 + (the file's size mod 38), so that
// every card, and every depth of reading, is reached.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "game/game.h"
#include "rules/rules.h"
#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/sprites.h"
#include "state/board_file.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "support/fuzz_support.h"

namespace {

constexpr std::size_t kShown = 50;

fuzz::ScratchGameDir* gDir = nullptr;

// The card's lines when the file is plain: lines end at LF or CR LF, no
// other CR and no Ctrl-Z, so that every reading of text lines agrees.
bool PlainLines(const std::string& text, int card, std::vector<std::string>& lines) {
    if (text.find('\x1a') != std::string::npos) return false;
    std::vector<std::string_view> all = fuzz::Split(text, "\n");
    if (!all.empty() && all.back().empty()) all.pop_back();  // the last line's end
    for (std::string_view& l : all) {
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.find('\r') != std::string_view::npos) return false;
    }
    lines.clear();
    for (int i = 4 * card - 4; i < 4 * card; ++i)
        lines.emplace_back(i < static_cast<int>(all.size()) ? all[i].substr(0, kShown) : std::string_view());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::GoodGameDir();
    gDir = new fuzz::ScratchGameDir("cards");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int card = 1 + static_cast<int>(size % 38);
    gDir->Restore();  // a card's effect may have written into the folder
    fuzz::InDirectory in(gDir->path());
    fuzz::WriteFile("Surprise.txt", text);

    HeadlessOptions options;
    options.keys = "ENTER ENTER ENTER ENTER";
    options.cards = {card};
    fuzz::Session session(std::move(options));
    InstallGameHooks();
    ReadBoardFile();
    fuzz::LoadPicturesAndSprites();
    playerCount = 2;
    for (int p = 1; p <= 2; ++p) {
        players[p].icon = static_cast<uint8_t>(10 + p);
        players[p].position = 5;
        players[p].cash = 25000;
        players[p].name = p == 1 ? "ALICE     " : "BOB       ";
    }
    currentPlayer = 1;

    try {
        DrawCard(card <= 19);
    } catch (const ProgramExit& e) {
        FUZZ_CHECK(e.code == kExitKeysExhausted, "exit " + std::to_string(e.code));
    } catch (const RunTimeError& e) {
        fuzz::Fail("run-time error " + RunTimeErrorReport(e));
    } catch (const std::exception& e) {
        if (fuzz::KnownThrowSite()) return 0;
        fuzz::FailOnException(e.what());
    }

    std::string shown;
    for (const std::string& line : session.transcript)
        if (line.rfind("card\t", 0) == 0) shown = line;
    FUZZ_CHECK(!shown.empty(), "no card shown");
    FUZZ_CHECK(shown.find('\n') == std::string::npos, "a card line holds a line end");
    std::vector<std::string> want;
    if (PlainLines(text, card, want)) {
        FUZZ_CHECK(shown == "card\t" + want[0] + "\t" + want[1] + "\t" + want[2] + "\t" + want[3],
                   "card " + std::to_string(card) + " shown as '" + shown + "'");
    } else {
        // Four lines of at most 50 characters each, whatever they hold.
        FUZZ_CHECK(shown.size() <= 5 + 4 * (kShown + 1), "card lines longer than the box");
    }
    return 0;
}
