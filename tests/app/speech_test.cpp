// The window's speech: with a speech service the words of a turn reach it
// in the order the game shows and does them, and the game plays as without.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/run.h"
#include "app/runner_instruments.h"
#include "base/code_page.h"
#include "platform/headless/headless_platform.h"
#include "platform/speech.h"
#include "state/instruments.h"

namespace fs = std::filesystem;

namespace {

class FakeSpeech : public SpeechService {
public:
    std::vector<std::string> said;
    void speak(const std::string& words) override { said.push_back(words); }
};

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        char tmpl[] = "/tmp/valmorada-speech-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        for (const auto& entry : fs::directory_iterator(VALMORADA_GAME_DIR))
            fs::copy(entry.path(), dir_ / entry.path().filename());
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // The game's transcript of the keys, spoken through speech when given.
    std::vector<std::string> Play(const std::string& keys, SpeechService* speech) {
        std::vector<std::string> lines;
        HeadlessOptions options;
        options.seed = 7;
        options.keys = keys;
        options.transcript = [&lines](const std::string& line) { lines.push_back(line); };
        RunnerInstrumentOptions instrumentOptions;
        instrumentOptions.transcript = options.transcript;
        HeadlessPlatform machine(std::move(options));
        RunnerInstruments instruments(std::move(instrumentOptions));
        const ScopedInstruments installed(&instruments);
        if (speech) {
            SpeakingPlatform speaking(machine, *speech);
            RunProgram(speaking);
        } else {
            RunProgram(machine);
        }
        return lines;
    }
    fs::path old_, dir_;
};

// ANN (human) and HAL 9000 (computer); ANN throws a double onto a fee, pays
// it, looks at her assets, throws again and buys.
constexpr const char* kTurn = "ENTER ENTER ENTER ENTER \"Ann\" ENTER DOWN ENTER ESC ENTER ENTER ENTER ENTER ENTER";

TEST_F(SpeechTest, TheWordsOfATurnReachTheService) {
    FakeSpeech speech;
    const std::vector<std::string> withSpeech = Play(kTurn, &speech);
    const auto from = std::find(speech.said.begin(), speech.said.end(), "--- ANN's turn ---");
    ASSERT_NE(from, speech.said.end());
    EXPECT_EQ(std::vector<std::string>(from, speech.said.end()),
              (std::vector<std::string>{"--- ANN's turn ---", "ANN UP. Roll the dice", "ANN: rolled 1 and 1, doubles",
                                        "ANN: moved to LAUGH BREAK", "ANN: paid $250 to the bank for LAUGH BREAK",
                                        "ANN. You paid $ 250 to the bank.", "Cash: $ 24750", "ANN UP. Roll the dice",
                                        "ANN: rolled 1 and 2", "ANN: moved to LA CANTINA", "ANN. Buy this property",
                                        "ANN: bought LA CANTINA for $6000",
                                        "Cash: $ 18750. 6. LA CANTINA, owned by ANN, ANN is here"}));
    // Speaking changes nothing of the game.
    const std::vector<std::string> without = Play(kTurn, nullptr);
    for (std::size_t i = 0; i < without.size(); ++i) ASSERT_EQ(withSpeech[i], without[i]) << i;
    ASSERT_EQ(withSpeech.size(), without.size());
}

TEST(SpeechWordsTest, TheFontsCharactersReachTheServiceAsUtf8) {
    EXPECT_EQ(Utf8LineFromCodePage("ESPA\xa5" "A \x9c" "5\t"), "ESPA\xc3\x91" "A \xc2\xa3" "5 ");
}

}  // namespace
