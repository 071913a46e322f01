// The card box as the player sees it: the card's lines and the prompt over the
// picture while it waits, and the screen put back exactly when it closes.
#include "screen/card_box.h"
#include "screen_support.h"

namespace {

class CardBoxTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        FlipPages();  // draw on page 1, show page 0, as during a game
        PaintPatterns();
        shown = CopyPage(visualPage);
        hidden = CopyPage(activePage);
    }
    Page shown, hidden;
};

TEST_F(CardBoxTest, ShowsTheLinesUntilEnterThenPutsTheScreenBack) {
    Seat({false, true});
    const CardLines lines{"ADVANCE TO START", "", "Collect $4000", std::string(40, 'W')};
    std::vector<std::string> seen;
    int waits = 0;
    watch.onWait = [&] {
        ++waits;
        const int v = GetVisualPage();
        seen.clear();
        for (int i = 0; i < 4; ++i) seen.push_back(ReadText(v, 69, 198 + 8 * i, static_cast<int>(lines[i].size()), 11));
        seen.push_back(ReadText(v, 69, 230, 35, 15));
        const Page p = CopyPage(v);
        // Black inside a light cyan outline with no top: (65, 190)-(393, 238).
        EXPECT_EQ(PixelOf(p, 65, 214), 11);
        EXPECT_EQ(PixelOf(p, 393, 214), 11);
        EXPECT_EQ(PixelOf(p, 200, 238), 11);
        EXPECT_EQ(PixelOf(p, 200, 192), 0);
        EXPECT_TRUE(SameOutside(p, shown, 65, 190, 393, 238));
        EXPECT_TRUE(CopyPage(activePage) == hidden);
    };
    // Every key but Enter, extended keys included, is read and ignored.
    Keys("\"x\" ESC F1 UP ENTER");

    ShowCardBox(lines);

    EXPECT_EQ(waits, 5);
    EXPECT_EQ(seen, (std::vector<std::string>{lines[0], lines[1], lines[2], lines[3],
                                              "        Press <ENTER> to continue. "}));
    EXPECT_EQ(transcript, (std::vector<std::string>{Tabs({"card", lines[0], lines[1], lines[2], lines[3]})}));
    EXPECT_TRUE(CopyPage(visualPage) == shown);
    EXPECT_TRUE(CopyPage(activePage) == hidden);
    EXPECT_EQ(GetActivePage(), activePage);
}

}  // namespace
