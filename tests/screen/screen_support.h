// Shared pieces of the screen tests: a backend that lets a test look at the
// screen while a dialog waits for a key, page copies, and small hand-made
// picture files.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/pictures.h"
#include "screen/random.h"
#include "state/game_state.h"
#include "support/game_fixture.h"
#include "support/glyph_reader.h"

// A menu's items, numbered from 1 as the game numbers them.
inline MenuList MenuItems(std::initializer_list<const char*> texts) {
    MenuList m;
    int i = 1;
    for (const char* t : texts) m[i++] = t;
    return m;
}

// Passes everything to the scripted backend, but runs `onWait` first each time
// the program waits (for a key or a deadline), so a test can read the screen as
// the player sees it at that moment.
class WatchingPlatform : public Platform {
public:
    Platform* inner = nullptr;
    std::function<void()> onWait;

    bool openGraphics() override { return inner->openGraphics(); }
    void closeGraphics() override { inner->closeGraphics(); }
    // keepFrames: it shows frames as a window does and keeps the last one, so
    // a test can see what the player sees at a wait.
    bool keepFrames = false;
    std::vector<uint8_t> frame;
    void present(const uint8_t* pixels) override {
        if (keepFrames) frame.assign(pixels, pixels + kScreenWidth * kScreenHeight);
        if (inner->showsFrames()) inner->present(pixels);
    }
    bool showsFrames() override { return keepFrames || inner->showsFrames(); }
    // The last frame shown is the shown page as it is now.
    bool FrameIsCurrent() const {
        const uint8_t* now = PagePixels(GetVisualPage());
        return frame.size() == static_cast<size_t>(kScreenWidth * kScreenHeight) &&
               std::equal(frame.begin(), frame.end(), now);
    }
    bool pollKey(KeyEvent& out) override { return inner->pollKey(out); }
    bool waitKey(int64_t deadlineMs, KeyEvent& out) override {
        if (onWait) onWait();
        return inner->waitKey(deadlineMs, out);
    }
    void keysEmptied() override { inner->keysEmptied(); }
    // The entry boxes' notices, as "open L,T,R,B" (and " digits" for a box
    // that takes digits only) and "closed".
    std::vector<std::string> entryNotices;
    void textEntryOpened(int l, int t, int r, int b, bool digitsOnly) override {
        entryNotices.push_back("open " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) +
                               "," + std::to_string(b) + (digitsOnly ? " digits" : ""));
    }
    void textEntryClosed() override { entryNotices.push_back("closed"); }
    // The deciders the screen told, in order.
    std::vector<int> deciders;
    void setDecider(int seat) override {
        deciders.push_back(seat);
        inner->setDecider(seat);
    }
    int64_t nowMs() override { return inner->nowMs(); }
    TimeOfDay timeOfDay() override { return inner->timeOfDay(); }
    void sound(int hz) override { inner->sound(hz); }
    void noSound() override { inner->noSound(); }
    uint64_t randomSeed() override { return inner->randomSeed(); }
    bool consoleInWindow() override { return inner->consoleInWindow(); }
    void consoleLine(const std::string& text) override { inner->consoleLine(text); }
    std::string consoleReadLine() override { return inner->consoleReadLine(); }
};

using Page = std::vector<uint8_t>;

inline Page CopyPage(int page) {
    const uint8_t* p = PagePixels(page);
    return Page(p, p + kScreenWidth * kScreenHeight);
}

inline int PixelOf(const Page& page, int x, int y) { return page[y * kScreenWidth + x]; }

// True when the two pages agree everywhere outside the rectangle.
inline bool SameOutside(const Page& a, const Page& b, int x1, int y1, int x2, int y2) {
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if ((x < x1 || x > x2 || y < y1 || y > y2) && a[y * kScreenWidth + x] != b[y * kScreenWidth + x])
                return false;
    return true;
}

inline bool SameInside(const Page& a, const Page& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a[y * kScreenWidth + x] != b[y * kScreenWidth + x]) return false;
    return true;
}

// Every pixel of the rectangle has this colour.
inline bool AllColour(const Page& p, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (p[y * kScreenWidth + x] != colour) return false;
    return true;
}

// Paints both pages with different busy patterns, so that a restore that is
// off by a pixel or takes the wrong page shows up.
inline void PaintPatterns() {
    const int keep = GetActivePage();
    for (int page = 0; page < 2; ++page) {
        SetActivePage(page);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) PutPixel(x, y, (x * 7 + y * 3 + page * 5 + x / 13) % 16);
    }
    SetActivePage(keep);
}

// An ImageBlock of w x h pixels coloured by colour(x, y).
inline std::vector<uint8_t> MakeBlock(int w, int h, const std::function<int(int, int)>& colour) {
    const int bpr = (w + 7) / 8;
    std::vector<uint8_t> b(6 + 4 * bpr * h, 0);
    b[0] = static_cast<uint8_t>((w - 1) & 0xFF);
    b[1] = static_cast<uint8_t>((w - 1) >> 8);
    b[2] = static_cast<uint8_t>((h - 1) & 0xFF);
    b[3] = static_cast<uint8_t>((h - 1) >> 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = colour(x, y);
            for (int plane = 3; plane >= 0; --plane)
                if (c & (1 << plane)) b[4 + y * 4 * bpr + (3 - plane) * bpr + x / 8] |= 0x80 >> (x % 8);
        }
    return b;
}

// The colour of pixel (x, y) of an ImageBlock.
inline int BlockPixel(const std::vector<uint8_t>& b, int x, int y) {
    const int w = (b[0] | (b[1] << 8)) + 1;
    const int bpr = (w + 7) / 8;
    int c = 0;
    for (int plane = 3; plane >= 0; --plane)
        if (b[4 + y * 4 * bpr + (3 - plane) * bpr + x / 8] & (0x80 >> (x % 8))) c |= 1 << plane;
    return c;
}

// A file of fixed-size records, each block padded with `filler` bytes.
inline void WriteRecords(const std::string& path, std::size_t recordSize,
                         const std::vector<std::vector<uint8_t>>& blocks, uint8_t filler = 0xAA) {
    std::ofstream out(path, std::ios::binary);
    for (auto block : blocks) {
        block.resize(recordSize, filler);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    }
}

// A game test whose backend reports the waits.
class ScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        watch.inner = &platform();
        SetPlatform(&watch);
    }
    // Makes the next "sleep:" in a script count from now: delivers a key that
    // is due at once and drops it.
    void SyncKeyClock() {
        Keys("sleep:0 code:1");
        ASSERT_TRUE(KeyPressed());
        ReadKey();
    }
    WatchingPlatform watch;
};

// Hand-made picture files, small and busy enough that a wrong offset, a wrong
// page or a missed erase shows: a patterned board, office markers of 1..5
// squares on a grey plate, sprites that are ragged shapes of one colour each.
namespace synthetic {

inline int BoardColour(int x, int y) { return (x / 3 + y / 2 * 5 + x * y % 7) % 16; }

inline std::vector<uint8_t> Sprite(int i) {
    return MakeBlock(46, 22, [i](int x, int y) { return (x + 2 * y + i) % 5 == 0 || x < 2 ? 0 : i % 15 + 1; });
}
inline std::vector<uint8_t> SpriteMask(int i) {
    return MakeBlock(46, 22, [i](int x, int y) { return (x + 2 * y + i) % 5 == 0 || x < 2 ? 15 : 0; });
}
constexpr int kMarkerW = 24, kMarkerH = 8;
inline std::vector<uint8_t> Marker(int k) {
    if (k == 0) return MakeBlock(kMarkerW, kMarkerH, [](int, int) { return 7; });
    return MakeBlock(kMarkerW, kMarkerH, [k](int x, int y) { return x / 4 < k && y > 1 && y < 6 ? 12 : 0; });
}
inline std::vector<uint8_t> MarkerMask(int k) {
    if (k == 0) return MakeBlock(kMarkerW, kMarkerH, [](int, int) { return 0; });
    return MakeBlock(kMarkerW, kMarkerH, [k](int x, int y) { return x / 4 < k && y > 1 && y < 6 ? 0 : 15; });
}
// Picture n of cards.pix: one colour per picture, smaller than the area for
// odd n so that the filler after the block would show if it were drawn.
inline std::vector<uint8_t> Card(int n) {
    const int w = n % 2 ? 120 : 208, h = n % 2 ? 100 : 265;
    return MakeBlock(w, h, [n](int x, int y) { return n % 15 + 1; });
}

inline void WriteGameFiles(const std::string& dir) {
    WriteRecords(dir + "/Valmor1.pix", kBoardRecordSize,
                 {MakeBlock(640, 175, [](int x, int y) { return BoardColour(x, y); })});
    WriteRecords(dir + "/Valmor2.pix", kBoardRecordSize,
                 {MakeBlock(640, 175, [](int x, int y) { return BoardColour(x, y + 175); })});
    std::vector<std::vector<uint8_t>> offices;
    for (int k : {1, 2, 3, 4, 5, 0}) offices.push_back(Marker(k));
    for (int k : {1, 2, 3, 4, 5, 0}) offices.push_back(MarkerMask(k));
    WriteRecords(dir + "/offices.pix", kOfficeRecordSize, offices);
    std::vector<std::vector<uint8_t>> icons, masks, cards;
    for (int i = 0; i < kIconCount; ++i) {
        icons.push_back(Sprite(i));
        masks.push_back(SpriteMask(i));
    }
    WriteRecords(dir + "/icons.pix", kIconRecordSize, icons);
    WriteRecords(dir + "/iconmask.pix", kIconRecordSize, masks);
    for (int n = 1; n <= 44; ++n) cards.push_back(Card(n));
    WriteRecords(dir + "/cards.pix", kCardRecordSize, cards);
}

}  // namespace synthetic

// A screen test in a temporary directory of its own (removed afterwards).
class TempDirTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::string dir = (std::filesystem::temp_directory_path() / "valmorada-screen-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(dir.data()));
        workDir = dir;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
};
