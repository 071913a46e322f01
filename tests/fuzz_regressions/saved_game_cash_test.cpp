// Found by fuzzing the saved game: a cash value far below a cent, such as
// 1E-300, reads without error but is written back with a three-digit exponent,
// one character longer than the file's 17-character form. The game's real
// cannot hold it (its smallest magnitude is about 2.9E-39); a sound program
// refuses the file or keeps the value to what the form can write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/game_state.h"
#include "state/saved_game.h"
#include "state/temp_dir.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Two players on START, the first with the given cash line.
std::string TwoPlayerGame(const std::string& cash) {
    std::vector<std::string> lines = {"1", "2"};
    for (const char* v : {"11", "1", cash.c_str(), "0", "0", "ANN       ", "F", "F"}) lines.push_back(v);
    for (const char* v : {"14", "1", " 2.5000000000E+04", "0", "0", "BOB       ", "F", "F"}) lines.push_back(v);
    for (int b = 0; b < 32; ++b)
        for (const char* v : {"0", "0", "F"}) lines.push_back(v);
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

TEST(FuzzRegression, TinyCashIsSavedInTheSeventeenCharacterForm) {
    for (const char* cash : {" 1.0000000000E-300", "1E-100", "-4.2E-123"}) {
        ResetGameState();
        TempDir dir;
        if (ReadGameStateFile(dir.Write("GAME.PLY", TwoPlayerGame(cash))) != LoadOutcome::Loaded) continue;
        const std::vector<std::string> saved = Lines(GameStateText());
        ASSERT_GT(saved.size(), 4u);
        EXPECT_EQ(saved[4].size(), 17u) << cash << " saved as '" << saved[4] << "'";
    }
}

}  // namespace
