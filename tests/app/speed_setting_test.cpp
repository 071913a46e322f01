// The computers' pace kept in the settings file across runs.
#include "app/speed_setting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/kept_settings.h"
#include "screen/pace.h"
#include "state/settings.h"
#include "state/temp_dir.h"

namespace {

// Each test works in a temporary directory of its own, so the settings file it writes by name
// lands there. Write lays the file down, Start reads it and applies the pace, and the checks look
// at both the pace in memory and the file on disk. The pace outlives a test, so it is reset before
// and after each.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SpeedSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPace();
        char buf[4096];
        old_ = getcwd(buf, sizeof buf) ? buf : ".";
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    }
    void TearDown() override {
        ResetPace();
        // Runs before the fixture's members are destroyed, so the process has left the directory
        // when dir_ goes.
        [[maybe_unused]] int rc = chdir(old_.c_str());
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Start
    // reads it.
    void Write(const std::string& text) { std::ofstream(kSettingsFile, std::ios::binary) << text; }
    // As an entry starts: the file read, then the pace taken from it.
    void Start() {
        ReadKeptSettings();
        UseKeptComputerSpeed();
    }

    TempDir dir_;
    std::string old_;
};

TEST_F(SpeedSettingTest, TheKeptPaceIsUsedAndEveryChangeIsKeptBesideTheOtherLines) {
    Write("# mine\nwindow_width = 1280\ncomputer_speed = Fast\n");
    Start();
    EXPECT_EQ(CurrentComputerSpeed(), ComputerSpeed::Fast);

    EXPECT_EQ(ChangeComputerSpeed(), ComputerSpeed::Fastest);
    const Settings kept = Settings::Read(kSettingsFile);
    EXPECT_EQ(kept.get(kComputerSpeedKey), "fastest");
    EXPECT_EQ(kept.get("window_width"), "1280");
    EXPECT_NE(Read(kSettingsFile).find("# mine"), std::string::npos);

    // The step after Fastest wraps round to Normal.
    EXPECT_EQ(ChangeComputerSpeed(), ComputerSpeed::Normal);
    EXPECT_EQ(Settings::Read(kSettingsFile).get(kComputerSpeedKey), "normal");
}

TEST_F(SpeedSettingTest, NoFileOrAWordItDoesNotKnowLeavesTheGamesOwnPace) {
    for (const char* text : {"", "computer_speed = warp\n", "computer_speed =\n"}) {
        SCOPED_TRACE(text);
        ResetPace();
        Write(text);
        Start();
        EXPECT_EQ(CurrentComputerSpeed(), ComputerSpeed::Normal);
    }
    // The loop's last pass left a file behind; having none is a separate case from an empty one.
    unlink(kSettingsFile);
    ResetPace();
    Start();
    EXPECT_EQ(CurrentComputerSpeed(), ComputerSpeed::Normal);
    ChangeComputerSpeed();
    EXPECT_EQ(Settings::Read(kSettingsFile).get(kComputerSpeedKey), "fast") << "the file is made";
}

}  // namespace
