// Saves killed half-way and saves still under way in another game: what the
// next save clears and what it must leave.
#include "state/replace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "state/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Large enough that a save spends its time writing, between creating its new
// file and putting it in place.
const std::string kLargeSave(8 << 20, 'x');

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The new file of a save under way beside GAME.PLY, once one has some of its
// text; "" when none shows within two seconds.
std::string NewFileWithText(const std::string& folder) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("GAME.PLY.tmp.", 0) == 0 && fs::file_size(e.path(), ec) > 0 && !ec) return name;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return "";
}

// A process that saves `saves` times (0: for ever) and exits 0 when every save
// succeeded.
pid_t StartSaving(const std::string& path, int saves) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (int i = 0; saves == 0 || i < saves; ++i)
            if (!ReplaceFile(path, kLargeSave)) _exit(1);
        _exit(0);
    }
    return pid;
}

TEST(ReplaceFile, TheNextSaveClearsWhatKilledSavesLeft) {
    TempDir dir;
    const std::string path = dir.File("GAME.PLY");
    for (int kill = 0; kill < 5; ++kill) {
        const pid_t saver = StartSaving(path, 0);
        ASSERT_GT(saver, 0);
        NewFileWithText(dir.path());
        ::kill(saver, SIGKILL);
        ASSERT_EQ(waitpid(saver, nullptr, 0), saver);
    }
    const auto names = Names(dir.path());
    ASSERT_GE(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.rfind("GAME.PLY.tmp.", 0) == 0; }),
              1)
        << "no kill came in the middle of a save";

    // Names that are not a save's new file are not the save's to remove.
    dir.Write("GAME.PLY.tmp.notes", "a player's own file");
    dir.Write("OTHER.PLY.tmp.1-2-3", "another file's");
    ASSERT_TRUE(ReplaceFile(path, "the next save\r\n"));
    EXPECT_EQ(ReadBytes(path), "the next save\r\n");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"GAME.PLY", "GAME.PLY.tmp.notes", "OTHER.PLY.tmp.1-2-3"}));
}

TEST(ReplaceFile, ASaveOfAnotherGameStillUnderWayIsLeftAlone) {
    TempDir dir;
    const std::string path = dir.File("GAME.PLY");
    const pid_t saver = StartSaving(path, 6);
    ASSERT_GT(saver, 0);
    // Held in the middle of a save: its new file has text but is not in place.
    std::string theirs;
    for (int attempt = 0; attempt < 50; ++attempt) {
        theirs = NewFileWithText(dir.path());
        if (theirs.empty()) break;
        ASSERT_EQ(::kill(saver, SIGSTOP), 0);
        if (fs::exists(dir.File(theirs))) break;
        theirs.clear();  // it was put in place meanwhile
        ASSERT_EQ(::kill(saver, SIGCONT), 0);
    }
    if (theirs.empty()) ::kill(saver, SIGKILL);
    ASSERT_FALSE(theirs.empty()) << "the other game was never held mid-save";

    EXPECT_TRUE(ReplaceFile(path, "my save\r\n"));
    EXPECT_TRUE(fs::exists(dir.File(theirs))) << theirs << " was removed while being written";
    EXPECT_EQ(ReadBytes(path), "my save\r\n");

    ASSERT_EQ(::kill(saver, SIGCONT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of the other game failed";
    EXPECT_EQ(ReadBytes(path), kLargeSave);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"GAME.PLY"}));
}

}  // namespace
