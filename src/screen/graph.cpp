#include "screen/graph.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <random>
#include <stdexcept>

#include "screen/font8x8.h"

static_assert(std::endian::native == std::endian::little, "block bytes are read as big-endian words by byte swapping");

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

// The pages are kept the way the image blocks are: four bit planes, plane p
// holding bit p of each pixel's colour. A plane row is ten 64-bit words, the
// leftmost pixel in the top bit of the first, so that the bytes of a block
// (bit 7 leftmost) are the words' bytes read big-endian. Saving and restoring a
// picture, which the game does more than anything else, is then shifting and
// masking words.
constexpr int kWords = kScreenWidth / 64;
// Zero words after each plane row: reads one word past the row stay in it and
// read black. Drawing never writes them.
constexpr int kStride = kWords + 2;
alignas(64) uint64_t gPlanes[2][kScreenHeight][4][kStride];

// The pages as colour numbers, one byte a pixel, made when asked for.
uint8_t gChunky[2][kScreenWidth * kScreenHeight];
bool gStale[2] = {true, true};

inline uint64_t* PlaneRow(int page, int y, int plane) { return gPlanes[page][y][plane]; }

inline void Touch() {
    gStale[gDrawPage] = true;
    if (gDrawPage == gShowPage) gDirty = true;
}

constexpr uint64_t kAll = ~uint64_t{0};

// The bits of pixels x1..x2 within one word, both in 0..63.
inline uint64_t SpanMask(int x1, int x2) { return (kAll >> x1) & (kAll << (63 - x2)); }

inline void Plot(int x, int y, int colour) {
    const uint64_t bit = uint64_t{1} << (63 - (x & 63));
    for (int p = 0; p < 4; ++p) {
        uint64_t& w = PlaneRow(gDrawPage, y, p)[x >> 6];
        w = (colour >> p & 1) ? (w | bit) : (w & ~bit);
    }
}

// Pixels x1..x2 (on the page) of one plane row set or cleared.
void FillBits(uint64_t* row, int x1, int x2, bool on) {
    const int j0 = x1 >> 6, j1 = x2 >> 6;
    auto apply = [&](uint64_t& w, uint64_t m) { w = on ? (w | m) : (w & ~m); };
    if (j0 == j1) {
        apply(row[j0], SpanMask(x1 & 63, x2 & 63));
        return;
    }
    apply(row[j0], SpanMask(x1 & 63, 63));
    for (int j = j0 + 1; j < j1; ++j) row[j] = on ? kAll : 0;
    apply(row[j1], SpanMask(0, x2 & 63));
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
        const uint64_t* p0 = PlaneRow(page, y, 0);
        const uint64_t* p1 = PlaneRow(page, y, 1);
        const uint64_t* p2 = PlaneRow(page, y, 2);
        const uint64_t* p3 = PlaneRow(page, y, 3);
        for (int j = 0; j < kWords; ++j)
            for (int sh = 56; sh >= 0; sh -= 8, out += 8) {
                const uint64_t px = kPlane[0][p0[j] >> sh & 0xFF] | kPlane[1][p1[j] >> sh & 0xFF] |
                                    kPlane[2][p2[j] >> sh & 0xFF] | kPlane[3][p3[j] >> sh & 0xFF];
                std::memcpy(out, &px, 8);
            }
    }
    gStale[page] = false;
}

inline uint64_t LoadBE(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
}

inline void StoreBE(uint8_t* p, uint64_t v) {
    v = __builtin_bswap64(v);
    std::memcpy(p, &v, 8);
}

void Push(const KeyEvent& ev) {
    gKeys.push_back(ev.first);
    if (ev.extended) gKeys.push_back(ev.second);
}

}  // namespace

void SetPlatform(Platform* p) { gPlatform = p; }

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
void SetFillStyle(int pattern, int colour) { gFillColour = colour & 15; }

void Bar(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    y2 = std::min(y2, kScreenHeight - 1);
    if (x1 > x2 || y1 > y2) return;
    for (int y = y1; y <= y2; ++y)
        for (int p = 0; p < 4; ++p) FillBits(PlaneRow(gDrawPage, y, p), x1, x2, gFillColour >> p & 1);
    Touch();
}

static void HLine(int x1, int x2, int y) {
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    if (y < 0 || y >= kScreenHeight || x1 > x2) return;
    for (int p = 0; p < 4; ++p) FillBits(PlaneRow(gDrawPage, y, p), x1, x2, gColour >> p & 1);
}

static void VLine(int x, int y1, int y2) {
    if (x < 0 || x >= kScreenWidth) return;
    for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) Plot(x, y, gColour);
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

void OutTextXY(int x, int y, const std::string& text) {
    if (y < 0 || y >= kScreenHeight - 7) return;
    bool drawn = false;
    uint64_t* rows[8][4];
    for (int r = 0; r < 8; ++r)
        for (int p = 0; p < 4; ++p) rows[r][p] = PlaneRow(gDrawPage, y + r, p);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long cx = x + 8L * static_cast<long>(i);
        if (cx < 0) continue;
        if (cx >= kScreenWidth - 7) break;
        const uint8_t* glyph = kFont8x8[static_cast<uint8_t>(text[i])];
        const int j = static_cast<int>(cx >> 6), sh = static_cast<int>(cx & 63);
        for (int r = 0; r < 8; ++r) {
            // The glyph row over the one or two words the cell covers; only
            // its set pixels change.
            const uint64_t g = glyph[r];
            const uint64_t hi = sh <= 56 ? g << (56 - sh) : g >> (sh - 56);
            const uint64_t lo = sh <= 56 ? 0 : g << (120 - sh);
            for (int p = 0; p < 4; ++p) {
                uint64_t* row = rows[r][p];
                if (gColour >> p & 1) {
                    row[j] |= hi;
                    if (lo) row[j + 1] |= lo;
                } else {
                    row[j] &= ~hi;
                    if (lo) row[j + 1] &= ~lo;
                }
            }
        }
        drawn = true;
    }
    if (drawn) Touch();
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
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= static_cast<int>(PlaneRow(gDrawPage, y, p)[x >> 6] >> (63 - (x & 63)) & 1) << p;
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

// a << (64 - sh) for sh in 0..63, and 0 when sh is 0.
inline uint64_t Carry(uint64_t a, int sh) { return (a << 1) << (63 - sh); }
// a >> (64 - sh) for sh in 0..63, and 0 when sh is 0.
inline uint64_t Borrow(uint64_t a, int sh) { return (a >> 1) >> (63 - sh); }

// One plane row of the block from its words. Whole words are stored where the
// block has room: the bytes written past the plane row belong to the next ones
// (or to the spare bytes), which are written after it.
inline void StoreRow(uint8_t* row, const uint64_t* words, long nw, long bpr, const uint8_t* blockEnd) {
    if (blockEnd - row >= 8 * nw) {
        for (long k = 0; k < nw; ++k) StoreBE(row + 8 * k, words[k]);
        return;
    }
    uint8_t bytes[8 * (kWords + 1)];
    for (long k = 0; k < nw; ++k) StoreBE(bytes + 8 * k, words[k]);
    std::memcpy(row, bytes, bpr);
}

// Rows of a w-pixel rectangle at x that lies on the page; src is plane 3 of
// its first row. Word k of a block plane row is page words j0 + k and j0 + k + 1
// shifted together (the second may be the zero word past the page row).
uint8_t* GetRows(uint8_t* row, const uint8_t* blockEnd, const uint64_t* src, long rows, long w, long x) {
    const long bpr = (w + 7) / 8, nw = (w + 63) / 64;
    const int sh = static_cast<int>(x & 63);
    src += x >> 6;
    // The bits of the last word past the rectangle's right edge come out 0.
    const uint64_t tail = kAll << (64 * nw - w);
    uint64_t words[kWords + 1];
    for (long r = 0; r < rows; ++r, src += 4 * kStride)
        for (int q = 0; q < 4; ++q, row += bpr) {
            const uint64_t* s = src - q * kStride;
            if (nw == 1) {
                const uint64_t v = ((s[0] << sh) | Borrow(s[1], sh)) & tail;
                if (blockEnd - row >= 8) {
                    StoreBE(row, v);
                    continue;
                }
                words[0] = v;
            } else {
                for (long k = 0; k < nw; ++k) words[k] = (s[k] << sh) | Borrow(s[k + 1], sh);
                words[nw - 1] &= tail;
            }
            StoreRow(row, words, nw, bpr, blockEnd);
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
        const uint64_t* src = PlaneRow(gDrawPage, static_cast<int>(y1 + r0), 3);
        if (onPage)
            row = GetRows(row, blockEnd, src, r1 - r0, w, x1);
        else
            for (long r = r0; r < r1; ++r, src += 4 * kStride)
                for (int q = 0; q < 4; ++q, row += bpr) {
                    // Partly off the page (rare): the part on it bit by bit, the rest black.
                    const uint64_t* plane = src - q * kStride;
                    std::memset(row, 0, bpr);
                    for (long x = left; x <= right; ++x)
                        if (plane[x >> 6] >> (63 - (x & 63)) & 1)
                            row[(x - x1) >> 3] |= static_cast<uint8_t>(0x80 >> ((x - x1) & 7));
                }
        std::memset(row, 0, 4 * bpr * (h - r1));
        row += 4 * bpr * (h - r1);
    }
    row[0] = row[1] = 0;
}

namespace {

template <int Mode>
inline uint64_t Op(uint64_t d, uint64_t s) {
    if (Mode == COPY_PUT) return s;
    if (Mode == XOR_PUT) return d ^ s;
    if (Mode == OR_PUT) return d | s;
    if (Mode == AND_PUT) return d & s;
    return ~s;  // NOT_PUT
}

template <int Mode>
inline void Combine(uint64_t& d, uint64_t s, uint64_t mask) {
    d = (d & ~mask) | (Op<Mode>(d, s) & mask);
}

// Where a block goes on a plane row: pixels x..x + w - 1, all on the page.
struct Span {
    int sh;            // x mod 64
    long j0;           // first page word
    long nd;           // page words touched
    long ns;           // block words of a plane row
    uint64_t first, last;
};

inline uint64_t Right(uint64_t a, int sh) { return a >> sh; }

// A plane row of the block as whole words. Bytes read past it (the next plane
// row's) land right of the block and are masked off; at the block's end the
// row is copied out first so nothing past the block is read.
inline void LoadRow(uint64_t* words, const uint8_t* row, long bpr, long ns, const uint8_t* end) {
    if (end - row >= 8 * ns) {
        for (long k = 0; k < ns; ++k) words[k] = LoadBE(row + 8 * k);
        return;
    }
    uint8_t bytes[8 * (kWords + 1)] = {};
    std::memcpy(bytes, row, bpr);
    for (long k = 0; k < ns; ++k) words[k] = LoadBE(bytes + 8 * k);
}

// dst: the first page word of plane 3 in the block's first row; the block's
// plane rows come plane 3 first, the page's planes are kStride words apart.
template <int Mode>
void PutRows(uint64_t* dst, const uint8_t* row, const uint8_t* end, long bpr, long rows, const Span& g) {
    const int sh = g.sh;
    uint64_t s[kWords + 1];
    if (g.ns == 1 && g.nd == 1) {
        // A narrow block within one page word (tokens and dice, mostly).
        const uint64_t m = g.first & g.last;
        for (long r = 0; r < rows; ++r, dst += 4 * kStride)
            for (int q = 0; q < 4; ++q, row += bpr) {
                LoadRow(s, row, bpr, 1, end);
                Combine<Mode>(dst[-q * kStride], Right(s[0], sh), m);
            }
        return;
    }
    if (g.ns == 1 && g.nd == 2) {
        for (long r = 0; r < rows; ++r, dst += 4 * kStride)
            for (int q = 0; q < 4; ++q, row += bpr) {
                LoadRow(s, row, bpr, 1, end);
                uint64_t* d = dst - q * kStride;
                Combine<Mode>(d[0], Right(s[0], sh), g.first);
                Combine<Mode>(d[1], Carry(s[0], sh), g.last);
            }
        return;
    }
    // Page word k takes the low bits of block word k - 1 and the high bits of
    // block word k (0 past the block).
    const long last = g.nd - 1;
    for (long r = 0; r < rows; ++r, dst += 4 * kStride)
        for (int q = 0; q < 4; ++q, row += bpr) {
            LoadRow(s, row, bpr, g.ns, end);
            s[g.ns] = 0;
            uint64_t* d = dst - q * kStride;
            if (last == 0) {
                Combine<Mode>(d[0], Right(s[0], sh), g.first & g.last);
                continue;
            }
            Combine<Mode>(d[0], Right(s[0], sh), g.first);
            for (long k = 1; k < last; ++k) d[k] = Op<Mode>(d[k], Carry(s[k - 1], sh) | Right(s[k], sh));
            Combine<Mode>(d[last], Carry(s[last - 1], sh) | Right(s[last], sh), g.last);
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
    g.j0 = x >> 6;
    g.nd = (xe >> 6) - g.j0 + 1;
    g.ns = (w + 63) / 64;
    g.first = kAll >> g.sh;
    g.last = kAll << (63 - (xe & 63));
    const uint8_t* row = block.data() + 4;
    const uint8_t* end = block.data() + block.size();
    uint64_t* dst = PlaneRow(gDrawPage, y, 3) + g.j0;
    switch (mode) {
        case COPY_PUT: PutRows<COPY_PUT>(dst, row, end, bpr, rows, g); break;
        case XOR_PUT: PutRows<XOR_PUT>(dst, row, end, bpr, rows, g); break;
        case OR_PUT: PutRows<OR_PUT>(dst, row, end, bpr, rows, g); break;
        case AND_PUT: PutRows<AND_PUT>(dst, row, end, bpr, rows, g); break;
        case NOT_PUT: PutRows<NOT_PUT>(dst, row, end, bpr, rows, g); break;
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
    if (gKeys.empty()) {
        KeyEvent ev;
        while (!CurrentPlatform().waitKey(-1, ev)) {
        }
        Push(ev);
    }
    int code = gKeys.front();
    gKeys.pop_front();
    return code;
}

void EmptyKeyboard() {
    while (KeyPressed()) ReadKey();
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
    if (gKeys.empty()) {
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
    if (!gPlatform) return;
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += '\t';
        line += fields[i];
    }
    gPlatform->transcript(line);
}
