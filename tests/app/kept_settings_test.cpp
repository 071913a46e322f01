// The settings file's keys in one table, and the one writer every owner keeps
// its keys through.
#include "app/kept_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/language_setting.h"
#include "state/settings.h"
#include "state/temp_dir.h"
#include "state/translation.h"

namespace {

// Binary mode keeps the line ends as they are in the file. A missing file reads as an empty
// string, the same as an empty one.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a directory of its own as the current one, because kSettingsFile is a relative
// name. TearDown moves back out before dir_ is destroyed.
class KeptSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buf[4096];
        // If the current directory cannot be told, "." makes the chdir in TearDown stay where it
        // is.
        old_ = getcwd(buf, sizeof buf) ? buf : ".";
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    }
    void TearDown() override {
        ReadKeptSettings();  // no copy keeper left behind
        [[maybe_unused]] int rc = chdir(old_.c_str());
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is in the file before the next call reads it.
    void Write(const std::string& text) { std::ofstream(kSettingsFile, std::ios::binary) << text; }

    TempDir dir_;
    std::string old_;
};

// A window size that is missing, no number or out of range gives no value at all, while the other
// keys fall back to a word: "no", "normal" or "modern". Accepted words come back in one spelling,
// so On gives "yes" and FASTEST gives "fastest", and a number loses its plus sign.
TEST_F(KeptSettingsTest, EachKeyIsReadAsTheGameTakesItOrFallsBack) {
    struct Case {
        const char* file;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"window_width = +1280\n", kWindowWidthKey, "1280"},
        {"window_width = 0\n", kWindowWidthKey, std::nullopt},
        {"window_width = 65536\n", kWindowWidthKey, std::nullopt},
        {"WINDOW_HEIGHT = 750\n", kWindowHeightKey, "750"},
        {"window_height = tall\n", kWindowHeightKey, std::nullopt},
        {"", kWindowHeightKey, std::nullopt},
        {"fullscreen = On\n", kFullscreenKey, "yes"},
        {"fullscreen = 0\n", kFullscreenKey, "no"},
        {"fullscreen = maybe\n", kFullscreenKey, "no"},
        {"", kFullscreenKey, "no"},
        {"computer_speed = FASTEST\n", kComputerSpeedKey, "fastest"},
        {"computer_speed = warp\n", kComputerSpeedKey, "normal"},
        {"", kComputerSpeedKey, "normal"},
        {"board_view = Classic\n", kBoardViewKey, "classic"},
        {"board_view = modern\n", kBoardViewKey, "modern"},
        {"board_view = new\n", kBoardViewKey, "modern"},
        {"", kBoardViewKey, "modern"},
        {"speak = yes\n", kSpeakKey, "yes"},
        {"", kSpeakKey, "no"},
    };
    for (const Case& c : cases) {
        // Names the key and the file's text in a failure, since all rows share one EXPECT_EQ.
        SCOPED_TRACE(std::string(c.key) + " in '" + c.file + "'");
        Write(c.file);
        ReadKeptSettings();
        EXPECT_EQ(KeptSetting(c.key), c.value);
    }
    Write("window_width = 1000\n");
    ReadKeptSettings();
    EXPECT_EQ(KeptNumber(kWindowWidthKey), 1000);
    EXPECT_EQ(KeptNumber(kWindowHeightKey), std::nullopt);
}

// Each owner writes its own keys through the one writer, into the file as it
// stands: the other owner's keys, the player's lines and a line added while
// the game ran all stay.
TEST_F(KeptSettingsTest, OwnersKeepTheirKeysIntoTheFileAsItStands) {
    Write("# the player's notes\ncomputer_speed = fast\n");
    ReadKeptSettings();
    ASSERT_TRUE(KeepSettings(SettingOwner::Pace, {{kComputerSpeedKey, "fastest"}}));
    // Added after ReadKeptSettings and behind the game's back: the next KeepSettings must start
    // from the file as it is now, or this line would be lost.
    std::ofstream(kSettingsFile, std::ios::app) << "# added while the game ran\n";
    ASSERT_TRUE(KeepSettings(SettingOwner::Window,
                             {{kWindowWidthKey, "1000"}, {kWindowHeightKey, "750"}, {kFullscreenKey, "no"}}));
    // The speed keeps its place on the second line, while the window's keys, new to the file,
    // follow at the end in the order they were given.
    EXPECT_EQ(Read(kSettingsFile),
              "# the player's notes\ncomputer_speed = fastest\n# added while the game ran\n"
              "window_width = 1000\nwindow_height = 750\nfullscreen = no\n");
    EXPECT_EQ(KeptSetting(kComputerSpeedKey), "fastest") << "what was kept is what the game has now";
}

// Covers another owner's key, a key of its own together with another owner's, and a key that no
// owner has.
TEST_F(KeptSettingsTest, AKeyIsKeptOnlyByItsOwner) {
    Write("fullscreen = no\n");
    ReadKeptSettings();
    EXPECT_THROW(KeepSettings(SettingOwner::Pace, {{kWindowWidthKey, "1000"}}), std::logic_error);
    // The permitted key comes first on purpose: a writer that saved the pairs one by one would
    // have changed fullscreen to yes before it met the refused one. The check of the file below
    // would show that.
    EXPECT_THROW(KeepSettings(SettingOwner::Window, {{kFullscreenKey, "yes"}, {kComputerSpeedKey, "fast"}}),
                 std::logic_error);
    EXPECT_THROW(KeepSettings(SettingOwner::Window, {{"volume", "3"}}), std::logic_error);
    EXPECT_EQ(Read(kSettingsFile), "fullscreen = no\n") << "nothing of a refused change is written";
}

TEST_F(KeptSettingsTest, TheCopyKeeperGetsEachNewTextAndNothingOfAFileLeftAlone) {
    // Being static, it can be used in the lambda without a capture. It also outlives the test,
    // hence the clear before use.
    static std::string copied;
    copied.clear();
    ReadKeptSettings([](const std::string& path, const std::string& text) {
        copied = path + "|" + text;
        return true;
    });
    // There is no settings file yet, so this call creates it. The keeper must get the path and the
    // complete new text, not just the changed key.
    ASSERT_TRUE(KeepSettings(SettingOwner::Pace, {{kComputerSpeedKey, "fast"}}));
    EXPECT_EQ(copied, std::string(kSettingsFile) + "|" + Read(kSettingsFile));

    copied.clear();
    // Settings::write refuses a file whose mode has no write bit, even for root, so the outcome
    // does not depend on who runs the tests.
    ASSERT_EQ(chmod(kSettingsFile, 0444), 0);
    EXPECT_FALSE(KeepSettings(SettingOwner::Pace, {{kComputerSpeedKey, "fastest"}}));
    EXPECT_EQ(copied, "");
    EXPECT_EQ(Read(kSettingsFile), "computer_speed = fast\n");
}

}  // namespace

// The language: chosen for a run it is kept for the next; the file's word
// counts without a choice; one the game has no translation of leaves English.
class LanguageSettingTest : public KeptSettingsTest {
protected:
    void SetUp() override {
        // Must come first: it enters the test's own directory, where lang/ is then made. Only "es"
        // gets a file there, which leaves "fr" a well-formed code without a translation.
        KeptSettingsTest::SetUp();
        mkdir("lang", 0700);
        std::ofstream("lang/es.txt") << "msgid \"START\"\nmsgstr \"SALIDA\"\n";
    }
    void TearDown() override {
        // The language and its texts belong to the whole process, so Spanish left on would reach
        // the tests that follow.
        SetLanguage("en");
        KeptSettingsTest::TearDown();
    }
};

// Each row gives the file before, the choice for this run, the language that results and the file
// after; a null file means there is none. A choice that fails does not fall back to the file's
// word: "fr" chosen over "language = es" gives English, and the file still says es.
TEST_F(LanguageSettingTest, ALanguageChosenIsKeptAndTheFilesWordCountsWithoutOne) {
    struct Case {
        const char* what;
        const char* file;
        std::optional<std::string> chosen;
        const char* language;
        const char* fileAfter;
    } cases[] = {
        {"no file, no choice", nullptr, std::nullopt, "en", nullptr},
        {"chosen", "# mine\n", "es", "es", "# mine\nlanguage = es\n"},
        {"the file's", "language = es\n", std::nullopt, "es", "language = es\n"},
        {"chosen over the file's", "language = es\n", "en", "en", "language = en\n"},
        {"one without a translation", "language = fr\n", std::nullopt, "en", "language = fr\n"},
        {"chosen without a translation: not kept", "language = es\n", "fr", "en", "language = es\n"},
        {"no word of a language", "language = ../es\n", std::nullopt, "en", "language = ../es\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(kSettingsFile);
        if (c.file) Write(c.file);
        // The row before may have left Spanish on, and a row that expects "en" must not inherit
        // it.
        SetLanguage("en");
        ReadKeptSettings();
        UseLanguage(c.chosen);
        EXPECT_EQ(Language(), c.language);
        // Checks the loaded texts too, not just the language code.
        EXPECT_EQ(Tr("START"), std::string(c.language) == "es" ? "SALIDA" : "START");
        // Read gives an empty string for a missing file as well, so only access can tell that none
        // was written.
        if (c.fileAfter)
            EXPECT_EQ(Read(kSettingsFile), c.fileAfter);
        else
            EXPECT_NE(access(kSettingsFile, F_OK), 0) << "a file written for nothing";
    }
}
