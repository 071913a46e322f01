// Tokens, dice, office markers and name labels on hand-made pictures: where
// each piece lands, on which page, and what the board looks like after it
// moves on.

#include "screen/board_screen.h"
#include "screen/card_picture.h"
#include "screen/sprites.h"
#include "screen_support.h"
#include "state/game_state.h"

namespace {

struct Rect {
    int x1, y1, x2, y2;
};

class SpritesTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        synthetic::WriteGameFiles(".");
        // The start-up's picture sequence.
        PrepareBoardScreen();

        const int places[][3] = {{1, 400, 300}, {9, 200, 300}, {2, 300, 250}, {6, 120, 200},
                                 {13, 40, 120}, {24, 300, 20}, {35, 420, 60}};
        for (const auto& p : places) {
            squares[p[0]].tokenX = static_cast<int16_t>(p[1]);
            squares[p[0]].tokenY = static_cast<int16_t>(p[2]);
        }
        playerCount = 2;
        currentPlayer = 1;
        players[1].icon = 11;
        players[1].name = "ANN";
        players[2].icon = 14;
        players[2].name = "BOB";
    }

    // The pixel a sprite of `picture` gives over `under` at (dx, dy) of its rectangle.
    static int SpriteOver(int picture, int dx, int dy, int under) {
        const auto mask = synthetic::SpriteMask(picture), image = synthetic::Sprite(picture);
        return (under & BlockPixel(mask, dx, dy)) | BlockPixel(image, dx, dy);
    }
    // The board at (x, y), with the sprites of `pictures` drawn at (sx, sy) in order.
    static bool ShowsSprites(const Page& p, int sx, int sy, std::initializer_list<int> pictures) {
        for (int dy = 0; dy < 22; ++dy)
            for (int dx = 0; dx < 46; ++dx) {
                int c = synthetic::BoardColour(sx + dx, sy + dy);
                for (int pic : pictures) c = SpriteOver(pic, dx, dy, c);
                if (PixelOf(p, sx + dx, sy + dy) != c) return false;
            }
        return true;
    }
    static bool PlainBoard(const Page& p, const Rect& r) {
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x)
                if (PixelOf(p, x, y) != synthetic::BoardColour(x, y)) return false;
        return true;
    }
    // The two pages differ only inside these rectangles.
    static bool DifferOnlyIn(const Page& a, const Page& b, const std::vector<Rect>& rects) {
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                if (PixelOf(a, x, y) == PixelOf(b, x, y)) continue;
                bool inside = false;
                for (const Rect& r : rects) inside = inside || (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2);
                if (!inside) return false;
            }
        return true;
    }
    static Rect SpriteRect(int x, int y) { return {x, y, x + 45, y + 21}; }
    void MoveToken(int slot, int square) {
        targetX[slot] = squares[square].tokenX;
        targetY[slot] = squares[square].tokenY;
        RedrawTokens();
    }
    // What may differ between the pages: the sprites and the labels.
    std::vector<Rect> Overlays() const {
        std::vector<Rect> r;
        for (int i = kDie1; i < kSpriteCount; ++i) r.push_back(SpriteRect(spriteX[i], spriteY[i]));
        for (int k = 0; k < 8; ++k) r.push_back({554, 25 + 42 * k, 634, 33 + 42 * k});
        return r;
    }
};

TEST_F(SpritesTest, PanelCarriesTheEightTokensOnBothPages) {
    for (int page = 0; page < 2; ++page)
        for (int slot = 11; slot <= 18; ++slot)
            EXPECT_TRUE(ShowsSprites(CopyPage(page), 570, 1 + 42 * (slot - 11), {slot})) << page << " " << slot;
    for (int slot = 0; slot <= 8; ++slot) EXPECT_TRUE(spriteX[slot] == 480 && spriteY[slot] == 1) << slot;
    // The dice off the screen until the first throw.
    for (int die : {kDie1, kDie2}) EXPECT_TRUE(spriteX[die] == 700 && targetX[die] == 700) << die;
    EXPECT_TRUE(DifferOnlyIn(CopyPage(0), CopyPage(1), {}));
}

TEST_F(SpritesTest, MovedTokenLeavesThePlainBoardAndThePanelBehind) {
    const Rect square1 = SpriteRect(400, 300), square9 = SpriteRect(200, 300);
    MoveToken(11, 1);
    EXPECT_TRUE(ShowsSprites(CopyPage(visualPage), 400, 300, {11}));
    EXPECT_TRUE(PlainBoard(CopyPage(activePage), square1));
    MoveToken(11, 9);
    for (int page = 0; page < 2; ++page) {
        EXPECT_TRUE(PlainBoard(CopyPage(page), square1)) << page;
        EXPECT_TRUE(ShowsSprites(CopyPage(page), 570, 1, {11})) << "panel, page " << page;
    }
    EXPECT_TRUE(ShowsSprites(CopyPage(visualPage), 200, 300, {11}));
    EXPECT_TRUE(PlainBoard(CopyPage(activePage), square9));
    // Only the shown page carries the pieces; otherwise the pages are equal.
    EXPECT_TRUE(DifferOnlyIn(CopyPage(0), CopyPage(1), Overlays()));
    EXPECT_EQ(spriteX[11], 200);
    EXPECT_EQ(spriteY[11], 300);
}

TEST_F(SpritesTest, HigherSlotIsDrawnOnTopOfASharedSquare) {
    targetX[14] = targetX[11] = squares[9].tokenX;
    targetY[14] = targetY[11] = squares[9].tokenY;
    RedrawTokens();
    EXPECT_TRUE(ShowsSprites(CopyPage(visualPage), 200, 300, {11, 14}));
    EXPECT_FALSE(ShowsSprites(CopyPage(visualPage), 200, 300, {14, 11}));
    // A token parked off the screen is neither drawn nor erased.
    targetX[14] = 700;
    RedrawTokens();
    EXPECT_TRUE(ShowsSprites(CopyPage(visualPage), 200, 300, {11}));
    RedrawTokens();
    EXPECT_TRUE(DifferOnlyIn(CopyPage(0), CopyPage(1), Overlays()));
}

TEST_F(SpritesTest, LabelsShowNamesRedForThePlayerOnTurnCyanOtherwise) {
    const Page hidden = CopyPage(activePage);
    DrawPlayerLabels();
    const Page p = CopyPage(visualPage);
    EXPECT_EQ(ReadText(visualPage, 554, 25, 3, 15), "ANN");
    EXPECT_EQ(ReadText(visualPage, 554, 25 + 42 * 3, 3, 15), "BOB");
    EXPECT_EQ(PixelOf(p, 634, 25), 4);
    EXPECT_EQ(PixelOf(p, 634, 25 + 42 * 3 + 8), 3);
    EXPECT_TRUE(CopyPage(activePage) == hidden);

    currentPlayer = 2;
    players[3].icon = 0;  // left the game: no label, no drawing
    playerCount = 3;
    DrawPlayerLabels();
    const Page q = CopyPage(visualPage);
    EXPECT_EQ(PixelOf(q, 634, 25), 3);
    EXPECT_EQ(PixelOf(q, 634, 25 + 42 * 3), 4);
    EXPECT_TRUE(DifferOnlyIn(p, q, {{554, 25, 634, 33}, {554, 151, 634, 159}}));
}

TEST_F(SpritesTest, DiceFallToRestShowingTheFacesTheyAreTold) {
    const Page hidden = CopyPage(activePage);
    struct Case {
        int d1, d2;
    } cases[] = {{3, 3}, {6, 6}, {1, 1}, {2, 5}, {4, 4}, {6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d1) + std::to_string(c.d2));
        transcript.clear();
        const int64_t start = MonotonicMs();
        ShowDiceThrow(c.d1, c.d2);
        // The picture alone: the throw's line is the rule's.
        EXPECT_TRUE(transcript.empty());
        // 12 to 15 steps, a step time between them.
        const int64_t steps = (MonotonicMs() - start) / kDiceStepMs + 1;
        EXPECT_GE(steps, 12);
        EXPECT_LE(steps, 15);

        EXPECT_EQ(spriteIcon[kDie1], c.d1 - 1);
        EXPECT_EQ(spriteIcon[kDie2], c.d2 - 1);
        EXPECT_EQ(spriteX[kDie1], 480);
        EXPECT_EQ(spriteX[kDie2], 510);
        const Page p = CopyPage(visualPage);
        for (int die : {kDie1, kDie2}) {
            const int y = spriteY[die];
            EXPECT_TRUE(y == 152 || y == 164 || y == 176 || y == 188) << y;
            EXPECT_EQ(targetY[die], y);
        }
        // The die 2 picture lies over die 1's: draw them in that order to compare.
        for (int dy = 0; dy < 22; ++dy)
            for (int dx = 0; dx < 46; ++dx) {
                const int x = 510 + dx, y = spriteY[kDie2] + dy;
                int under = synthetic::BoardColour(x, y);
                if (x - 480 < 46 && y >= spriteY[kDie1] && y - spriteY[kDie1] < 22)
                    under = SpriteOver(c.d1 - 1, x - 480, y - spriteY[kDie1], under);
                ASSERT_EQ(PixelOf(p, x, y), SpriteOver(c.d2 - 1, dx, dy, under)) << dx << "," << dy;
            }
        // Drawn on the shown page only, and the fall leaves no trail.
        EXPECT_TRUE(CopyPage(activePage) == hidden);
        EXPECT_TRUE(DifferOnlyIn(p, hidden, {SpriteRect(480, spriteY[kDie1]), SpriteRect(510, spriteY[kDie2])}));
    }
    // The next flip carries the dice over; the hidden page stays clean.
    RedrawTokens();
    EXPECT_TRUE(DifferOnlyIn(CopyPage(0), CopyPage(1), Overlays()));
    EXPECT_TRUE(CopyPage(activePage) == hidden);
}

// Each die stops at the first step of its fall at or past its stop value
// (150..179, the tumble's first draw of the throw for die 1): a stop on a step
// itself rests there.
TEST_F(SpritesTest, ADieRestsOnTheFirstStepAtOrPastItsStopValue) {
    struct Case {
        int stop, restY;
    } cases[] = {{150, 152}, {152, 152}, {153, 164}, {164, 164}, {176, 176}, {177, 188}, {179, 188}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        uint64_t seed = 1;
        for (;; ++seed) {
            SeedTumble(seed);
            if (TumbleRandom(30) + 150 == c.stop) break;
        }
        SeedTumble(seed);
        ShowDiceThrow(2, 5);
        EXPECT_EQ(spriteY[kDie1], c.restY);
    }
}

// The labels live on the shown page only: every flip must bring them back.
TEST_F(SpritesTest, LabelsAreOnTheShownPageAfterEveryFlip) {
    struct Case {
        const char* what;
        void (*flip)();
    } cases[] = {
        {"tokens moved", [] {
             targetX[11] = squares[9].tokenX;
             targetY[11] = squares[9].tokenY;
             RedrawTokens();
         }},
        {"offices drawn", [] {
             squares[24].offices = 2;
             DrawOffices(24);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawPlayerLabels();
        const int before = visualPage;
        c.flip();
        ASSERT_NE(visualPage, before);
        EXPECT_EQ(ReadText(visualPage, 554, 25, 3, 15), "ANN");
        EXPECT_EQ(ReadText(visualPage, 554, 25 + 42 * 3, 3, 15), "BOB");
    }
}

TEST_F(SpritesTest, FirstRollErasesNothingAtTheDiceStartingPlace) {
    // Before any RedrawTokens the dice's save areas hold nothing to put back.
    ShowDiceThrow(3, 4);
    const Page p = CopyPage(visualPage);
    EXPECT_TRUE(PlainBoard(p, {480, 1, 555, 19}));
}

TEST_F(SpritesTest, OfficeMarkerCornersFollowTheSideOfTheBoard) {
    struct Case {
        int square;
        bool has;
        int dx, dy;
    } cases[] = {{2, true, 10, 9},  {11, true, 10, 9}, {13, true, 2, 8},  {22, true, 2, 8},
                 {24, true, 10, 1}, {33, true, 10, 1}, {35, true, 18, 8}, {44, true, 18, 8},
                 {1, false, 0, 0},  {6, false, 0, 0},  {12, false, 0, 0}, {25, false, 0, 0},
                 {43, false, 0, 0}, {0, false, 0, 0},  {45, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.square);
        if (c.square >= 1 && c.square <= 44) {
            squares[c.square].tokenX = 100;
            squares[c.square].tokenY = 200;
        }
        int x = -1, y = -1;
        EXPECT_EQ(OfficeMarkerCorner(c.square, x, y), c.has);
        if (c.has) {
            EXPECT_EQ(x, 100 + c.dx);
            EXPECT_EQ(y, 200 + c.dy);
        }
    }
}

TEST_F(SpritesTest, OfficeMarkerIsRedrawnOnBothPagesUnderAToken) {
    using synthetic::kMarkerH;
    using synthetic::kMarkerW;
    const int mx = 300 + 10, my = 250 + 9;  // square 2
    auto showsMarker = [&](const Page& p, int k) {
        const auto mask = synthetic::MarkerMask(k), image = synthetic::Marker(k);
        for (int dy = 0; dy < kMarkerH; ++dy)
            for (int dx = 0; dx < kMarkerW; ++dx)
                if (PixelOf(p, mx + dx, my + dy) != ((7 & BlockPixel(mask, dx, dy)) | BlockPixel(image, dx, dy)))
                    return false;
        return true;
    };
    for (int k : {5, 0, 3}) {
        SCOPED_TRACE(k);
        squares[2].offices = static_cast<uint8_t>(k);
        DrawOffices(2);
        EXPECT_TRUE(showsMarker(CopyPage(0), k));
        EXPECT_TRUE(showsMarker(CopyPage(1), k));
    }
    // With a token standing there the shown page has the marker under it.
    MoveToken(12, 2);
    squares[2].offices = 4;
    DrawOffices(2);
    EXPECT_TRUE(showsMarker(CopyPage(activePage), 4));
    const Page shownPage = CopyPage(visualPage);
    const auto mask = synthetic::MarkerMask(4), image = synthetic::Marker(4);
    for (int dy = 0; dy < kMarkerH; ++dy)
        for (int dx = 0; dx < kMarkerW; ++dx) {
            const int marker = (7 & BlockPixel(mask, dx, dy)) | BlockPixel(image, dx, dy);
            ASSERT_EQ(PixelOf(shownPage, mx + dx, my + dy), SpriteOver(12, mx + dx - 300, my + dy - 250, marker));
        }
    EXPECT_TRUE(DifferOnlyIn(CopyPage(0), CopyPage(1), Overlays()));
}

TEST_F(SpritesTest, OfficesOfASquareWithoutMarkersOnlyRemoveTheCardPicture) {
    ShowCardPicture(4);
    pictureShown = true;
    const Page before = CopyPage(visualPage);
    const int page = activePage;
    DrawOffices(6);
    EXPECT_FALSE(pictureShown);
    EXPECT_EQ(activePage, page);  // no flip
    const Page after = CopyPage(visualPage);
    EXPECT_TRUE(SameOutside(after, before, 65, 50, 272, 314));
    EXPECT_TRUE(PlainBoard(after, {65, 50, 272, 314}));
    EXPECT_TRUE(DifferOnlyIn(CopyPage(0), CopyPage(1), Overlays()));
}

}  // namespace
