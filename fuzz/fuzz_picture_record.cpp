// The picture files: any bytes either give a record whose block fits it or
// stop with error 100; drawing what was read, or the raw bytes as a block,
// anywhere, in any mode, never touches a pixel outside the block's rectangle
// on the page, nor the other page; reading the page back into a buffer of any
// size writes nothing past it.
//
// Input: byte 0 picks the file's record size (0..3), byte 1 the record,
// bytes 2..9 the corner and mode of the drawing and of a read-back, the rest
// is the file. Byte 0 = 4 makes the file "cards.pix" instead, and shows and
// takes away the square picture 1..4 that byte 1 picks; byte 0 = 5 makes it
// the sprites and their masks, and moves a token to the corner and back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/pictures.h"
#include "screen/sprites.h"
#include "state/errors.h"
#include "support/fuzz_support.h"

namespace {

constexpr std::size_t kRecordSizes[] = {kBoardRecordSize, kOfficeRecordSize, kIconRecordSize, kCardRecordSize};
constexpr int kPagePixels = kScreenWidth * kScreenHeight;

std::vector<uint8_t> Page(int page) {
    const uint8_t* p = PagePixels(page);
    return std::vector<uint8_t>(p, p + kPagePixels);
}

// Pages of small tiles, so that a misplaced copy shows; page 0 is put back
// from its two halves before every input.
std::vector<uint8_t> gTop(kBoardRecordSize), gBottom(kBoardRecordSize);
std::vector<uint8_t> gTop1(kBoardRecordSize), gBottom1(kBoardRecordSize);
std::vector<uint8_t> gPainted;

void Paint() {
    for (int page = 0; page < 2; ++page) {
        SetActivePage(page);
        for (int y = 0; y < kScreenHeight; y += 7)
            for (int x = 0; x < kScreenWidth; x += 5) {
                SetFillStyle(SolidFill, (x / 5 + y / 7 + page * 3) % 16);
                Bar(x, y, x + 4, y + 6);
            }
    }
    SetActivePage(1);
    GetImage(0, 0, 639, 174, gTop1);
    GetImage(0, 175, 639, 349, gBottom1);
    SetActivePage(0);
    GetImage(0, 0, 639, 174, gTop);
    GetImage(0, 175, 639, 349, gBottom);
    gPainted = Page(0);
}

void Repaint() {
    SetActivePage(0);
    PutImage(0, 0, gTop, COPY_PUT);
    PutImage(0, 175, gBottom, COPY_PUT);
    FUZZ_CHECK(std::memcmp(PagePixels(0), gPainted.data(), kPagePixels) == 0,
               "the page did not come back from its halves");
}

int Coordinate(uint8_t b, int limit) {
    // Mostly near the page, sometimes at the edges and far beyond them.
    switch (b >> 6) {
        case 0: return b & 63;
        case 1: return limit - 64 + (b & 63);
        case 2: return limit + (b & 63) - 8;
        default: return (b & 1) ? -1 - (b & 62) : 32767 - (b & 62) * 1000;
    }
}

// The first pixel that changed outside the rectangle or holds no colour
// 0..15, or -1. A plain loop kept out of the coverage the fuzzer steers by:
// it is the check, not the code under test, and would slow every input.
FUZZ_UNTRACED long BadPixel(const uint8_t* before, const uint8_t* after, long x, long y, long w, long h) {
    const long x1 = std::clamp<long>(x, 0, kScreenWidth), x2 = std::clamp<long>(x + w, x1, kScreenWidth);
    const long y1 = std::clamp<long>(y, 0, kScreenHeight), y2 = std::clamp<long>(y + h, y1, kScreenHeight);
    for (long py = 0; py < kScreenHeight; ++py) {
        const long row = py * kScreenWidth;
        const bool inside = py >= y1 && py < y2;
        // Outside the rectangle nothing may change; inside, colours stay 0..15.
        const long from = inside ? x1 : kScreenWidth, to = inside ? x2 : kScreenWidth;
        if (std::memcmp(before + row, after + row, from) != 0 ||
            std::memcmp(before + row + to, after + row + to, kScreenWidth - to) != 0) {
            for (long px = 0; px < kScreenWidth; ++px)
                if ((px < from || px >= to) && before[row + px] != after[row + px]) return row + px;
        }
        for (long px = from; px < to; ++px)
            if (after[row + px] > 15) return row + px;
    }
    return -1;
}

// Draws block at (x, y) on page 0 and checks that only its rectangle changed.
void PutAndCheck(int x, int y, std::span<const uint8_t> block, int mode) {
    SetActivePage(0);
    const std::vector<uint8_t> before0 = Page(0), before1 = Page(1);
    PutImage(x, y, block, mode);
    FUZZ_CHECK(std::memcmp(PagePixels(1), before1.data(), kPagePixels) == 0, "PutImage changed the other page");
    long w = 0, h = 0;
    if (block.size() >= 4) {
        w = (block[0] | (block[1] << 8)) + 1L;
        h = (block[2] | (block[3] << 8)) + 1L;
    }
    const long bad = BadPixel(before0.data(), PagePixels(0), x, y, w, h);
    FUZZ_CHECK(bad < 0, "PutImage at " + std::to_string(x) + "," + std::to_string(y) + " of " + std::to_string(w) +
                            "x" + std::to_string(h) + " in mode " + std::to_string(mode) + " changed pixel " +
                            std::to_string(bad % kScreenWidth) + "," + std::to_string(bad / kScreenWidth) +
                            " to " + std::to_string(PagePixels(0)[bad]));
}

// Whether the input meets one of the two faults of the picture area already
// reported: a record of mode 4 or 5 holds a picture larger than the game's
// area for it (208 x 265, 46 x 22), or the moved token's picture is narrower
// than its area and drawn where the area crosses the right edge.
bool PictureAreaFault(const uint8_t* data, size_t size) {
    const bool card = (data[0] & 7) == 4;
    const std::size_t record = card ? kCardRecordSize : kIconRecordSize;
    for (std::size_t at = 10, i = 0; at + 4 <= size; at += record, ++i) {
        const long w = (data[at] | (data[at + 1] << 8)) + 1L, h = (data[at + 2] | (data[at + 3] << 8)) + 1L;
        if (card ? (w > 208 || h > 265) : (w > 46 || h > 22)) return true;
        if (!card && i == 11 && w < 46 && Coordinate(data[2], kScreenWidth) + 46 > kScreenWidth) return true;
    }
    return false;
}

// The square pictures go through their own reader, which keeps "cards.pix"
// open: showing picture n and taking it away again must leave both pages as
// they were, whatever the record holds.
void ShowAndRemoveCardPicture(int n, std::string_view file) {
    fuzz::InDirectory in(fuzz::TempDir());
    CloseCardsFile();
    fuzz::WriteFile("cards.pix", file);
    const std::vector<uint8_t> before0 = Page(0), before1 = Page(1);
    const int shown = visualPage;
    try {
        ShowCardPicture(n);
    } catch (const RunTimeError& e) {
        FUZZ_CHECK(e.code == kErrReadPastEnd, "error " + std::to_string(e.code));
        bool damaged = file.size() < kCardRecordSize * static_cast<std::size_t>(n);
        if (!damaged) {
            const auto* r = reinterpret_cast<const uint8_t*>(file.data()) + kCardRecordSize * (n - 1);
            const long w = (r[0] | (r[1] << 8)) + 1L, h = (r[2] | (r[3] << 8)) + 1L;
            damaged = static_cast<std::size_t>(6 + 4 * ((w + 7) / 8) * h) > kCardRecordSize || w > 208 || h > 265;
        }
        FUZZ_CHECK(damaged, "a whole, sound record refused");
        CloseCardsFile();
        SetActivePage(0);
        return;
    }
    FUZZ_CHECK(std::memcmp(PagePixels(1 - shown), (shown ? before0 : before1).data(), kPagePixels) == 0,
               "the picture was drawn on the hidden page");
    ShowCardPicture(0);
    CloseCardsFile();
    SetActivePage(0);
    const long bad = BadPixel((shown ? before1 : before0).data(), PagePixels(shown), 0, 0, 0, 0);
    FUZZ_CHECK(bad < 0, "picture " + std::to_string(n) + " left pixel " + std::to_string(bad % kScreenWidth) + "," +
                            std::to_string(bad / kScreenWidth) + " behind when it was taken away");
}

// The sprites: with the file as "icons.pix" and "iconmask.pix", a token that
// moves from its place in the panel to (x, y) and back must leave both pages as
// they were. The pages get the same background first, as the board gives them.
void MoveTokenAwayAndBack(int x, int y, std::string_view file) {
    SetActivePage(1);
    PutImage(0, 0, gTop, COPY_PUT);
    PutImage(0, 175, gBottom, COPY_PUT);
    {
        fuzz::InDirectory in(fuzz::TempDir());
        fuzz::WriteFile("icons.pix", file);
        fuzz::WriteFile("iconmask.pix", file);
        try {
            LoadIcons();
            LoadIconMasks();
        } catch (const RunTimeError& e) {
            FUZZ_CHECK(e.code == kErrReadPastEnd, "error " + std::to_string(e.code));
            SetActivePage(0);
            return;
        }
    }
    activePage = 0;
    visualPage = 1;
    InitSprites();
    RedrawTokens();
    const std::vector<uint8_t> rest0 = Page(0), rest1 = Page(1);
    const int token = 11;
    const int16_t homeX = targetX[token], homeY = targetY[token];
    targetX[token] = static_cast<int16_t>(x);
    targetY[token] = static_cast<int16_t>(y);
    RedrawTokens();
    targetX[token] = homeX;
    targetY[token] = homeY;
    RedrawTokens();
    for (int page = 0; page < 2; ++page) {
        const long bad = BadPixel((page ? rest1 : rest0).data(), PagePixels(page), 0, 0, 0, 0);
        FUZZ_CHECK(bad < 0, "a token moved to " + std::to_string(x) + "," + std::to_string(y) +
                                " and back left pixel " + std::to_string(bad % kScreenWidth) + "," +
                                std::to_string(bad / kScreenWidth) + " changed on page " + std::to_string(page));
    }
    activePage = 0;
    visualPage = 1;
    SetActivePage(1);
    PutImage(0, 0, gTop1, COPY_PUT);
    PutImage(0, 175, gBottom1, COPY_PUT);
    SetActivePage(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz::Session session;  // graphics open for the whole run
    Paint();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 10) return -1;
    // Pictures that do not fit the area saved under them leave pixels behind;
    // an exploring run that knows it looks past them (FUZZ_KNOWN=picture-area).
    if (((data[0] & 7) == 4 || (data[0] & 7) == 5) && fuzz::Known("picture-area") && PictureAreaFault(data, size))
        return -1;
    if ((data[0] & 7) == 5) {
        Repaint();
        MoveTokenAwayAndBack(Coordinate(data[2], kScreenWidth), Coordinate(data[3], kScreenHeight),
                             std::string_view(reinterpret_cast<const char*>(data + 10), size - 10));
        return 0;
    }
    if ((data[0] & 7) == 4) {
        Repaint();
        ShowAndRemoveCardPicture(1 + (data[1] & 3),
                                 std::string_view(reinterpret_cast<const char*>(data + 10), size - 10));
        return 0;
    }
    const std::size_t recordSize = kRecordSizes[data[0] & 3];
    const long index = data[1] & 3;
    const int x = Coordinate(data[2], kScreenWidth), y = Coordinate(data[3], kScreenHeight);
    const int mode = data[4] % 6;  // one past the last mode: must draw nothing
    const int gx1 = Coordinate(data[5], kScreenWidth), gy1 = Coordinate(data[6], kScreenHeight);
    const int gx2 = Coordinate(data[7], kScreenWidth), gy2 = Coordinate(data[8], kScreenHeight);
    const std::size_t bufferSize = std::size_t{data[9]} * 211;
    const std::string_view file(reinterpret_cast<const char*>(data + 10), size - 10);
    const std::string path = fuzz::WriteTempFile("picture.pix", file);

    Repaint();
    try {
        const ImageBuffer record = ReadPictureRecord(path, recordSize, index);
        FUZZ_CHECK(record.size() == recordSize, "record of " + std::to_string(record.size()) + " bytes");
        FUZZ_CHECK(file.size() >= recordSize * (index + 1), "a record read past the end of the file");
        FUZZ_CHECK(std::memcmp(record.data(), file.data() + recordSize * index, recordSize) == 0,
                   "the record is not the file's bytes");
        const long w = (record[0] | (record[1] << 8)) + 1L, h = (record[2] | (record[3] << 8)) + 1L;
        FUZZ_CHECK(static_cast<std::size_t>(6 + 4 * ((w + 7) / 8) * h) <= recordSize, "a block larger than its record");
        PutAndCheck(x, y, record, mode);
    } catch (const RunTimeError& e) {
        FUZZ_CHECK(e.code == kErrReadPastEnd, "error " + std::to_string(e.code));
    }

    // The bytes themselves as a block, in an allocation of their exact size,
    // as a damaged record would reach PutImage if nothing checked it.
    const std::vector<uint8_t> raw(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 70000));
    PutAndCheck(x, y, raw, mode);

    // Reading back: off-page pixels read as 0 and the buffer keeps its size.
    SetActivePage(0);
    std::vector<uint8_t> buffer(bufferSize);
    GetImage(gx1, gy1, gx2, gy2, buffer);
    if (ImageSize(gx1, gy1, gx2, gy2) != 0 && ImageSize(gx1, gy1, gx2, gy2) <= bufferSize) {
        const std::vector<uint8_t> before = Page(0);
        PutImage(std::min(gx1, gx2), std::min(gy1, gy2), buffer, COPY_PUT);
        if (std::min(gx1, gx2) >= 0 && std::min(gy1, gy2) >= 0 && std::max(gx1, gx2) < kScreenWidth)
            FUZZ_CHECK(std::memcmp(PagePixels(0), before.data(), kPagePixels) == 0,
                       "putting back what GetImage read changed the page");
    }
    return 0;
}
