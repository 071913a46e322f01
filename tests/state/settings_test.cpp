#include "state/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "state/temp_dir.h"

using namespace std::string_literals;

namespace {

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

TEST(Settings, ReadsKeyValueLinesAndSkipsDamagedOnes) {
    const Settings s = Settings::Parse(
        "# written by the game\r\n"
        "  window_width =  1280 \r\n"
        "Fullscreen=yes\n"
        "no equals sign here\n"
        " = a value without a key\n"
        "bell\x07 = 1\n"
        "nul = a\0b\n"
        "window_width = 1000\n"
        "empty =\n"
        "last line = without an end"s);
    EXPECT_EQ(s.get("window_width"), "1000");  // the later line counts
    EXPECT_EQ(s.get("FULLSCREEN"), "yes");
    EXPECT_EQ(s.get("empty"), "");
    EXPECT_EQ(s.get("last line"), "without an end");
    EXPECT_EQ(s.get("bell\x07"), std::nullopt);
    EXPECT_EQ(s.get("nul"), std::nullopt);
    EXPECT_EQ(s.get("no equals sign here"), std::nullopt);
    EXPECT_EQ(s.get("missing"), std::nullopt);
}

TEST(Settings, NumbersAndYesNo) {
    struct Case {
        const char* value;
        std::optional<int> number;  // from 0 to 5000
        std::optional<bool> flag;
    };
    const Case cases[] = {
        {"640", 640, {}},  {"+7", 7, {}},   {"0", 0, false},   {"1", 1, true},
        {"5001", {}, {}},  {"-1", {}, {}},  {"12x", {}, {}},   {"", {}, {}},
        {"99999999999999999999", {}, {}},   {"Yes", {}, true}, {"off", {}, false},
        {"TRUE", {}, true}, {"maybe", {}, {}},
    };
    for (const Case& c : cases) {
        const Settings s = Settings::Parse(std::string("k = ") + c.value);
        EXPECT_EQ(s.getInt("k", 0, 5000), c.number) << "'" << c.value << "'";
        EXPECT_EQ(s.getBool("k"), c.flag) << "'" << c.value << "'";
    }
}

TEST(Settings, SettingKeepsEveryOtherLine) {
    Settings s = Settings::Parse(
        "# the player's choices\n"
        "computer speed = 3\n"
        "Window_Width = 800\n"
        "future key = kept as it was\n"
        "window_width = 900\n");
    s.setInt("window_width", 1280);
    s.setBool("fullscreen", true);
    s.set("name", "two\nlines");
    EXPECT_EQ(s.text(),
              "# the player's choices\n"
              "computer speed = 3\n"
              "future key = kept as it was\n"
              "window_width = 1280\n"
              "fullscreen = yes\n"
              "name = two lines\n");
    // What it writes it reads back the same.
    EXPECT_EQ(Settings::Parse(s.text()).text(), s.text());
}

TEST(Settings, AFileThatIsNoSettingsFileReadsAsEmpty) {
    TempDir dir;
    EXPECT_EQ(Settings::Read(dir.File("none")).text(), "");
    EXPECT_EQ(Settings::Read(dir.path()).text(), "");
    // A pipe in its place: read without waiting for a writer.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_EQ(Settings::Read(dir.File("fifo")).text(), "");
    // A huge file of garbage: only its start is looked at.
    std::string big = "fullscreen = yes\n" + std::string(1 << 20, '\xff') + "\nwindow_width = 1\n";
    const Settings s = Settings::Read(dir.Write("big", big));
    EXPECT_EQ(s.getBool("fullscreen"), true);
    EXPECT_EQ(s.get("window_width"), std::nullopt);
}

TEST(Settings, WriteReplacesTheFileWhole) {
    TempDir dir;
    const std::string path = dir.File(kSettingsFile);
    dir.Write(kSettingsFile, "old = 1\n");
    Settings s = Settings::Read(path);
    s.setBool("fullscreen", false);
    ASSERT_TRUE(s.write(path));
    EXPECT_EQ(ReadBytes(path), "old = 1\nfullscreen = no\n");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{kSettingsFile}) << "a temporary file was left";

    const mode_t mask = umask(022);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(Settings, AFailedWriteLeavesEverythingAsItWas) {
    TempDir dir;
    EXPECT_FALSE(Settings::Parse("a = 1").write(dir.File("no such folder/" + std::string(kSettingsFile))));
    // A folder in the file's place cannot be replaced by a file.
    std::filesystem::create_directory(dir.File(kSettingsFile));
    EXPECT_FALSE(Settings::Parse("a = 1").write(dir.File(kSettingsFile)));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File(kSettingsFile)));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{kSettingsFile});
}

}  // namespace
