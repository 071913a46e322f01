// The pages and the drawing operations on them. The pages are bit planes
// (page_kernels.h); the colour numbers a frame needs are made only when a
// frame is shown or read.
#include "screen/graph.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/platform.h"
#include "screen/backend.h"
#include "screen/image_block.h"
#include "screen/page_kernels.h"
#include "state/translation.h"

using namespace planes;

// Keeps two drawing pages in memory as bit planes and gives the game bars, text, pixels and image
// blocks to draw on them. Drawing goes to the layer's active page and marks its colour-number copy
// stale; a change to the shown page also asks for a new frame. PresentIfDirty then converts the
// shown page through PagePixels and hands it to the platform, once InitGraph has opened the
// graphics. There are two pairs of page numbers: the game's own here, and the layer's, which the
// drawing really uses. FlipPages sets both together.
uint8_t activePage = 0;
// The two pairs may differ for a while: the entry box draws after SetActivePage(visualPage) and
// goes back with SetActivePage(activePage), which works because SetActivePage leaves this pair
// alone.
uint8_t visualPage = 0;
uint8_t popupSave[kPopupSaveSize];

namespace {

int gDrawPage = 0;   // the layer's active page
int gShowPage = 0;   // the layer's visual page
bool gOpen = false;
bool gDirty = false;
int gResult = grOk;
int gColour = 15;
int gFillColour = 15;

// One Planes holds 64 pixels, the leftmost in bit 63, and its lanes hold colour bits 3, 2, 1 and 0
// in that order. Pixel x = 70 is in column 1, at bit 57 of each lane.
alignas(32) Planes gPlanes[2][kScreenHeight][kColumns];

// The pages as colour numbers, one byte a pixel, made when asked for.
uint8_t gChunky[2][kScreenWidth * kScreenHeight];
bool gStale[2] = {true, true};

inline Planes* PageRow(int page, int y) { return gPlanes[page][y]; }
// Lane of plane p (colour bit p) in a column.
constexpr int Lane(int plane) { return 3 - plane; }

// Has to follow a change to the active page's planes: without it PagePixels would return old
// colour numbers and PresentIfDirty would skip the frame. Plot, HLine and VLine leave it to their
// callers.
inline void Touch() {
    gStale[gDrawPage] = true;
    if (gDrawPage == gShowPage) gDirty = true;
}

inline void Plot(int x, int y, int colour) {
    Paint(PageRow(gDrawPage, y)[x >> 6], uint64_t{1} << (63 - (x & 63)), ColourLanes(colour));
}

// Eight pixels are turned into colour numbers at once as the eight bytes of a
// 64-bit word in memory order: the leftmost pixel is the lowest byte (written
// with memcpy, so this holds on the little-endian machines we build on).
// kPlane[p][b]: byte k is bit p's value when bit 7 - k of b is set.
constexpr auto kPlane = [] {
    // For p = 3 and b = 0x81, bytes 0 and 7 each get the value 8. OR-ing one entry per plane thus
    // gives eight finished colour numbers at once.
    std::array<std::array<uint64_t, 256>, 4> t{};
    for (int p = 0; p < 4; ++p)
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k)
                if (b & (0x80 >> k)) t[p][b] |= uint64_t{1} << (8 * k + p);
    return t;
}();

// The output pointer runs on from row to row and is not set back, so 64 * kWords has to equal
// kScreenWidth or the rows would drift apart.
void MakeChunky(int page) {
    uint8_t* out = gChunky[page];
    for (int y = 0; y < kScreenHeight; ++y) {
        const Planes* row = PageRow(page, y);
        for (int j = 0; j < kWords; ++j)
            for (int sh = 56; sh >= 0; sh -= 8, out += 8) {
                const Planes c = row[j];
                const uint64_t px = kPlane[3][c[0] >> sh & 0xFF] | kPlane[2][c[1] >> sh & 0xFF] |
                                    kPlane[1][c[2] >> sh & 0xFF] | kPlane[0][c[3] >> sh & 0xFF];
                std::memcpy(out, &px, 8);
            }
    }
    gStale[page] = false;
}

}  // namespace

// Resets the state in memory without telling the platform; CloseGraph is what ends the platform's
// graphics.
void ResetGraph() {
    std::memset(gPlanes, 0, sizeof gPlanes);
    gStale[0] = gStale[1] = true;
    std::memset(popupSave, 0, sizeof popupSave);
    gDrawPage = gShowPage = 0;
    gOpen = false;
    gDirty = false;
    gResult = grOk;
    gColour = gFillColour = 15;
    activePage = visualPage = 0;
}

// --- Graphics ----------------------------------------------------------------

int RegisterDriver(const std::string& name) { return name.empty() ? -1 : 0; }
int RegisterFont(const std::string& name) { return name.empty() ? -1 : 0; }

std::string GraphErrorMsg(int code) {
    switch (code) {
        case grOk: return Tr("No error");
        case grNotDetected: return Tr("Graphics hardware not detected");
        case -11: return Tr("Graphics error");
        default: return Tr("Graphics error (%1)", code);
    }
}

void InitGraph(int driver, int mode, const std::string& path) {
    // On failure the pages, the colours and gOpen stay as they were, and the caller learns of it
    // through GraphResult.
    if (!CurrentPlatform().openGraphics()) {
        gResult = grNotDetected;
        return;
    }
    std::memset(gPlanes, 0, sizeof gPlanes);
    gStale[0] = gStale[1] = true;
    gDrawPage = gShowPage = 0;
    gColour = gFillColour = 15;
    gOpen = true;
    gDirty = true;
    gResult = grOk;
}

// Reading the result clears it, so a second call in a row answers grOk; keep the first answer if
// it is needed again.
int GraphResult() {
    int r = gResult;
    gResult = grOk;
    return r;
}

void CloseGraph() {
    if (!gOpen) return;
    // The last screen as the program left it: the page goes on showing it.
    PresentIfDirty();
    // Cleared only after the last frame, since PresentIfDirty does nothing once gOpen is false.
    gOpen = false;
    gDirty = false;
    CurrentPlatform().closeGraphics();
}

bool GraphicsOpen() { return gOpen; }

void SetActivePage(int page) { gDrawPage = page & 1; }

// Asks for a frame although no pixel changed, because another page may now be the one to show.
// Only the lowest bit of the number counts, so 2 means page 0.
void SetVisualPage(int page) {
    gShowPage = page & 1;
    gDirty = true;
}

int GetActivePage() { return gDrawPage; }
int GetVisualPage() { return gShowPage; }

void SetColor(int colour) { gColour = colour & 15; }
int GetColor() { return gColour; }
int GetFillColor() { return gFillColour; }
void SetFillStyle(int pattern, int colour) { gFillColour = colour & 15; }

// Corners may come in either order and both ends are filled: x from 10 to 3 paints eight pixels, 3
// to 10. A bar wholly off the page returns before Touch, so it costs no frame.
void Bar(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    y2 = std::min(y2, kScreenHeight - 1);
    if (x1 > x2 || y1 > y2) return;
    FillRows(PageRow(gDrawPage, y1), y2 - y1 + 1, x1, x2, gFillColour);
    Touch();
}

// Needs x1 <= x2 from its caller, since ends in the wrong order count as nothing to draw. Bar3D
// sorts them first.
static void HLine(int x1, int x2, int y) {
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    if (y < 0 || y >= kScreenHeight || x1 > x2) return;
    FillRow(PageRow(gDrawPage, y), x1, x2, ColourLanes(gColour));
}

static void VLine(int x, int y1, int y2) {
    if (x < 0 || x >= kScreenWidth) return;
    const Planes colour = ColourLanes(gColour);
    const uint64_t bit = uint64_t{1} << (63 - (x & 63));
    for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) Paint(PageRow(gDrawPage, y)[x >> 6], bit, colour);
}

// The fill comes first because the edge, in the drawing colour, lies on the outermost pixels of
// the same rectangle and would be painted over otherwise.
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    Bar(x1, y1, x2, y2);
    HLine(x1, x2, y1);
    HLine(x1, x2, y2);
    VLine(x1, y1, y2);
    VLine(x2, y1, y2);
    Touch();
}

void OutTextXY(int x, int y, const std::string& text) {
    if (y < 0 || y >= kScreenHeight - 7) return;
    // Cells left of the page are skipped, the line stops at the first cell
    // that does not fit whole on the right.
    long first = 0;
    if (x < 0) first = (-static_cast<long>(x) + 7) / 8;
    // With x = -3, first is (3 + 7) / 8 = 1: the first character is skipped and the second starts
    // at 5, still on the 8-pixel spacing.
    const long firstX = x + 8 * first;
    // The comparison is needed because division rounds toward zero: one pixel too far right, -1 /
    // 8 + 1 would still be 1 and a cell would cross the edge.
    const long fit = firstX <= kScreenWidth - 8 ? (kScreenWidth - 8 - firstX) / 8 + 1 : 0;
    const long count = std::min(static_cast<long>(text.size()) - first, fit);
    if (count <= 0) return;
    DrawGlyphs(PageRow(gDrawPage, y), firstX, reinterpret_cast<const uint8_t*>(text.data()) + first,
               static_cast<std::size_t>(count), gColour);
    Touch();
}

// Counts bytes, one 8-pixel cell each, so the text has to be in a single-byte character set.
int TextWidth(const std::string& text) { return 8 * static_cast<int>(text.size()); }
int TextHeight(const std::string& text) { return 8; }
int GetMaxX() { return kScreenWidth - 1; }
int GetMaxY() { return kScreenHeight - 1; }

void PutPixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    Plot(x, y, colour);
    Touch();
}

// Reads the active page, which need not be the one shown. Outside the page the answer is 0, the
// same as for a black pixel.
int GetPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    const Planes c = PageRow(gDrawPage, y)[x >> 6];
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= static_cast<int>(c[Lane(p)] >> (63 - (x & 63)) & 1) << p;
    return colour;
}

// An answer of 0 means the block would need more than 65535 bytes, so check for it before
// reserving a buffer.
unsigned ImageSize(int x1, int y1, int x2, int y2) {
    long w = std::labs(static_cast<long>(x2) - x1) + 1;
    long h = std::labs(static_cast<long>(y2) - y1) + 1;
    if (w > 65536 || h > 65536) return 0;  // keeps the product below from overflowing
    const std::size_t size = BlockBytes(w, h);
    return size > 65535 ? 0 : static_cast<unsigned>(size);
}

void GetImage(int x1, int y1, int x2, int y2, std::span<uint8_t> buf) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    long w = static_cast<long>(x2) - x1 + 1;
    long h = static_cast<long>(y2) - y1 + 1;
    // A buffer that is too small is left untouched, header included.
    if (w > 65536 || h > 65536 || BlockBytes(w, h) > buf.size()) return;
    // After the header each pixel row is four runs of bpr bytes, one per lane in the planes'
    // order, hence the 4 * bpr steps below. Two zero bytes end the block.
    const long bpr = BlockRowBytes(w);
    uint8_t* out = buf.data();
    WriteBlockHeader(out, w, h);
    uint8_t* row = out + kBlockHeaderBytes;
    const uint8_t* const blockEnd = out + BlockBytes(w, h);
    const bool onPage = x1 >= 0 && x2 < kScreenWidth;
    const long left = std::max<long>(x1, 0), right = std::min<long>(x2, kScreenWidth - 1);
    // Rows above and below the page read black.
    const long r0 = std::clamp<long>(-static_cast<long>(y1), 0, h);
    // With y1 = -3 and h = 10, r0 is 3 and r1 is 10: three black rows, then seven from the page.
    // For a y1 below the page both are 0 and the whole block is black.
    const long r1 = std::clamp<long>(kScreenHeight - static_cast<long>(y1), r0, h);
    if (left > right || r0 == r1) {
        std::memset(row, 0, 4 * bpr * h);
        row += 4 * bpr * h;
    } else {
        std::memset(row, 0, 4 * bpr * r0);
        row += 4 * bpr * r0;
        const Planes* src = PageRow(gDrawPage, static_cast<int>(y1 + r0));
        if (onPage)
            row = w <= 64 ? GetRows<true>(row, blockEnd, src, r1 - r0, w, x1)
                          : GetRows<false>(row, blockEnd, src, r1 - r0, w, x1);
        else
            for (long r = r0; r < r1; ++r, src += kColumns)
                for (int q = 0; q < 4; ++q, row += bpr) {
                    // Partly off the page (rare): the part on it bit by bit, the rest black.
                    std::memset(row, 0, bpr);
                    // With x1 = -3, page pixel 0 is the block's fourth pixel, bit 0x10 of its
                    // first byte.
                    for (long x = left; x <= right; ++x)
                        if (src[x >> 6][q] >> (63 - (x & 63)) & 1)
                            row[(x - x1) >> 3] |= static_cast<uint8_t>(0x80 >> ((x - x1) & 7));
                }
        std::memset(row, 0, 4 * bpr * (h - r1));
        row += 4 * bpr * (h - r1);
    }
    row[0] = row[1] = 0;
}

// The edges are treated differently: a block that crosses the top, left or right edge is not drawn
// at all, while one that crosses the bottom loses only the rows below it.
void PutImage(int x, int y, std::span<const uint8_t> block, int mode) {
    BlockHeader header;
    if (!ReadBlockHeader(block, header)) return;
    const long w = header.width, h = header.height;
    if (x < 0 || y < 0 || x + w - 1 > kScreenWidth - 1) return;
    const long bpr = BlockRowBytes(w);
    // A block with fewer bytes than its header calls for draws only its complete rows.
    const long rowsPresent = static_cast<long>((block.size() - kBlockHeaderBytes) / (4 * bpr));
    const long rows = std::min({h, rowsPresent, static_cast<long>(kScreenHeight) - y});
    if (rows <= 0) return;
    const long xe = x + w - 1;
    Span g;
    g.sh = x & 63;
    g.nd = (xe >> 6) - (x >> 6) + 1;
    g.ns = (w + 63) / 64;
    // The masks limit the outer columns to the block's own pixels. For x = 60 and w = 10, sh is 60
    // and nd is 2: first keeps the low 4 bits (pixels 60 to 63), last the top 6 (64 to 69).
    g.first = kAll >> g.sh;
    g.last = kAll << (63 - (xe & 63));
    const uint8_t* row = block.data() + kBlockHeaderBytes;
    const uint8_t* end = block.data() + block.size();
    Planes* dst = PageRow(gDrawPage, y) + (x >> 6);
    // Tokens, dice and markers are one block word wide.
    const bool narrow = g.ns == 1;
    // The mode becomes a template argument here, once per call. An unknown mode draws nothing and
    // leaves the page unmarked.
    switch (mode) {
        case COPY_PUT: (narrow ? PutRows<COPY_PUT, true> : PutRows<COPY_PUT, false>)(dst, row, end, bpr, rows, g); break;
        case XOR_PUT: (narrow ? PutRows<XOR_PUT, true> : PutRows<XOR_PUT, false>)(dst, row, end, bpr, rows, g); break;
        case OR_PUT: (narrow ? PutRows<OR_PUT, true> : PutRows<OR_PUT, false>)(dst, row, end, bpr, rows, g); break;
        case AND_PUT: (narrow ? PutRows<AND_PUT, true> : PutRows<AND_PUT, false>)(dst, row, end, bpr, rows, g); break;
        case NOT_PUT: (narrow ? PutRows<NOT_PUT, true> : PutRows<NOT_PUT, false>)(dst, row, end, bpr, rows, g); break;
        default: return;
    }
    Touch();
}

// The page just drawn is shown and drawing moves to the other. From the starting state, both 0,
// the first call shows page 0 and draws on page 1.
void FlipPages() {
    if (activePage == 1) {
        activePage = 0;
        visualPage = 1;
    } else {
        activePage = 1;
        visualPage = 0;
    }
    SetActivePage(activePage);
    SetVisualPage(visualPage);
}

// The array sizes have to match gPlanes and popupSave, whose sizeof governs the copies both ways.
struct ScreenSnapshot::Saved {
    Planes planes[2][kScreenHeight][kColumns];
    uint8_t popup[kPopupSaveSize];
    int drawPage, showPage, colour, fillColour;
    uint8_t active, visual;
};

ScreenSnapshot::ScreenSnapshot() : saved_(new Saved) {
    std::memcpy(saved_->planes, gPlanes, sizeof gPlanes);
    std::memcpy(saved_->popup, popupSave, sizeof popupSave);
    saved_->drawPage = gDrawPage;
    saved_->showPage = gShowPage;
    saved_->colour = gColour;
    saved_->fillColour = gFillColour;
    saved_->active = activePage;
    saved_->visual = visualPage;
}

ScreenSnapshot::~ScreenSnapshot() { delete saved_; }

void ScreenSnapshot::Restore() {
    std::memcpy(gPlanes, saved_->planes, sizeof gPlanes);
    std::memcpy(popupSave, saved_->popup, sizeof popupSave);
    gDrawPage = saved_->drawPage;
    gShowPage = saved_->showPage;
    gColour = saved_->colour;
    gFillColour = saved_->fillColour;
    activePage = saved_->active;
    visualPage = saved_->visual;
    // The colour-number copies are not in the snapshot, so both have to be made again from the
    // restored planes.
    gStale[0] = gStale[1] = true;
    gDirty = true;
}

// The pointer leads to the page's one shared buffer, which a later call overwrites if the page was
// drawn on since; copy the pixels to keep them.
const uint8_t* PagePixels(int page) {
    page &= 1;
    if (gStale[page]) MakeChunky(page);
    return gChunky[page];
}

void PresentIfDirty() {
    if (gOpen && gDirty && HavePlatform()) {
        // Cleared even when the platform shows no frames, so the request does not stay pending.
        gDirty = false;
        // A backend that shows nothing is not handed a frame: making one costs
        // more than the drawing it would show.
        Platform& platform = CurrentPlatform();
        if (platform.showsFrames()) platform.present(PagePixels(gShowPage));
    }
}
