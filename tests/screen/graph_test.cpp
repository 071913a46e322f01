// The graphics layer: image blocks, clipping, text, pages and the random
// generator, checked pixel by pixel against the rules the game relies on.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include "screen/font8x8.h"
#include "screen/graph.h"
#include "screen/random.h"
#include "support/game_fixture.h"
#include "support/glyph_reader.h"

namespace {

using Page = std::vector<uint8_t>;

Page Snapshot(int page) {
    const uint8_t* p = PagePixels(page);
    return Page(p, p + kScreenWidth * kScreenHeight);
}

int At(const Page& page, int x, int y) { return page[y * kScreenWidth + x]; }

// Every pixel a different-looking colour, so a shifted or mis-decoded block shows.
void FillPattern(int seed) {
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) PutPixel(x, y, (x * 7 + y * 13 + seed) % 16);
}

void Fill(int colour) {
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

std::vector<uint8_t> Grab(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> block(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, block);
    return block;
}

// A w x h block of one colour, built by hand.
std::vector<uint8_t> SolidBlock(int w, int h, int colour) {
    const int bpr = (w + 7) / 8;
    std::vector<uint8_t> b(6 + 4 * bpr * h, 0);
    b[0] = (w - 1) & 0xFF, b[1] = (w - 1) >> 8, b[2] = (h - 1) & 0xFF, b[3] = (h - 1) >> 8;
    for (int r = 0; r < h; ++r)
        for (int plane = 3; plane >= 0; --plane)
            for (int c = 0; c < w; ++c)
                if (colour & (1 << plane)) b[4 + (r * 4 + 3 - plane) * bpr + c / 8] |= 0x80 >> (c % 8);
    return b;
}

class GraphTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetActivePage(0);
    }
};

TEST(ImageSizeTest, FollowsTheBlockFormulaAndGivesZeroAbove64K) {
    struct Case { int x1, y1, x2, y2; unsigned size; };
    const Case cases[] = {
        {0, 0, 45, 21, 534},          // a token sprite
        {0, 0, 639, 174, 56006},      // half the screen
        {0, 0, 207, 264, 27566},      // the card area
        {160, 100, 480, 150, 8370},   // the message box
        {5, 5, 5, 5, 10},             // one pixel still takes a byte per plane
        {0, 0, 7, 16381, 65534},      // the largest block that fits
        {0, 0, 7, 16382, 0},          // one row more is too big
        {0, 0, 639, 349, 0},          // the whole screen
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.size) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}

TEST_F(GraphTest, GetImageWritesPlanarRowsPlaneThreeFirst) {
    // A 10 x 2 rectangle at (3, 5); white pixels right of it must not leak
    // into the unused bits of the last byte.
    Fill(15);
    const int row0[10] = {15, 0, 8, 4, 2, 1, 9, 6, 3, 12};
    for (int c = 0; c < 10; ++c) {
        PutPixel(3 + c, 5, row0[c]);
        PutPixel(3 + c, 6, 5);
    }
    std::vector<uint8_t> block = Grab(3, 5, 12, 6);
    const std::vector<uint8_t> expected = {
        0x09, 0x00, 0x01, 0x00,              // w - 1, h - 1
        0xA2, 0x40, 0x91, 0x40, 0x89, 0x80, 0x86, 0x80,   // row 0: planes 3, 2, 1, 0
        0x00, 0x00, 0xFF, 0xC0, 0x00, 0x00, 0xFF, 0xC0,   // row 1: colour 5 = planes 2 and 0
        0x00, 0x00,                          // spare
    };
    EXPECT_EQ(block, expected);

    // PutImage decodes the same bytes back to the same colours.
    Fill(0);
    PutImage(100, 200, expected, COPY_PUT);
    Page page = Snapshot(0);
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(At(page, 100 + c, 200), row0[c]) << c;
        EXPECT_EQ(At(page, 100 + c, 201), 5) << c;
    }
}

TEST_F(GraphTest, HeaderWordsAreLittleEndian) {
    std::vector<uint8_t> block = Grab(0, 0, 299, 256);
    ASSERT_EQ(block.size(), 6u + 4 * 38 * 257);
    EXPECT_EQ(block[0], 0x2B);
    EXPECT_EQ(block[1], 0x01);
    EXPECT_EQ(block[2], 0x00);
    EXPECT_EQ(block[3], 0x01);
}

TEST_F(GraphTest, CopyRoundTripRestoresTheAreaAndTouchesNothingElse) {
    struct Rect { int x1, y1, x2, y2; };
    const Rect rects[] = {
        {5, 7, 17, 20},        // 13 wide
        {160, 100, 480, 150},  // the message box, 321 wide
        {0, 0, 45, 21},        // a sprite, 46 wide
        {633, 340, 639, 349},  // 7 wide in the corner
        {1, 1, 1, 1},
        {0, 0, 639, 174},
    };
    for (const Rect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2);
        FillPattern(r.x1);
        const Page before = Snapshot(0);
        std::vector<uint8_t> block = Grab(r.x1, r.y1, r.x2, r.y2);
        SetFillStyle(SolidFill, 9);
        Bar(r.x1, r.y1, r.x2, r.y2);
        PutImage(r.x1, r.y1, block, COPY_PUT);
        EXPECT_EQ(Snapshot(0), before);

        // Drawn elsewhere, on a blank page: exactly the block's w x h is written.
        const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
        const int px = std::min(3, kScreenWidth - w), py = std::min(2, kScreenHeight - h);
        Fill(0);
        PutImage(px, py, block, COPY_PUT);
        const Page after = Snapshot(0);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                bool inside = x >= px && x < px + w && y >= py && y < py + h;
                int want = inside ? At(before, r.x1 + x - px, r.y1 + y - py) : 0;
                if (At(after, x, y) != want) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << At(after, x, y) << ", want " << want;
                    return;
                }
            }
    }
}

TEST_F(GraphTest, OrAndAndCombineEveryColourPair) {
    // Block pixel (c, r) has colour c; the screen under it has colour r.
    std::vector<uint8_t> block;
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r) PutPixel(c, r, c);
    block = Grab(0, 0, 15, 15);
    struct Mode { int mode; int (*op)(int, int); };
    const Mode modes[] = {
        {OR_PUT, [](int s, int b) { return s | b; }},
        {AND_PUT, [](int s, int b) { return s & b; }},
        {COPY_PUT, [](int, int b) { return b; }},
    };
    for (const Mode& m : modes) {
        Fill(0);
        for (int c = 0; c < 16; ++c)
            for (int r = 0; r < 16; ++r) PutPixel(100 + c, 50 + r, r);
        PutImage(100, 50, block, m.mode);
        Page page = Snapshot(0);
        for (int c = 0; c < 16; ++c)
            for (int r = 0; r < 16; ++r)
                ASSERT_EQ(At(page, 100 + c, 50 + r), m.op(r, c)) << "mode " << m.mode << " screen " << r << " block " << c;
    }
}

// Colour of pixel (c, r) of a block, read bit by bit from its planes.
int BlockPixel(const std::vector<uint8_t>& b, int c, int r) {
    const int bpr = ((b[0] | b[1] << 8) + 1 + 7) / 8;
    int colour = 0;
    for (int plane = 3; plane >= 0; --plane)
        if (b[4 + (r * 4 + 3 - plane) * bpr + c / 8] & (0x80 >> (c % 8))) colour |= 1 << plane;
    return colour;
}

TEST_F(GraphTest, BlocksAtEveryBitOffsetAgreeWithAPixelByPixelModel) {
    // Widths around the byte and word boundaries and the game's own sizes; the
    // left edge at every bit of two bytes and flush with the right edge.
    std::mt19937 random(99);
    const int widths[] = {1, 2, 7, 8, 9, 15, 16, 17, 46, 63, 64, 65, 72, 79, 193, 208, 250, 256, 321, 640};
    const int h = 3;
    FillPattern(7);
    const Page before = Snapshot(0);
    const std::vector<uint8_t> top = Grab(0, 0, 639, 174), bottom = Grab(0, 175, 639, 349);
    for (int w : widths) {
        std::vector<int> xs;
        for (int x = 0; x < 16; ++x) xs.push_back(x);
        for (int d = 0; d < 9; ++d) xs.push_back(kScreenWidth - w - d);
        const int bpr = (w + 7) / 8;
        std::vector<uint8_t> block(6 + 4 * bpr * h);
        for (uint8_t& byte : block) byte = static_cast<uint8_t>(random());  // padding bits too
        block[0] = (w - 1) & 0xFF, block[1] = (w - 1) >> 8, block[2] = h - 1, block[3] = 0;
        for (int x : xs) {
            if (x < 0) continue;
            for (int mode : {COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT}) {
                SCOPED_TRACE(testing::Message() << "w " << w << " x " << x << " mode " << mode);
                PutImage(0, 0, top, COPY_PUT);
                PutImage(0, 175, bottom, COPY_PUT);
                PutImage(x, 10, block, mode);
                const Page after = Snapshot(0);
                // Rows 10..12 pixel by pixel, the others must be as they were.
                EXPECT_TRUE(std::equal(after.begin(), after.begin() + 10 * kScreenWidth, before.begin()));
                EXPECT_TRUE(std::equal(after.begin() + (10 + h) * kScreenWidth, after.end(),
                                       before.begin() + (10 + h) * kScreenWidth));
                for (int y = 10; y < 10 + h; ++y)
                    for (int px = 0; px < kScreenWidth; ++px) {
                        int want = At(before, px, y);
                        // A block crossing the right edge is not drawn at all.
                        if (x + w <= kScreenWidth && px >= x && px < x + w) {
                            const int b = BlockPixel(block, px - x, y - 10);
                            want = mode == COPY_PUT  ? b
                                   : mode == XOR_PUT ? want ^ b
                                   : mode == OR_PUT  ? want | b
                                   : mode == AND_PUT ? want & b
                                                     : ~b & 15;
                        }
                        ASSERT_EQ(At(after, px, y), want) << "pixel " << px << "," << y;
                    }
            }
        }
    }
}

TEST_F(GraphTest, GetImageAtEveryBitOffsetReadsThePixelsAndZeroPadding) {
    FillPattern(5);
    const Page page = Snapshot(0);
    const int widths[] = {1, 7, 8, 9, 17, 46, 65, 208, 250, 640};
    for (int w : widths)
        for (int x1 : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 621, 631, 636, 639, kScreenWidth - w, -3, -9}) {
            SCOPED_TRACE(testing::Message() << "w " << w << " x " << x1);
            const int x2 = x1 + w - 1, y1 = 344, y2 = 351;  // the last rows run off the bottom
            std::vector<uint8_t> block = Grab(x1, y1, x2, y2);
            const int bpr = (w + 7) / 8;
            for (int r = 0; r <= y2 - y1; ++r) {
                for (int c = 0; c < w; ++c) {
                    const int x = x1 + c, y = y1 + r;
                    const bool on = x >= 0 && x < kScreenWidth && y < kScreenHeight;
                    ASSERT_EQ(BlockPixel(block, c, r), on ? At(page, x, y) : 0) << c << "," << r;
                }
                for (int plane = 0; plane < 4; ++plane)
                    ASSERT_EQ(block[4 + (r * 4 + plane) * bpr + bpr - 1] & (0xFF >> (w - 8 * (bpr - 1))), 0)
                        << "padding bits of row " << r;
            }
        }
}

TEST_F(GraphTest, PutImageClipsAsTheGameExpects) {
    // A 46 x 22 token: hidden off the right edge, cut at the bottom.
    const std::vector<uint8_t> token = SolidBlock(46, 22, 12);
    struct Case { int x, y, rows; };
    const Case cases[] = {
        {594, 100, 22},  // right edge exactly at 639
        {595, 100, 0},   // one pixel over the edge
        {600, 100, 0},
        {700, 100, 0},   // a parked token
        {-1, 100, 0},
        {100, -1, 0},
        {100, 328, 22},
        {100, 340, 10},
        {100, 349, 1},
        {100, 350, 0},
        {100, 30000, 0},
    };
    const Page other = Snapshot(1);
    for (const Case& c : cases) {
        Fill(0);
        PutImage(c.x, c.y, token, COPY_PUT);
        EXPECT_EQ(Snapshot(1), other) << "rows below page 0 ran into page 1 at " << c.x << "," << c.y;
        Page page = Snapshot(0);
        int drawn = 0, rows = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            int inRow = 0;
            for (int x = 0; x < kScreenWidth; ++x) inRow += At(page, x, y) != 0;
            drawn += inRow;
            rows += inRow > 0;
        }
        EXPECT_EQ(rows, c.rows) << "at " << c.x << "," << c.y;
        EXPECT_EQ(drawn, c.rows * 46) << "at " << c.x << "," << c.y;
        if (c.rows) {
            EXPECT_EQ(At(page, c.x, c.y), 12);
        }
    }
}

TEST_F(GraphTest, PutImageOfAShortBlockDrawsOnlyTheRowsItHolds) {
    std::vector<uint8_t> block = SolidBlock(20, 3, 7);
    block[2] = 21;             // the header claims 22 rows
    block.resize(4 + 3 * 12);  // and the spare bytes are gone too
    Fill(0);
    PutImage(10, 10, block, COPY_PUT);
    Page page = Snapshot(0);
    EXPECT_EQ(At(page, 10, 12), 7);
    EXPECT_EQ(At(page, 29, 12), 7);
    EXPECT_EQ(At(page, 10, 13), 0);
    PutImage(10, 10, std::span<const uint8_t>(block.data(), 3), COPY_PUT);  // no header at all

    // Blocks that end right after their last row, narrower than the words the
    // rows are read in: nothing past the block may be read (the sanitizer
    // build checks), and every row present is drawn.
    for (int w : {1, 3, 8, 9, 46, 64, 65, 208, 321}) {
        for (int rows : {1, 2, 5}) {
            SCOPED_TRACE(testing::Message() << w << " x " << rows);
            std::vector<uint8_t> full = SolidBlock(w, 300, 7);
            const std::vector<uint8_t> exact(full.begin(), full.begin() + 4 + 4 * ((w + 7) / 8) * rows);
            Fill(0);
            PutImage(3, 20, exact, COPY_PUT);
            Page drawn = Snapshot(0);
            EXPECT_EQ(At(drawn, 3, 20 + rows - 1), 7);
            EXPECT_EQ(At(drawn, 3 + w - 1, 20 + rows - 1), 7);
            EXPECT_EQ(At(drawn, 3, 20 + rows), 0);
        }
    }
}

TEST_F(GraphTest, GetImageOffThePageReadsBlackAndStaysInItsBuffer) {
    Fill(14);
    struct Rect { int x1, y1, x2, y2; };
    const Rect rects[] = {{630, 345, 649, 354}, {-5, -3, 4, 2}, {700, 100, 745, 121}, {-20, 400, -10, 410}};
    for (const Rect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2);
        const unsigned size = ImageSize(r.x1, r.y1, r.x2, r.y2);
        std::vector<uint8_t> buf(size + 16, 0xAA);
        GetImage(r.x1, r.y1, r.x2, r.y2, std::span<uint8_t>(buf.data(), size));
        for (unsigned i = size; i < buf.size(); ++i) ASSERT_EQ(buf[i], 0xAA) << "byte " << i << " past the block";
        // Drawn back at a safe place, the on-page part is yellow and the rest black.
        Fill(0);
        PutImage(0, 0, std::span<const uint8_t>(buf.data(), size), COPY_PUT);
        Page page = Snapshot(0);
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) {
                bool on = x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
                ASSERT_EQ(At(page, x - r.x1, y - r.y1), on ? 14 : 0) << x << "," << y;
            }
        Fill(14);
    }

    // A buffer too small for the block is left alone.
    std::vector<uint8_t> small(533, 0x55);
    GetImage(0, 0, 45, 21, small);
    EXPECT_EQ(small, std::vector<uint8_t>(533, 0x55));
}

TEST_F(GraphTest, OutTextXYSetsOnlyGlyphPixelsAndSkipsCellsOffThePage) {
    FillPattern(3);
    const Page before = Snapshot(0);
    SetColor(15);
    OutTextXY(40, 30, "Go $4000!");
    const Page after = Snapshot(0);
    const std::string text = "Go $4000!";
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            int cell = (x - 40) / 8, r = y - 30, c = (x - 40) % 8;
            bool ink = x >= 40 && cell < static_cast<int>(text.size()) && r >= 0 && r < 8 &&
                       (kFont8x8[static_cast<uint8_t>(text[cell])][r] & (0x80 >> c));
            ASSERT_EQ(At(after, x, y), ink ? 15 : At(before, x, y)) << x << "," << y;
        }

    struct Case { int x, y; const char* text; int readX; const char* reads; };
    const Case cases[] = {
        {632, 100, "AB", 632, "A"},   // the last whole cell
        {633, 100, "A", 632, " "},
        {-8, 100, "AB", 0, "B"},      // the first cell is off the left edge
        {-1, 100, "AB", 7, "B"},
        {100, 342, "Q", 100, "Q"},    // the last whole row
        {100, 343, "Q", 100, " "},
        {100, -1, "Q", 100, " "},
    };
    for (const Case& c : cases) {
        Fill(0);
        OutTextXY(c.x, c.y, c.text);
        int y = std::min(c.y, kScreenHeight - 8);
        y = std::max(y, 0);
        EXPECT_EQ(ReadText(0, c.readX, y, static_cast<int>(std::strlen(c.reads)), 15), c.reads) << c.x << "," << c.y;
        if (!std::strcmp(c.reads, " ")) {
            EXPECT_EQ(Snapshot(0), Page(kScreenWidth * kScreenHeight, 0)) << c.x << "," << c.y;
        }
    }
}

TEST_F(GraphTest, GlyphReaderReadsBackWhatWasDrawnAndWhere) {
    Fill(1);
    SetColor(15);
    OutTextXY(163, 117, std::string("\x10Roll the dice ") + '\x1E');
    EXPECT_EQ(ReadText(0, 163, 117, 16, 15), "\x10Roll the dice \x1E");
    EXPECT_EQ(ReadTextOn(0, 163, 117, 16, 1), "\x10Roll the dice \x1E");
    EXPECT_EQ(ReadText(0, 164, 117, 4, 15), "????");  // a pixel off
    EXPECT_EQ(FindText(0, "dice", 15), (std::pair{163 + 8 * 10, 117}));
    EXPECT_EQ(FindText(0, "dice", 14), std::nullopt);
    PutPixel(163 + 8 + 7, 117 + 7, 15);  // a stray pixel in the R's cell
    EXPECT_EQ(ReadText(0, 163, 117, 3, 15), "\x10?o");
}

TEST_F(GraphTest, Bar3DFillsThenOutlinesAllFourEdges) {
    Fill(2);
    SetFillStyle(SolidFill, 1);
    SetColor(0);
    Bar3D(10, 20, 30, 25, 0, false);
    Page page = Snapshot(0);
    for (int y = 18; y <= 27; ++y)
        for (int x = 8; x <= 32; ++x) {
            bool inside = x >= 10 && x <= 30 && y >= 20 && y <= 25;
            bool edge = inside && (x == 10 || x == 30 || y == 20 || y == 25);
            EXPECT_EQ(At(page, x, y), edge ? 0 : inside ? 1 : 2) << x << "," << y;
        }
    // Partly off the page: clipped, no wrap into the next row.
    Bar3D(630, 340, 700, 400, 0, false);
    page = Snapshot(0);
    EXPECT_EQ(At(page, 630, 345), 0);
    EXPECT_EQ(At(page, 639, 345), 1);
    EXPECT_EQ(At(page, 0, 341), 2);
}

TEST_F(GraphTest, TwoFlipsRestoreBothPagesAndBothVariables) {
    SetActivePage(0);
    FillPattern(1);
    SetActivePage(1);
    FillPattern(2);
    const Page page0 = Snapshot(0), page1 = Snapshot(1);
    ASSERT_NE(page0, page1);
    for (int start : {0, 1}) {
        activePage = start;
        visualPage = 1 - start;
        FlipPages();
        EXPECT_EQ(activePage, 1 - start);
        EXPECT_EQ(visualPage, start);
        EXPECT_EQ(GetActivePage(), 1 - start);
        EXPECT_EQ(GetVisualPage(), start);
        FlipPages();
        EXPECT_EQ(activePage, start);
        EXPECT_EQ(visualPage, 1 - start);
        EXPECT_EQ(GetActivePage(), start);
        EXPECT_EQ(GetVisualPage(), 1 - start);
        EXPECT_EQ(Snapshot(0), page0);
        EXPECT_EQ(Snapshot(1), page1);
    }
    // Before the first flip both are 0 (as InitGraph leaves the layer): the
    // first flip draws on page 1 and shows page 0.
    activePage = visualPage = 0;
    FlipPages();
    EXPECT_EQ(activePage, 1);
    EXPECT_EQ(visualPage, 0);
}

TEST_F(GraphTest, DrawingGoesToTheActivePageOnly) {
    SetActivePage(1);
    SetFillStyle(SolidFill, 4);
    Bar(0, 0, 9, 9);
    SetColor(14);
    OutTextXY(20, 0, "X");
    EXPECT_EQ(ReadText(1, 20, 0, 1, 14), "X");
    EXPECT_EQ(Snapshot(0), Page(kScreenWidth * kScreenHeight, 0));
    std::vector<uint8_t> block = Grab(0, 0, 9, 9);  // from page 1
    SetActivePage(0);
    PutImage(100, 100, block, COPY_PUT);
    EXPECT_EQ(At(Snapshot(0), 105, 105), 4);
}

TEST(RandomTest, IsUniformAndRepeatsForASeed) {
    EXPECT_EQ(Random(1), 0);
    EXPECT_EQ(Random(0), 0);
    // Chi-square over a fixed seed; the bounds are the 0.1 % points of the
    // distribution for n - 1 degrees of freedom.
    struct Case { int n; double limit; };
    for (const Case& c : {Case{6, 20.52}, Case{38, 69.35}, Case{9, 26.12}}) {
        RandSeed(12345);
        const int draws = 2000 * c.n;
        std::vector<int> counts(c.n, 0);
        for (int i = 0; i < draws; ++i) {
            int v = Random(c.n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, c.n);
            ++counts[v];
        }
        double chi = 0;
        for (int k : counts) chi += (k - 2000.0) * (k - 2000.0) / 2000.0;
        EXPECT_LT(chi, c.limit) << "n = " << c.n;
    }
    RandSeed(7);
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(Random(1000));
    RandSeed(7);
    for (int i = 0; i < 50; ++i) b.push_back(Random(1000));
    EXPECT_EQ(a, b);
}

}  // namespace
