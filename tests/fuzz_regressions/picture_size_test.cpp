// Found by fuzzing the picture files: a record whose block fits the record but
// is larger than the area the game saves under it (a square picture above
// 208 x 265, a sprite above 46 x 22) is drawn whole, and taking it away
// restores only the saved area: the rest stays on the board. And a sprite
// narrower than its 46-pixel area, near the right edge, is drawn, but its
// area crosses the edge, and a block that crosses the edge is never put back:
// the sprite stays. A sound program refuses such a record as damaged (error
// 100), or saves and restores what the picture covers.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/pictures.h"
#include "screen/sprites.h"
#include "state/errors.h"
#include "state/temp_dir.h"
#include "support/game_fixture.h"

namespace {

// A block of w x h pixels of colour 15, in a record of recordSize bytes.
std::string Record(int w, int h, std::size_t recordSize) {
    const std::size_t bpr = (w + 7) / 8;
    std::string r(recordSize, '\0');
    r[0] = static_cast<char>((w - 1) & 0xFF);
    r[1] = static_cast<char>((w - 1) >> 8);
    r[2] = static_cast<char>((h - 1) & 0xFF);
    r[3] = static_cast<char>((h - 1) >> 8);
    for (std::size_t i = 0; i < 4 * bpr * h; ++i) r[4 + i] = '\xFF';
    return r;
}

std::vector<uint8_t> Page(int page) {
    const uint8_t* p = PagePixels(page);
    return std::vector<uint8_t>(p, p + kScreenWidth * kScreenHeight);
}

struct Oversize {
    int w, h;
    int x = 200, y = 150;  // where the sprite is moved to
};

void PrintTo(const Oversize& o, std::ostream* os) { *os << o.w << " x " << o.h << " at " << o.x << "," << o.y; }

class CardPictureSizeTest : public GameTest, public ::testing::WithParamInterface<Oversize> {};

TEST_P(CardPictureSizeTest, TakingThePictureAwayLeavesNothingBehind) {
    TempDir dir;
    dir.Write("cards.pix", Record(208, 265, kCardRecordSize) + Record(GetParam().w, GetParam().h, kCardRecordSize));
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    const std::vector<uint8_t> shown = Page(visualPage), hidden = Page(activePage);
    try {
        ShowCardPicture(2);
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code, kErrReadPastEnd);  // refused as damaged: sound too
        return;
    }
    ShowCardPicture(0);
    EXPECT_TRUE(Page(visualPage) == shown) << GetParam().w << " x " << GetParam().h << " left pixels behind";
    EXPECT_TRUE(Page(activePage) == hidden);
}

INSTANTIATE_TEST_SUITE_P(FuzzRegression, CardPictureSizeTest, ::testing::Values(Oversize{208, 265}, Oversize{300, 80}, Oversize{64, 300}),
                         [](const auto& test) {
                             return std::to_string(test.param.w) + "x" + std::to_string(test.param.h);
                         });

class SpriteSizeTest : public GameTest, public ::testing::WithParamInterface<Oversize> {
protected:
    // Every sprite and mask of the given size; token 11 goes to (x, y) and
    // back to its place in the panel.
    void MoveTokenAwayAndBack() {
        TempDir dir;
        std::string file;
        for (int i = 0; i < kIconCount; ++i) file += Record(GetParam().w, GetParam().h, kIconRecordSize);
        dir.Write("icons.pix", file);
        dir.Write("iconmask.pix", file);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        try {
            LoadIcons();
            LoadIconMasks();
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code, kErrReadPastEnd);  // refused as damaged: sound too
            return;
        }
        InitSprites();
        RedrawTokens();
        const std::vector<uint8_t> page0 = Page(0), page1 = Page(1);
        const int16_t homeX = targetX[11], homeY = targetY[11];
        targetX[11] = static_cast<int16_t>(GetParam().x);
        targetY[11] = static_cast<int16_t>(GetParam().y);
        RedrawTokens();
        targetX[11] = homeX;
        targetY[11] = homeY;
        RedrawTokens();
        EXPECT_TRUE(Page(0) == page0) << GetParam().w << " x " << GetParam().h << " left pixels behind";
        EXPECT_TRUE(Page(1) == page1) << GetParam().w << " x " << GetParam().h << " left pixels behind";
    }
};

std::string SpriteCaseName(const ::testing::TestParamInfo<Oversize>& test) {
    return std::to_string(test.param.w) + "x" + std::to_string(test.param.h) + "_at_" + std::to_string(test.param.x);
}

TEST_P(SpriteSizeTest, ATokenMovedAwayAndBackLeavesNothingBehind) { MoveTokenAwayAndBack(); }

INSTANTIATE_TEST_SUITE_P(FuzzRegression, SpriteSizeTest,
                         ::testing::Values(Oversize{46, 22}, Oversize{46, 22, 600, 150}, Oversize{64, 16},
                                           Oversize{8, 66}),
                         SpriteCaseName);

// A sprite narrower than its area, near the right edge.
class SpriteAtTheEdgeTest : public SpriteSizeTest {};

TEST_P(SpriteAtTheEdgeTest, ATokenMovedAwayAndBackLeavesNothingBehind) { MoveTokenAwayAndBack(); }

INSTANTIATE_TEST_SUITE_P(FuzzRegression, SpriteAtTheEdgeTest,
                         ::testing::Values(Oversize{28, 22, 600, 150}, Oversize{1, 1, 612, 322}), SpriteCaseName);

}  // namespace
