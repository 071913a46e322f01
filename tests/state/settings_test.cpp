#include "state/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/temp_dir.h"

using namespace std::string_literals;

namespace {

// A file of these bytes and this mode, whatever the umask.
void TempWrite(const std::string& path, const std::string& bytes, mode_t mode) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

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

TEST(Settings, EveryLineIsWrittenBackAsItWasButTheKeysSet) {
    // The game owns window_width and fullscreen here; every other line, sound
    // or not, is the player's or another game's.
    const std::string longComment = "# " + std::string(600, 'n');
    const std::string theirs =
        "  # indented note  \r\n"
        "no equals sign here\n"
        "\n"
        "   \t\n"
        "bell\x07 = 1\n"
        "nul = a\0b\n"
        "\xff\xfe not text\n"
        " = a value without a key\n"
        "future_key=kept  as  it was \r\n" +
        longComment + "\n"s;
    Settings s = Settings::Parse(theirs + "Window_Width = 800\r\nwindow_width=900\r\nlast = no line end");
    EXPECT_EQ(s.text(), theirs + "Window_Width = 800\r\nwindow_width=900\r\nlast = no line end\n");
    s.setInt("window_width", 1280);
    s.setBool("fullscreen", true);
    EXPECT_EQ(s.text(), theirs + "window_width = 1280\r\nlast = no line end\nfullscreen = yes\n");
    EXPECT_EQ(Settings::Parse(s.text()).text(), s.text());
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
    s.set("pace", " fast\x03 ");  // kept as reading it back gives it
    EXPECT_EQ(s.get("pace"), "fast");
    EXPECT_EQ(s.text(),
              "# the player's choices\n"
              "computer speed = 3\n"
              "future key = kept as it was\n"
              "window_width = 1280\n"
              "fullscreen = yes\n"
              "name = two lines\n"
              "pace = fast\n");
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

// What stands at the file's name, as it was: its kind and bytes.
std::string Describe(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISLNK(st.st_mode)) return "a link to " + std::filesystem::read_symlink(path).string();
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    const std::string bytes = ReadBytes(path);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", st.st_mode & 0777);
    return "mode " + std::string(mode) + ", " + std::to_string(bytes.size()) + " bytes: " + bytes.substr(0, 60);
}

// Who plays in these cases: the tests' own user, or nobody when they run as
// root (file modes bind root only by the write bits). Null when nobody is not there.
const passwd* Player() {
    static const passwd* player = geteuid() == 0 ? getpwnam("nobody") : getpwuid(geteuid());
    return player;
}

// Read, set and write as the player. True when write() said it wrote.
bool WriteAsPlayer(const std::string& dir, const std::string& path) {
    const auto readSetWrite = [&] {
        Settings s = Settings::Read(path);
        s.setBool("fullscreen", true);
        std::string why;
        const bool wrote = s.write(path, &why);
        return wrote || why.empty();  // refused without a reason: counted as written
    };
    if (geteuid() != 0) return readSetWrite();
    EXPECT_EQ(chmod(dir.c_str(), 0777), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(Player()->pw_gid) != 0 || setuid(Player()->pw_uid) != 0) _exit(2);
        _exit(readSetWrite() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(dir.c_str(), 0700);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become " << Player()->pw_name;
    return !WIFEXITED(status) || WEXITSTATUS(status) != 1;
}

TEST(Settings, AFileItCouldNotReadWholeOrThatIsWriteProtectedIsLeftAlone) {
    if (!Player()) GTEST_SKIP() << "no account to play as";
    const std::string lines = "# mine\nwindow_width = 800\n";
    // A file of the player's own, or of root's when others is true.
    const auto file = [&](const std::string& bytes, mode_t mode, bool others = false) {
        return [=](const std::string& p) {
            TempWrite(p, bytes, mode);
            if (!others) {
                ASSERT_EQ(chown(p.c_str(), Player()->pw_uid, Player()->pw_gid), 0);
            }
        };
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    std::vector<Case> cases = {
        {"a file the player may not read", file(lines, 0200)},
        {"a write-protected file", file(lines, 0444)},
        {"a file longer than a settings file can be", file(lines + std::string(70000, '#') + "\nlast = 1\n", 0644)},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }},
        {"a link to nowhere", [](const std::string& p) { symlink("nowhere", p.c_str()); }},
    };
    // Only root can give the player a file of someone else's.
    if (geteuid() == 0) cases.push_back({"a file of someone else's the player may only read", file(lines, 0644, true)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File(kSettingsFile);
        c.make(path);
        const std::string before = Describe(path);
        EXPECT_FALSE(WriteAsPlayer(dir.path(), path));
        EXPECT_EQ(Describe(path), before);
        EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{kSettingsFile}) << "a temporary file was left";
    }
    // The same file, the player's to read and write: rewritten with its lines.
    TempDir dir;
    const std::string path = dir.File(kSettingsFile);
    file(lines, 0644)(path);
    EXPECT_TRUE(WriteAsPlayer(dir.path(), path));
    EXPECT_EQ(ReadBytes(path), lines + "fullscreen = yes\n");
}

}  // namespace
