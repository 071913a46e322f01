/*
 * Surrounds each test with a reset program, a headless platform and instruments that force dice
 * and cards, and takes it all down again afterwards. Platform and instruments both report through
 * KeepLine, which feeds the two records that Lines and Has or the test itself read. A test then
 * seats players and loads either the squares alone or a whole temporary game directory. The
 * platform and instruments are reached through global pointers, so they have to be set before play
 * and cleared before the fixture dies.
 */
#include "support/game_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "game/game.h"
#include "screen/backend.h"
#include "screen/board_screen.h"
#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/pictures.h"
#include "screen/random.h"
#include "screen/sprites.h"
#include "state/board_file.h"
#include "state/game_state.h"

namespace fs = std::filesystem;

void GameTest::SetUp() {
    ResetProgram();
    HeadlessOptions options;
    options.transcript = [this](const std::string& line) { KeepLine(line); };
    RunnerInstrumentOptions instrumentOptions;
    // Copied here because options is moved from on the next line. Sharing one callback keeps the
    // lines of both sources in the order they were written.
    instrumentOptions.transcript = options.transcript;
    platform_ = std::make_unique<HeadlessPlatform>(std::move(options));
    instruments_ = std::make_unique<RunnerInstruments>(std::move(instrumentOptions));
    SetPlatform(platform_.get());
    SetInstruments(instruments_.get());
    // A fixed seed makes random draws that no test forces repeat from run to run.
    RandSeed(1);
    InitGraph(EGA, EGAHi, "");
    activePage = 0;
    visualPage = 1;
    char buf[4096];
    oldDir_ = getcwd(buf, sizeof buf) ? buf : ".";
}

// The order matters: the card file is closed and the old directory restored before the temporary
// one is removed. The global pointers are cleared while the objects still exist, as the
// unique_ptrs free them only with the fixture.
void GameTest::TearDown() {
    CloseCardsFile();
    if (!oldDir_.empty()) {
        [[maybe_unused]] int rc = chdir(oldDir_.c_str());
    }
    if (!workDir.empty()) {
        std::error_code ec;
        fs::remove_all(workDir, ec);
    }
    SetPlatform(nullptr);
    SetInstruments(nullptr);
}

void GameTest::Keys(const std::string& script) { platform_->addKeys(script); }

void GameTest::ForceDice(const std::vector<std::pair<int, int>>& throws) {
    instruments_->addDice(throws);
}

void GameTest::ForceCards(const std::vector<int>& cards) { instruments_->addCards(cards); }

// Takes at most six seats, one per name. {false, true} makes ANN a human with icon 11 and BOB a
// computer with icon 12.
void GameTest::Seat(const std::vector<bool>& computer, double cash) {
    static const char* const names[] = {"ANN", "BOB", "CAROL", "DAN", "EVE", "FRED"};
    playerCount = static_cast<uint8_t>(computer.size());
    for (int i = 1; i <= playerCount; ++i) {
        Player& p = players[i];
        p = Player{};
        p.icon = static_cast<uint8_t>(10 + i);
        p.position = 1;
        p.cash = cash;
        p.name = names[i - 1];
        p.isComputer = computer[i - 1];
    }
    currentPlayer = 1;
}

void GameTest::LoadBoard() { ReadBoardFileFrom(std::string(VALMORADA_DATA_DIR) + "/squares.dat"); }

void GameTest::UseGameDirectory() {
    std::string tmpl = (fs::temp_directory_path() / "valmorada-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's in tmpl. FAIL and ASSERT_EQ leave only this
    // function, so the calling test body still goes on.
    if (!mkdtemp(tmpl.data())) FAIL() << "mkdtemp failed";
    // Set before the copying starts, so TearDown also removes a half-filled directory.
    workDir = tmpl;
    for (const auto& entry : fs::directory_iterator(VALMORADA_GAME_DIR))
        fs::copy(entry.path(), fs::path(workDir) / entry.path().filename());
    ASSERT_EQ(chdir(workDir.c_str()), 0);
    ReadBoardFile();
    PrepareBoardScreen();
}

// The kind must be the whole first field: "menu" finds "menu\tFile" but not "menubar\tFile".
std::vector<std::string> GameTest::Lines(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& l : transcript)
        if (l.compare(0, kind.size(), kind) == 0 && (l.size() == kind.size() || l[kind.size()] == '\t'))
            out.push_back(l);
    return out;
}

bool GameTest::Has(const std::string& line) const {
    return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
}

void GameTest::KeepLine(const std::string& line) {
    written.push_back(line);
    transcript.push_back(WithoutDecider(line));
}

// "menu\t@2\tFile" becomes "menu\tFile", and "menu\t@2" becomes "menu". An "@" in a later field is
// left alone.
std::string WithoutDecider(const std::string& line) {
    const std::size_t field = line.find('\t');
    if (field == std::string::npos || line.compare(field + 1, 1, "@") != 0) return line;
    const std::size_t end = line.find('\t', field + 1);
    return line.substr(0, field) + (end == std::string::npos ? "" : line.substr(end));
}

std::string Tabs(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += '\t';
        line += fields[i];
    }
    return line;
}
