#include "screen/graph.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <random>
#include <stdexcept>

#include "screen/font8x8.h"
#include "state/instruments.h"

static_assert(std::endian::native == std::endian::little, "block bytes are read as big-endian words by byte swapping");

// The block kernels are built twice, for plain x86-64 and for AVX2 (one
// register a column of four planes), and the machine picks at load time.
// Everything a kernel calls is inlined into it, also without optimisation: a
// vector handed between a function built for AVX2 and one built without it
// would travel in different registers.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define VECTOR_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_KERNEL
#endif
#define KERNEL_PART inline __attribute__((always_inline))

uint8_t activePage = 0;
uint8_t visualPage = 0;
uint8_t popupSave[kPopupSaveSize];

namespace {

Platform* gPlatform = nullptr;

int gDrawPage = 0;   // the layer's active page
int gShowPage = 0;   // the layer's visual page
bool gOpen = false;
bool gDirty = false;
int gResult = grOk;
int gColour = 15;
int gFillColour = 15;

std::deque<uint8_t> gKeys;
std::mt19937_64 gRandom(1);

// The pages are kept the way the image blocks are: four bit planes, 64 pixels
// a word with the leftmost in the top bit, so that the bytes of a block (bit 7
// leftmost) are the words' bytes read big-endian. The four planes of a
// 64-pixel column lie side by side, plane 3 first as in a block row, and are
// handled as one vector: saving and restoring a picture, which the game does
// more than anything else, is shifting and masking a few vectors a row.
using Planes = uint64_t __attribute__((vector_size(32)));
constexpr int kWords = kScreenWidth / 64;
// One zero column past each row: a read of the word after the last one stays
// in the row and reads black. Drawing never writes it.
constexpr int kColumns = kWords + 1;
alignas(32) Planes gPlanes[2][kScreenHeight][kColumns];

// The pages as colour numbers, one byte a pixel, made when asked for.
uint8_t gChunky[2][kScreenWidth * kScreenHeight];
bool gStale[2] = {true, true};

inline Planes* PageRow(int page, int y) { return gPlanes[page][y]; }
// Lane of plane p (colour bit p) in a column.
constexpr int Lane(int plane) { return 3 - plane; }

inline void Touch() {
    gStale[gDrawPage] = true;
    if (gDrawPage == gShowPage) gDirty = true;
}

constexpr uint64_t kAll = ~uint64_t{0};

// The bits of pixels x1..x2 within one word, both in 0..63.
inline uint64_t SpanMask(int x1, int x2) { return (kAll >> x1) & (kAll << (63 - x2)); }

// Each lane all ones where the colour has that plane's bit.
KERNEL_PART Planes ColourLanes(int colour) {
    return Planes{colour & 8 ? kAll : 0, colour & 4 ? kAll : 0, colour & 2 ? kAll : 0, colour & 1 ? kAll : 0};
}

// Bits m of one column set to the colour.
KERNEL_PART void Paint(Planes& column, uint64_t m, const Planes& colour) {
    const Planes mask = Planes{} + m;
    column = (column & ~mask) | (colour & mask);
}

inline void Plot(int x, int y, int colour) {
    Paint(PageRow(gDrawPage, y)[x >> 6], uint64_t{1} << (63 - (x & 63)), ColourLanes(colour));
}

// Pixels x1..x2 (on the page) of one row in a colour.
KERNEL_PART void FillRow(Planes* row, int x1, int x2, const Planes& colour) {
    const int j0 = x1 >> 6, j1 = x2 >> 6;
    if (j0 == j1) {
        Paint(row[j0], SpanMask(x1 & 63, x2 & 63), colour);
        return;
    }
    Paint(row[j0], SpanMask(x1 & 63, 63), colour);
    for (int j = j0 + 1; j < j1; ++j) row[j] = colour;
    Paint(row[j1], SpanMask(0, x2 & 63), colour);
}

// Eight pixels are turned into colour numbers at once as the eight bytes of a
// 64-bit word in memory order: the leftmost pixel is the lowest byte (written
// with memcpy, so this holds on the little-endian machines we build on).
// kPlane[p][b]: byte k is bit p's value when bit 7 - k of b is set.
constexpr auto kPlane = [] {
    std::array<std::array<uint64_t, 256>, 4> t{};
    for (int p = 0; p < 4; ++p)
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k)
                if (b & (0x80 >> k)) t[p][b] |= uint64_t{1} << (8 * k + p);
    return t;
}();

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

KERNEL_PART uint64_t LoadBE(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
}

void (*gCloseHandler)() = nullptr;

// A close request is no key: it goes to the handler the screen has set (the
// options menu during a game), or ends the program.
void Push(const KeyEvent& ev) {
    if (ev.close) {
        if (!gCloseHandler) throw ProgramExit{0};
        gCloseHandler();
        return;
    }
    gKeys.push_back(ev.first);
    if (ev.extended) gKeys.push_back(ev.second);
}

}  // namespace

void SetPlatform(Platform* p) { gPlatform = p; }

void SetCloseHandler(void (*handler)()) { gCloseHandler = handler; }

Platform& CurrentPlatform() {
    if (!gPlatform) throw std::logic_error("no platform set");
    return *gPlatform;
}

void ResetGraph() {
    std::memset(gPlanes, 0, sizeof gPlanes);
    gStale[0] = gStale[1] = true;
    std::memset(popupSave, 0, sizeof popupSave);
    gDrawPage = gShowPage = 0;
    gOpen = false;
    gDirty = false;
    gResult = grOk;
    gColour = gFillColour = 15;
    gKeys.clear();
    gCloseHandler = nullptr;
    activePage = visualPage = 0;
}

// --- Graphics ----------------------------------------------------------------

int RegisterDriver(const std::string& name) { return name.empty() ? -1 : 0; }
int RegisterFont(const std::string& name) { return name.empty() ? -1 : 0; }

std::string GraphErrorMsg(int code) {
    switch (code) {
        case grOk: return "No error";
        case grNotDetected: return "Graphics hardware not detected";
        case -11: return "Graphics error";
        default: return "Graphics error (" + std::to_string(code) + ")";
    }
}

void InitGraph(int driver, int mode, const std::string& path) {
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

int GraphResult() {
    int r = gResult;
    gResult = grOk;
    return r;
}

void CloseGraph() {
    if (!gOpen) return;
    // The last screen as the program left it: the page goes on showing it.
    PresentIfDirty();
    gOpen = false;
    gDirty = false;
    CurrentPlatform().closeGraphics();
}

bool GraphicsOpen() { return gOpen; }

void SetActivePage(int page) { gDrawPage = page & 1; }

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

namespace {

VECTOR_KERNEL void FillRows(Planes* row, int rows, int x1, int x2, int colour) {
    const Planes lanes = ColourLanes(colour);
    for (int r = 0; r < rows; ++r, row += kColumns) FillRow(row, x1, x2, lanes);
}

}  // namespace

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

namespace {

// The cells of a text line that lie on the page, cell i at x + 8 i.
VECTOR_KERNEL void DrawGlyphs(Planes* top, long x, const uint8_t* text, std::size_t count, int ink) {
    const Planes colour = ColourLanes(ink);
    for (std::size_t i = 0; i < count; ++i) {
        const long cx = x + 8L * static_cast<long>(i);
        const uint8_t* glyph = kFont8x8[text[i]];
        uint64_t any;
        std::memcpy(&any, glyph, 8);
        if (!any) continue;  // a blank: nothing to paint
        const int j = static_cast<int>(cx >> 6), sh = static_cast<int>(cx & 63);
        // Each glyph row over the one or two words it covers; only its set
        // pixels change.
        for (int r = 0; r < 8; ++r) {
            const uint64_t g = glyph[r];
            if (!g) continue;
            Planes* row = top + r * kColumns;
            if (sh <= 56) {
                Paint(row[j], g << (56 - sh), colour);
            } else {
                Paint(row[j], g >> (sh - 56), colour);
                Paint(row[j + 1], g << (120 - sh), colour);
            }
        }
    }
}

}  // namespace

void OutTextXY(int x, int y, const std::string& text) {
    if (y < 0 || y >= kScreenHeight - 7) return;
    // Cells left of the page are skipped, the line stops at the first cell
    // that does not fit whole on the right.
    long first = 0;
    if (x < 0) first = (-static_cast<long>(x) + 7) / 8;
    const long firstX = x + 8 * first;
    const long fit = firstX <= kScreenWidth - 8 ? (kScreenWidth - 8 - firstX) / 8 + 1 : 0;
    const long count = std::min(static_cast<long>(text.size()) - first, fit);
    if (count <= 0) return;
    DrawGlyphs(PageRow(gDrawPage, y), firstX, reinterpret_cast<const uint8_t*>(text.data()) + first,
               static_cast<std::size_t>(count), gColour);
    Touch();
}

int TextWidth(const std::string& text) { return 8 * static_cast<int>(text.size()); }
int TextHeight(const std::string& text) { return 8; }
int GetMaxX() { return kScreenWidth - 1; }
int GetMaxY() { return kScreenHeight - 1; }

void PutPixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    Plot(x, y, colour);
    Touch();
}

int GetPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    const Planes c = PageRow(gDrawPage, y)[x >> 6];
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= static_cast<int>(c[Lane(p)] >> (63 - (x & 63)) & 1) << p;
    return colour;
}

static unsigned BlockSize(long w, long h) { return static_cast<unsigned>(6 + 4 * ((w + 7) / 8) * h); }

unsigned ImageSize(int x1, int y1, int x2, int y2) {
    long w = std::labs(static_cast<long>(x2) - x1) + 1;
    long h = std::labs(static_cast<long>(y2) - y1) + 1;
    if (w > 65536 || h > 65536) return 0;  // keeps the product below from overflowing
    long size = 6 + 4 * ((w + 7) / 8) * h;
    return size > 65535 ? 0 : static_cast<unsigned>(size);
}

namespace {

// a << (64 - sh) and a >> (64 - sh) for sh in 0..63; both 0 when sh is 0.
KERNEL_PART Planes Carry(Planes a, int sh) { return (a << 1) << (63 - sh); }
KERNEL_PART Planes Borrow(Planes a, int sh) { return (a >> 1) >> (63 - sh); }

// Wide blocks move four block words of each plane row at a time: 32 bytes
// a plane row, turned into columns (and back) by a 4 x 4 transpose.
constexpr long Chunks(long words) { return (words + 3) & ~3L; }
constexpr long kMaxChunked = Chunks(kColumns);

// The largest block row: four plane rows of 80 bytes, and room for the words
// read or written past its end.
constexpr int kRowCopy = 4 * (kScreenWidth / 8) + 8 * kMaxChunked;

KERNEL_PART Planes Load32(const uint8_t* p) {
    Planes v;
    std::memcpy(&v, p, 32);
    return v;
}

KERNEL_PART void Store32(uint8_t* p, Planes v) { std::memcpy(p, &v, 32); }

// Each word's bytes reversed: block bytes to words and back.
KERNEL_PART Planes SwapWords(Planes v) {
    using Bytes = uint8_t __attribute__((vector_size(32)));
    const Bytes b = __builtin_bit_cast(Bytes, v);
    const Bytes r = __builtin_shufflevector(b, b, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 23, 22, 21, 20,
                                            19, 18, 17, 16, 31, 30, 29, 28, 27, 26, 25, 24);
    return __builtin_bit_cast(Planes, r);
}

// In place: a[i][k] becomes a[k][i].
KERNEL_PART void Transpose(Planes* a) {
    const Planes t0 = __builtin_shufflevector(a[0], a[1], 0, 4, 2, 6);
    const Planes t1 = __builtin_shufflevector(a[0], a[1], 1, 5, 3, 7);
    const Planes t2 = __builtin_shufflevector(a[2], a[3], 0, 4, 2, 6);
    const Planes t3 = __builtin_shufflevector(a[2], a[3], 1, 5, 3, 7);
    a[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    a[1] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    a[2] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    a[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

// Rows of a w-pixel rectangle at x that lies on the page; src is its first row.
// Word k of a block plane row is page words j0 + k and j0 + k + 1 shifted
// together (the second may be the zero column past the page row). Whole words
// are stored where the block has room: the bytes written past a plane row
// belong to the next ones (or to the spare bytes), which are written after it.
template <bool Narrow>
VECTOR_KERNEL uint8_t* GetRows(uint8_t* row, const uint8_t* blockEnd, const Planes* src, long rows, long w, long x) {
    const long bpr = (w + 7) / 8, nw = Narrow ? 1 : (w + 63) / 64;
    const int sh = static_cast<int>(x & 63);
    src += x >> 6;
    // The bits of the last word past the rectangle's right edge come out 0.
    const uint64_t tail = kAll << (64 * nw - w);
    const long chunked = Narrow ? 1 : Chunks(nw);
    Planes words[kMaxChunked] = {};
    uint8_t copy[kRowCopy];
    if (!Narrow && chunked == 4) {
        // 65 to 256 pixels (the square pictures, the lists): in registers,
        // one transpose a row. keep[k]: the bits of word k inside the rectangle.
        uint64_t keep[4];
        for (long k = 0; k < 4; ++k) keep[k] = k < nw - 1 ? kAll : k == nw - 1 ? tail : 0;
        const Planes zero{};
        for (long r = 0; r < rows; ++r, src += kColumns, row += 4 * bpr) {
            Planes planes[4];
            for (long k = 0; k < 4; ++k)
                planes[k] = k < nw ? ((src[k] << sh) | Borrow(src[k + 1], sh)) & keep[k] : zero;
            Transpose(planes);
            const bool room = blockEnd - row >= 3 * bpr + 32;
            uint8_t* out = room ? row : copy;
            for (int q = 0; q < 4; ++q) Store32(out + q * bpr, SwapWords(planes[q]));
            if (!room) std::memcpy(row, copy, 4 * bpr);
        }
        return row;
    }
    for (long r = 0; r < rows; ++r, src += kColumns, row += 4 * bpr) {
        for (long k = 0; k < nw; ++k) words[k] = (src[k] << sh) | Borrow(src[k + 1], sh);
        words[nw - 1] &= tail;
        const bool room = blockEnd - row >= 3 * bpr + 8 * chunked;
        uint8_t* out = room ? row : copy;
        if (Narrow) {
            const Planes bytes = SwapWords(words[0]);
            for (int q = 0; q < 4; ++q) std::memcpy(out + q * bpr, reinterpret_cast<const uint8_t*>(&bytes) + 8 * q, 8);
        } else {
            // Plane rows in the order they lie in the block, each written whole
            // before the next one overwrites what was written past it.
            Planes planes[kMaxChunked];
            for (long c = 0; c < chunked; c += 4) {
                for (int i = 0; i < 4; ++i) planes[c + i] = words[c + i];
                Transpose(planes + c);
            }
            for (int q = 0; q < 4; ++q)
                for (long c = 0; c < chunked; c += 4) Store32(out + q * bpr + 8 * c, SwapWords(planes[c + q]));
        }
        if (!room) std::memcpy(row, copy, 4 * bpr);
    }
    return row;
}

}  // namespace

void GetImage(int x1, int y1, int x2, int y2, std::span<uint8_t> buf) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    long w = static_cast<long>(x2) - x1 + 1;
    long h = static_cast<long>(y2) - y1 + 1;
    if (w > 65536 || h > 65536 || BlockSize(w, h) > buf.size()) return;
    const long bpr = (w + 7) / 8;
    uint8_t* out = buf.data();
    out[0] = static_cast<uint8_t>((w - 1) & 0xFF);
    out[1] = static_cast<uint8_t>(((w - 1) >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>((h - 1) & 0xFF);
    out[3] = static_cast<uint8_t>(((h - 1) >> 8) & 0xFF);
    uint8_t* row = out + 4;
    const uint8_t* const blockEnd = out + BlockSize(w, h);
    const bool onPage = x1 >= 0 && x2 < kScreenWidth;
    const long left = std::max<long>(x1, 0), right = std::min<long>(x2, kScreenWidth - 1);
    // Rows above and below the page read black.
    const long r0 = std::clamp<long>(-static_cast<long>(y1), 0, h);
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
                    for (long x = left; x <= right; ++x)
                        if (src[x >> 6][q] >> (63 - (x & 63)) & 1)
                            row[(x - x1) >> 3] |= static_cast<uint8_t>(0x80 >> ((x - x1) & 7));
                }
        std::memset(row, 0, 4 * bpr * (h - r1));
        row += 4 * bpr * (h - r1);
    }
    row[0] = row[1] = 0;
}

namespace {

template <int Mode>
KERNEL_PART Planes Op(Planes d, Planes s) {
    if (Mode == COPY_PUT) return s;
    if (Mode == XOR_PUT) return d ^ s;
    if (Mode == OR_PUT) return d | s;
    if (Mode == AND_PUT) return d & s;
    return ~s;  // NOT_PUT
}

template <int Mode>
KERNEL_PART void CombineMasked(Planes& d, Planes s, Planes mask) {
    d = (d & ~mask) | (Op<Mode>(d, s) & mask);
}

template <int Mode>
KERNEL_PART void Combine(Planes& d, Planes s, uint64_t m) {
    CombineMasked<Mode>(d, s, Planes{} + m);
}

// Where a block goes on a row: pixels x..x + w - 1, all on the page.
struct Span {
    int sh;            // x mod 64
    long nd;           // page words touched
    long ns;           // block words of a plane row
    uint64_t first, last;
};

// The first block word (bytes 0..7 of each plane row) of a block row, as a column.
KERNEL_PART Planes LoadColumn(const uint8_t* row, long bpr) {
    return Planes{LoadBE(row), LoadBE(row + bpr), LoadBE(row + 2 * bpr), LoadBE(row + 3 * bpr)};
}

// dst: the page word of the block's top-left pixel. Page word k takes the low
// bits of block word k - 1 and the high bits of block word k (0 past the
// block). Bytes read past a plane row (the next one's) land right of the block
// and are masked off; near the block's end the row is copied out first so that
// nothing past the block is read.
template <int Mode, bool Narrow>
VECTOR_KERNEL void PutRows(Planes* dst, const uint8_t* row, const uint8_t* end, long bpr, long rows, const Span& g) {
    const int sh = g.sh;
    const long last = g.nd - 1;
    const long ns = Narrow ? 1 : g.ns;
    const long chunked = Narrow ? 1 : Chunks(ns);
    // Rows whose words can all be read in place; the rest are copied out.
    const long reach = 3 * bpr + 8 * chunked;
    const long room = end - row;
    const long inPlace = room < reach ? 0 : std::min((room - reach) / (4 * bpr) + 1, rows);
    uint8_t copy[kRowCopy];
    auto source = [&](long r) -> const uint8_t* {
        if (r < inPlace) return row;
        std::memcpy(copy, row, 4 * bpr);
        if (reach > 4 * bpr) std::memset(copy + 4 * bpr, 0, reach - 4 * bpr);
        return copy;
    };
    if (Narrow) {
        const Planes m0 = Planes{} + (last == 0 ? g.first & g.last : g.first);
        const Planes m1 = Planes{} + g.last;
        for (long r = 0; r < rows; ++r, row += 4 * bpr, dst += kColumns) {
            const Planes v = LoadColumn(source(r), bpr);
            CombineMasked<Mode>(dst[0], v >> sh, m0);
            if (last) CombineMasked<Mode>(dst[1], Carry(v, sh), m1);
        }
        return;
    }
    if (ns == 4 && last >= 3) {
        // 193 to 256 pixels (the square pictures, the lists): one transpose,
        // all in registers, four or five page words.
        for (long r = 0; r < rows; ++r, row += 4 * bpr, dst += kColumns) {
            const uint8_t* src = source(r);
            Planes t[4];
            for (int q = 0; q < 4; ++q) t[q] = SwapWords(Load32(src + q * bpr));
            Transpose(t);
            Combine<Mode>(dst[0], t[0] >> sh, g.first);
            dst[1] = Op<Mode>(dst[1], Carry(t[0], sh) | (t[1] >> sh));
            dst[2] = Op<Mode>(dst[2], Carry(t[1], sh) | (t[2] >> sh));
            if (last == 3) {
                Combine<Mode>(dst[3], Carry(t[2], sh) | (t[3] >> sh), g.last);
            } else {
                dst[3] = Op<Mode>(dst[3], Carry(t[2], sh) | (t[3] >> sh));
                Combine<Mode>(dst[4], Carry(t[3], sh), g.last);
            }
        }
        return;
    }
    Planes s[kMaxChunked + 1] = {};
    for (long r = 0; r < rows; ++r, row += 4 * bpr, dst += kColumns) {
        const uint8_t* src = source(r);
        for (long c = 0; c < chunked; c += 4) {
            for (int q = 0; q < 4; ++q) s[c + q] = SwapWords(Load32(src + q * bpr + 8 * c));
            Transpose(s + c);
        }
        s[ns] = Planes{};
        if (last == 0) {
            Combine<Mode>(dst[0], s[0] >> sh, g.first & g.last);
            continue;
        }
        Combine<Mode>(dst[0], s[0] >> sh, g.first);
        for (long k = 1; k < last; ++k) dst[k] = Op<Mode>(dst[k], Carry(s[k - 1], sh) | (s[k] >> sh));
        Combine<Mode>(dst[last], Carry(s[last - 1], sh) | (s[last] >> sh), g.last);
    }
}

}  // namespace

void PutImage(int x, int y, std::span<const uint8_t> block, int mode) {
    if (block.size() < 4) return;
    const long w = (block[0] | (block[1] << 8)) + 1L;
    const long h = (block[2] | (block[3] << 8)) + 1L;
    if (x < 0 || y < 0 || x + w - 1 > kScreenWidth - 1) return;
    const long bpr = (w + 7) / 8;
    const long rowsPresent = static_cast<long>((block.size() - 4) / (4 * bpr));
    const long rows = std::min({h, rowsPresent, static_cast<long>(kScreenHeight) - y});
    if (rows <= 0) return;
    const long xe = x + w - 1;
    Span g;
    g.sh = x & 63;
    g.nd = (xe >> 6) - (x >> 6) + 1;
    g.ns = (w + 63) / 64;
    g.first = kAll >> g.sh;
    g.last = kAll << (63 - (xe & 63));
    const uint8_t* row = block.data() + 4;
    const uint8_t* end = block.data() + block.size();
    Planes* dst = PageRow(gDrawPage, y) + (x >> 6);
    // Tokens, dice and markers are one block word wide.
    const bool narrow = g.ns == 1;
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

const uint8_t* PagePixels(int page) {
    page &= 1;
    if (gStale[page]) MakeChunky(page);
    return gChunky[page];
}

void PresentIfDirty() {
    if (gOpen && gDirty && gPlatform) {
        gDirty = false;
        // A backend that shows nothing is not handed a frame: making one costs
        // more than the drawing it would show.
        if (gPlatform->showsFrames()) gPlatform->present(PagePixels(gShowPage));
    }
}

// --- Keyboard ----------------------------------------------------------------

bool KeyPressed() {
    PresentIfDirty();
    if (gKeys.empty()) {
        KeyEvent ev;
        if (CurrentPlatform().pollKey(ev)) Push(ev);
    }
    return !gKeys.empty();
}

int ReadKey() {
    PresentIfDirty();
    while (gKeys.empty()) {
        KeyEvent ev;
        if (CurrentPlatform().waitKey(-1, ev)) Push(ev);
    }
    int code = gKeys.front();
    gKeys.pop_front();
    return code;
}

bool EmptyKeyboard() {
    bool f1 = false;
    while (KeyPressed()) {
        if (ReadKey() == 0 && KeyPressed() && ReadKey() == 59) f1 = true;
    }
    CurrentPlatform().keysEmptied();
    return f1;
}

// --- Time, sound, random -------------------------------------------------------

void Delay(int ms) {
    PresentIfDirty();
    Platform& p = CurrentPlatform();
    int64_t deadline = p.nowMs() + std::max(ms, 0);
    KeyEvent ev;
    while (p.waitKey(deadline, ev)) Push(ev);
}

int WaitKeyUntil(int64_t deadlineMs) {
    PresentIfDirty();
    while (gKeys.empty()) {
        KeyEvent ev;
        if (!CurrentPlatform().waitKey(deadlineMs, ev)) return -1;
        Push(ev);
    }
    int code = gKeys.front();
    gKeys.pop_front();
    return code;
}

int64_t MonotonicMs() { return CurrentPlatform().nowMs(); }

void Sound(int hz) { CurrentPlatform().sound(hz); }
void NoSound() { CurrentPlatform().noSound(); }

void GetTime(int& hour, int& minute, int& second, int& hundredths) {
    TimeOfDay t = CurrentPlatform().timeOfDay();
    hour = t.hour;
    minute = t.minute;
    second = t.second;
    hundredths = t.hundredths;
}

void RandSeed(uint64_t seed) { gRandom.seed(seed); }
void Randomize() { RandSeed(CurrentPlatform().randomSeed()); }

int Random(int n) {
    if (n <= 1) return 0;
    // Rejection keeps every value equally likely (no modulo bias).
    const uint64_t range = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % range);
    uint64_t v;
    do {
        v = gRandom();
    } while (v >= limit);
    return static_cast<int>(v % range);
}

// --- Instruments -----------------------------------------------------------------

void Transcript(const std::vector<std::string>& fields) {
    Instruments* instruments = CurrentInstruments();
    if (!instruments) return;
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += '\t';
        // A tab or line end inside a text (a damaged data file can hold one)
        // is written as a blank, so that the event keeps its line and fields.
        for (char c : fields[i]) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    }
    instruments->transcript(line);
}
