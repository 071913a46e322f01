// The window's letter box and the way back from a point of the window to the
// page: where faults in pointing hide (a bar counted twice, units taken for
// pixels, a rounding that slips a row).
#include "platform/sdl/picture_area.h"

#include <gtest/gtest.h>

namespace {

struct Size {
    int winW, winH, outW, outH;
};

// Window sizes: the opening size, wider and taller than 4:3, odd sizes,
// fullscreen desktops, the smallest window, and high-density displays with
// twice (or one and a half times) the pixels of the window's units.
const Size kSizes[] = {
    {640, 480, 640, 480},     {800, 480, 800, 480},     {640, 600, 640, 600},     {1001, 701, 1001, 701},
    {1920, 1080, 1920, 1080}, {1366, 768, 1366, 768},   {1280, 1024, 1280, 1024}, {320, 240, 320, 240},
    {641, 350, 641, 350},     {640, 480, 1280, 960},    {1440, 900, 2880, 1800},  {1000, 700, 1500, 1050},
};

TEST(PictureArea, LetterBoxIsTheLargestCentredFourByThreeArea) {
    struct Case {
        int outW, outH;
        PictureArea want;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},    {800, 480, {80, 0, 640, 480}},     {640, 600, {0, 60, 640, 480}},
        {1001, 701, {33, 0, 934, 701}},  {1920, 1080, {240, 0, 1440, 1080}}, {1280, 1024, {0, 32, 1280, 960}},
    };
    for (const Case& c : cases) {
        const PictureArea a = LetterBox(c.outW, c.outH);
        EXPECT_EQ(a.x, c.want.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(a.y, c.want.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(a.w, c.want.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(a.h, c.want.h) << c.outW << "x" << c.outH;
    }
}

// The middle of every page pixel as the window draws it comes back as that
// pixel, along both axes, in every size.
TEST(PictureArea, EveryDrawnPixelPointsBackAtItself) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.winW) + "x" + std::to_string(s.winH) + " drawn " + std::to_string(s.outW) + "x" +
                     std::to_string(s.outH));
        const PictureArea a = LetterBox(s.outW, s.outH);
        const double ux = double(s.winW) / s.outW, uy = double(s.winH) / s.outH;
        const double midY = (a.y + a.h / 2.0) * uy, midX = (a.x + a.w / 2.0) * ux;
        for (int px = 0; px < kScreenWidth; ++px) {
            int x = -1, y = -1;
            ASSERT_TRUE(WindowToPage((a.x + (px + 0.5) * a.w / kScreenWidth) * ux, midY, s.winW, s.winH, s.outW, s.outH, x, y));
            ASSERT_EQ(x, px);
            ASSERT_EQ(y, kScreenHeight / 2);
        }
        for (int py = 0; py < kScreenHeight; ++py) {
            int x = -1, y = -1;
            ASSERT_TRUE(WindowToPage(midX, (a.y + (py + 0.5) * a.h / kScreenHeight) * uy, s.winW, s.winH, s.outW, s.outH, x, y));
            ASSERT_EQ(y, py);
            ASSERT_EQ(x, kScreenWidth / 2);
        }
    }
}

// The bars and what lies beyond the window are no part of the page.
TEST(PictureArea, PointsOutsideThePictureAreNowhere) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.winW) + "x" + std::to_string(s.winH));
        const PictureArea a = LetterBox(s.outW, s.outH);
        const double ux = double(s.winW) / s.outW, uy = double(s.winH) / s.outH;
        const double left = a.x * ux, top = a.y * uy, right = (a.x + a.w) * ux, bottom = (a.y + a.h) * uy;
        const double midX = (left + right) / 2, midY = (top + bottom) / 2;
        int x = 0, y = 0;
        EXPECT_FALSE(WindowToPage(left - 0.01, midY, s.winW, s.winH, s.outW, s.outH, x, y));
        EXPECT_FALSE(WindowToPage(right, midY, s.winW, s.winH, s.outW, s.outH, x, y));
        EXPECT_FALSE(WindowToPage(midX, top - 0.01, s.winW, s.winH, s.outW, s.outH, x, y));
        EXPECT_FALSE(WindowToPage(midX, bottom, s.winW, s.winH, s.outW, s.outH, x, y));
        EXPECT_FALSE(WindowToPage(-5, -5, s.winW, s.winH, s.outW, s.outH, x, y));
        EXPECT_FALSE(WindowToPage(s.winW + 5.0, s.winH + 5.0, s.winW, s.winH, s.outW, s.outH, x, y));
        // The corners just inside are the page's corners.
        ASSERT_TRUE(WindowToPage(left + 0.01, top + 0.01, s.winW, s.winH, s.outW, s.outH, x, y));
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        ASSERT_TRUE(WindowToPage(right - 0.01, bottom - 0.01, s.winW, s.winH, s.outW, s.outH, x, y));
        EXPECT_EQ(x, kScreenWidth - 1);
        EXPECT_EQ(y, kScreenHeight - 1);
    }
    int x = 0, y = 0;
    EXPECT_FALSE(WindowToPage(1, 1, 0, 0, 0, 0, x, y));  // a window not yet sized
}

}  // namespace
