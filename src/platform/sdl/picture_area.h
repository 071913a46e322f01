// Where the window shows the page, and which point of the page lies under a
// point of the window: one rule for drawing and for pointing, so that a click
// lands on what is drawn there whatever the window's size, its letter-boxing
// or fullscreen. Kept apart from SDL so that it can be tested on its own.
#pragma once

#include "platform/platform.h"

struct PictureArea {
    int x = 0, y = 0, w = 0, h = 0;
};

// 640 x 350 shown as 4:3, as a 350-line picture filled a 4:3 monitor: the
// largest 4:3 area of the output (in its pixels), centred, black bars beside
// or above and below.
inline PictureArea LetterBox(int outW, int outH) {
    PictureArea a;
    if (outW * 3 > outH * 4) {
        a.h = outH;
        a.w = outH * 4 / 3;
    } else {
        a.w = outW;
        a.h = outW * 3 / 4;
    }
    a.x = (outW - a.w) / 2;
    a.y = (outH - a.h) / 2;
    return a;
}

// A point of the window in the window's own units (SDL's mouse and finger
// positions), in a window of winW x winH units drawn as outW x outH pixels
// (more pixels than units on a high-density display), to page coordinates.
// False outside the picture.
inline bool WindowToPage(double wx, double wy, int winW, int winH, int outW, int outH, int& px, int& py) {
    if (winW <= 0 || winH <= 0 || outW <= 0 || outH <= 0) return false;
    const PictureArea a = LetterBox(outW, outH);
    if (a.w <= 0 || a.h <= 0) return false;
    const double ox = wx * outW / winW - a.x;
    const double oy = wy * outH / winH - a.y;
    if (ox < 0 || oy < 0 || ox >= a.w || oy >= a.h) return false;
    px = static_cast<int>(ox * kScreenWidth / a.w);
    py = static_cast<int>(oy * kScreenHeight / a.h);
    return px < kScreenWidth && py < kScreenHeight;
}
