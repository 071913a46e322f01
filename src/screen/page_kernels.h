// The pages as bit planes and the vector kernels that draw on them. The pages
// are kept the way the image blocks are: four bit planes, 64 pixels a word
// with the leftmost in the top bit, so that the bytes of a block (bit 7
// leftmost) are the words' bytes read big-endian. The four planes of a
// 64-pixel column lie side by side, plane 3 first as in a block row, and are
// handled as one vector: saving and restoring a picture, which the game does
// more than anything else, is shifting and masking a few vectors a row.
//
// For the pages (graph.cpp) and the kernels (page_kernels.cpp): nothing else
// draws through it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

static_assert(std::endian::native == std::endian::little, "block bytes are read as big-endian words by byte swapping");

// Everything a kernel calls is inlined into it, also without optimisation: a
// vector handed between a function built for AVX2 and one built without it
// would travel in different registers.
#define KERNEL_PART inline __attribute__((always_inline))

namespace planes {

using Planes = uint64_t __attribute__((vector_size(32)));
constexpr int kWords = kScreenWidth / 64;
// One zero column past each row: a read of the word after the last one stays
// in the row and reads black. Drawing never writes it.
constexpr int kColumns = kWords + 1;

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

// Where a block goes on a row: pixels x..x + w - 1, all on the page.
struct Span {
    int sh;            // x mod 64
    long nd;           // page words touched
    long ns;           // block words of a plane row
    uint64_t first, last;
};

// The kernels. Each takes the page row (kColumns columns) its work starts on;
// the rows below follow at kColumns columns each.

// Pixels x1..x2 (on the page) of `rows` rows in a colour.
void FillRows(Planes* row, int rows, int x1, int x2, int colour);
// The cells of a text line that lie on the page, cell i at x + 8 i, in ink.
void DrawGlyphs(Planes* top, long x, const uint8_t* text, std::size_t count, int ink);
// GetImage's block rows of a w-pixel rectangle at x that lies on the page
// (Narrow: at most 64 pixels wide), written from `row` on (blockEnd: the end
// of the block); returns the end of what was written.
template <bool Narrow>
uint8_t* GetRows(uint8_t* row, const uint8_t* blockEnd, const Planes* src, long rows, long w, long x);
// PutImage's block rows: `rows` rows of bpr-byte plane rows from `row` (the
// block ends at `end`) combined in Mode (a PutMode) into the page from dst,
// placed as g says (Narrow: one block word a plane row).
template <int Mode, bool Narrow>
void PutRows(Planes* dst, const uint8_t* row, const uint8_t* end, long bpr, long rows, const Span& g);

// Whether the kernels linked in carry an AVX2 copy the machine may pick.
bool KernelsHaveAvx2Copies();

}  // namespace planes
