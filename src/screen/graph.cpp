#include "screen/graph.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <random>
#include <stdexcept>

#include "screen/font8x8.h"

static_assert(std::endian::native == std::endian::little, "pixel groups assume little-endian words");

uint8_t activePage = 0;
uint8_t visualPage = 0;
uint8_t popupSave[kPopupSaveSize];

namespace {

Platform* gPlatform = nullptr;

uint8_t gPages[2][kScreenWidth * kScreenHeight];
int gDrawPage = 0;   // the layer's active page
int gShowPage = 0;   // the layer's visual page
bool gOpen = false;
bool gDirty = false;
int gResult = grOk;
int gColour = 15;
int gFillColour = 15;

std::deque<uint8_t> gKeys;
std::mt19937_64 gRandom(1);

inline void Plot(int x, int y, int colour) {
    gPages[gDrawPage][y * kScreenWidth + x] = static_cast<uint8_t>(colour & 15);
}

inline void Touch() {
    if (gDrawPage == gShowPage) gDirty = true;
}

// Eight pixels are handled at once as the eight bytes of a 64-bit word, in
// memory order: the leftmost pixel is the lowest byte (the pages are read and
// written with memcpy, so this holds on the little-endian machines we build on).
constexpr uint64_t kEachByte = 0x0101010101010101ull;

// kSpread[b]: byte k is 1 when bit 7 - k of b is set (pixel k of a plane byte).
constexpr auto kSpread = [] {
    std::array<uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k)) t[b] |= uint64_t{1} << (8 * k);
    return t;
}();

// kPlane[p][b]: kSpread[b] carrying plane p's colour bit.
constexpr auto kPlane = [] {
    std::array<std::array<uint64_t, 256>, 4> t{};
    for (int p = 0; p < 4; ++p)
        for (int b = 0; b < 256; ++b) t[p][b] = kSpread[b] << p;
    return t;
}();

inline uint64_t Colours(uint8_t p3, uint8_t p2, uint8_t p1, uint8_t p0) {
    return kPlane[3][p3] | kPlane[2][p2] | kPlane[1][p1] | kPlane[0][p0];
}

// The inverse of kSpread: bit 0 of byte k of v becomes bit 7 - k of the result.
// Each set bit lands on its own place in the product, so nothing carries.
inline uint8_t Gather(uint64_t v) { return static_cast<uint8_t>((v * 0x8040201008040201ull) >> 56); }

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
    std::memset(gPages, 0, sizeof gPages);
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
    std::memset(gPages, 0, sizeof gPages);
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
        std::memset(&gPages[gDrawPage][y * kScreenWidth + x1], gFillColour, x2 - x1 + 1);
    Touch();
}

static void HLine(int x1, int x2, int y) {
    if (y < 0 || y >= kScreenHeight) return;
    for (int x = std::max(x1, 0); x <= std::min(x2, kScreenWidth - 1); ++x) Plot(x, y, gColour);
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
    const uint64_t ink = kEachByte * static_cast<uint64_t>(gColour);
    bool drawn = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long cx = x + 8L * static_cast<long>(i);
        if (cx < 0) continue;
        if (cx >= kScreenWidth - 7) break;
        const uint8_t* glyph = kFont8x8[static_cast<uint8_t>(text[i])];
        uint8_t* dst = &gPages[gDrawPage][y * kScreenWidth + cx];
        for (int r = 0; r < 8; ++r, dst += kScreenWidth) {
            // 0xFF in each byte where the glyph has a pixel: only those change.
            const uint64_t mask = kSpread[glyph[r]] * 0xFF;
            uint64_t px;
            std::memcpy(&px, dst, 8);
            px = (px & ~mask) | (ink & mask);
            std::memcpy(dst, &px, 8);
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
    return gPages[gDrawPage][y * kScreenWidth + x];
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

// One row of pixels (bpr groups of eight) into its four plane rows.
void GatherRow(uint8_t* __restrict row, const uint8_t* __restrict line, long bpr) {
    for (long b = 0; b < bpr; ++b) {
        uint64_t px;
        std::memcpy(&px, line + 8 * b, 8);
        row[b] = Gather((px >> 3) & kEachByte);
        row[bpr + b] = Gather((px >> 2) & kEachByte);
        row[2 * bpr + b] = Gather((px >> 1) & kEachByte);
        row[3 * bpr + b] = Gather(px & kEachByte);
    }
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
    // The part of each row that lies on the page; the rest reads as colour 0.
    const long left = std::max<long>(x1, 0), right = std::min<long>(x2, kScreenWidth - 1);
    // A row is gathered into a zero-padded copy so that every group of eight
    // pixels can be read whole and the bits past the right edge come out 0.
    static std::vector<uint8_t> scratch;
    scratch.assign(static_cast<std::size_t>(bpr) * 8, 0);
    uint8_t* const line = scratch.data();
    const uint8_t* page = gPages[gDrawPage];
    for (long r = 0; r < h; ++r, row += 4 * bpr) {
        const long y = y1 + r;
        if (y < 0 || y >= kScreenHeight || left > right) {
            std::memset(row, 0, 4 * bpr);
            continue;
        }
        std::memcpy(line + (left - x1), page + y * kScreenWidth + left, right - left + 1);
        GatherRow(row, line, bpr);
    }
    row[0] = row[1] = 0;
}

namespace {

// One group of n (1..8) pixels onto the page.
template <int Mode>
inline void Combine(uint8_t* dst, uint64_t colours, long n) {
    uint64_t px = 0;
    if (Mode != COPY_PUT) std::memcpy(&px, dst, n);
    if (Mode == COPY_PUT) px = colours;
    if (Mode == XOR_PUT) px ^= colours;
    if (Mode == OR_PUT) px |= colours;
    if (Mode == AND_PUT) px &= colours;
    if (Mode == NOT_PUT) px = ~colours & (kEachByte * 15);
    std::memcpy(dst, &px, n);
}

template <int Mode>
void PutRows(uint8_t* __restrict dst, const uint8_t* __restrict row, long w, long bpr, long rows) {
    const long whole = w / 8, rest = w % 8;
    for (long r = 0; r < rows; ++r, row += 4 * bpr, dst += kScreenWidth) {
        const uint8_t* __restrict p3 = row;
        const uint8_t* __restrict p2 = row + bpr;
        const uint8_t* __restrict p1 = row + 2 * bpr;
        const uint8_t* __restrict p0 = row + 3 * bpr;
        for (long b = 0; b < whole; ++b)
            Combine<Mode>(dst + 8 * b, Colours(p3[b], p2[b], p1[b], p0[b]), 8);
        if (rest) Combine<Mode>(dst + 8 * whole, Colours(p3[whole], p2[whole], p1[whole], p0[whole]), rest);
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
    uint8_t* dst = gPages[gDrawPage] + y * kScreenWidth + x;
    const uint8_t* row = block.data() + 4;
    switch (mode) {
        case COPY_PUT: PutRows<COPY_PUT>(dst, row, w, bpr, rows); break;
        case XOR_PUT: PutRows<XOR_PUT>(dst, row, w, bpr, rows); break;
        case OR_PUT: PutRows<OR_PUT>(dst, row, w, bpr, rows); break;
        case AND_PUT: PutRows<AND_PUT>(dst, row, w, bpr, rows); break;
        case NOT_PUT: PutRows<NOT_PUT>(dst, row, w, bpr, rows); break;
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

const uint8_t* PagePixels(int page) { return gPages[page & 1]; }

void PresentIfDirty() {
    if (gOpen && gDirty && gPlatform) {
        gDirty = false;
        gPlatform->present(gPages[gShowPage]);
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
