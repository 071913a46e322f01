// The board's view kept in the settings file across runs.
#include "app/view_setting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/kept_settings.h"
#include "screen/board_view.h"
#include "state/settings.h"
#include "state/temp_dir.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ViewSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetBoardView();
        char buf[4096];
        old_ = getcwd(buf, sizeof buf) ? buf : ".";
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    }
    void TearDown() override {
        ResetBoardView();
        [[maybe_unused]] int rc = chdir(old_.c_str());
    }
    void Write(const std::string& text) { std::ofstream(kSettingsFile, std::ios::binary) << text; }
    // As an entry starts: the file read, then the view taken from it or chosen.
    void Start(std::optional<BoardView> chosen = std::nullopt) {
        ReadKeptSettings();
        UseKeptBoardView(chosen);
    }

    TempDir dir_;
    std::string old_;
};

// Without a word it knows the game starts modern; a view the player chose at
// the start counts and is kept, beside the file's other lines, for the next.
TEST_F(ViewSettingTest, TheKeptViewOrTheModernOneAndAChosenViewIsKept) {
    struct Case {
        const char* file;
        std::optional<BoardView> chosen;
        BoardView shown;
        const char* kept;  // what the file then says; nullptr: nothing written
    };
    const Case cases[] = {
        {"", std::nullopt, BoardView::Modern, nullptr},
        {"board_view = sideways\n", std::nullopt, BoardView::Modern, "sideways"},
        {"board_view = CLASSIC\n", std::nullopt, BoardView::Classic, "CLASSIC"},
        {"# mine\nboard_view = modern\n", BoardView::Classic, BoardView::Classic, "classic"},
        {"board_view = classic\n", BoardView::Modern, BoardView::Modern, "modern"},
        {"", BoardView::Classic, BoardView::Classic, "classic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ResetBoardView();
        unlink(kSettingsFile);
        if (*c.file) Write(c.file);
        Start(c.chosen);
        EXPECT_EQ(CurrentBoardView(), c.shown);
        if (!c.kept) {
            EXPECT_NE(access(kSettingsFile, F_OK), 0) << "a file written for the view it had";
            continue;
        }
        EXPECT_EQ(Settings::Read(kSettingsFile).get(kBoardViewKey), c.kept);
        if (std::string(c.file).find("# mine") != std::string::npos) {
            EXPECT_NE(Read(kSettingsFile).find("# mine"), std::string::npos);
        }
        // The next start, without a choice, shows it again.
        ResetBoardView();
        Start();
        EXPECT_EQ(CurrentBoardView(), c.shown);
    }
}

}  // namespace
