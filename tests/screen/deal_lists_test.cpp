// The deal screen's two lists as a dialog: what it hands back for the keys
// pressed, its transcript line, and the screen put back when it closes.
#include "screen/deal_lists.h"
#include "screen_support.h"

namespace {

class DealListsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LoadBoard();
        FlipPages();  // draw on page 1, show page 0, as during a game
        PaintPatterns();
        shown = CopyPage(visualPage);
        hidden = CopyPage(activePage);
    }
    static std::string Name(int s) {
        std::string n = squareNames[s];
        return n.erase(n.find_last_not_of(' ') + 1);
    }
    Page shown, hidden;
};

TEST_F(DealListsTest, HandsBackTheListEntryAndSquarePicked) {
    SquareList none{}, one{}, two{};
    one[1] = 2;
    one[2] = 4;
    two[1] = 8;
    two[2] = 10;
    two[3] = 11;
    struct Case {
        const char* keys;
        bool firstEmpty;
        DealChoice want;
    } cases[] = {
        {"ENTER", false, {1, 1, 2}},
        {"DOWN DOWN ENTER", false, {1, 2, 4}},            // the cursor stops at the last entry
        {"TAB DOWN DOWN ENTER", false, {2, 3, 11}},
        {"DOWN TAB DOWN TAB ENTER", false, {1, 2, 4}},    // each list keeps its own cursor
        {"TAB DOWN ESC", false, {0, 0, 0}},
        {"ENTER \"V\" SPACE TAB ENTER", true, {2, 1, 8}},  // nothing to act on in an empty list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        transcript.clear();
        Keys(c.keys);

        const DealChoice got = ChooseFromDealLists(c.firstEmpty ? none : one, two, c.firstEmpty ? 0 : 2, 3,
                                                   "ANN $  100.00", "BOB $  200.00");

        EXPECT_EQ(got.list, c.want.list);
        EXPECT_EQ(got.position, c.want.position);
        EXPECT_EQ(got.square, c.want.square);
        std::vector<std::string> line{"deal", "ANN $  100.00"};
        if (!c.firstEmpty) line.insert(line.end(), {Name(2), Name(4)});
        line.insert(line.end(), {"|", "BOB $  200.00", Name(8), Name(10), Name(11),
                                 "-> " + std::to_string(c.want.position)});
        EXPECT_EQ(transcript, std::vector<std::string>{Tabs(line)});
        EXPECT_EQ(platform().keysLeft(), 0u);
        EXPECT_TRUE(CopyPage(visualPage) == shown);
        EXPECT_TRUE(CopyPage(activePage) == hidden);
        EXPECT_EQ(GetActivePage(), activePage);
    }
}

}  // namespace
