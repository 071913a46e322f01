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

#include "base/code_page.h"
#include "game/game.h"
#include "rules/rules.h"
#include "screen/card_picture.h"
#include "screen/decider.h"
#include "screen/sprites.h"
#include "state/board_file.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "support/fuzz_support.h"

namespace {

constexpr std::size_t kShown = 50;

fuzz::ScratchGameDir* gDir = nullptr;

// The card's four lines as the player reads them: the text up to the first
// Ctrl-Z, cut at each CR LF, CR or LF; each line cut to 50 characters; a tab
// in the transcript written as a blank. Missing lines are empty.
std::vector<std::string> CardLines(const std::string& text, int card) {
    std::string s = text.substr(0, text.find('\x1a'));
    std::vector<std::string> all;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            all.push_back(line);
            line.clear();
            open = false;
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            line += s[i] == '\t' ? ' ' : s[i];
            open = true;
        }
    }
    if (open) all.push_back(line);
    std::vector<std::string> lines;
    for (int i = 4 * card - 4; i < 4 * card; ++i)
        lines.push_back(i < static_cast<int>(all.size()) ? all[i].substr(0, kShown) : std::string());
    return lines;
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
    RunnerInstrumentOptions instruments;
    instruments.cards = {card};
    fuzz::Session session(std::move(options), std::move(instruments));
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
    // The file as the game reads it (UTF-8 or the font's own characters),
    // the lines as the transcript writes them (UTF-8).
    const std::vector<std::string> want = CardLines(CodePageFromFile(text), card);
    std::string line = "card\t" + DeciderField();
    for (int i = 0; i < 4; ++i) line += "\t" + Utf8FromCodePage(want[i]);
    FUZZ_CHECK(shown == line, "card " + std::to_string(card) + " shown as '" + shown + "'");
    return 0;
}
