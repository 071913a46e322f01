// The kernels are built twice, for plain x86-64 and for AVX2 (one register a
// column of four planes), and the machine picks at load time; a build with
// VALMORADA_PORTABLE_KERNELS has the plain ones only, so that they are tried
// on a machine that would pick AVX2.
#include "screen/page_kernels.h"

#include <cstring>

#include "screen/font8x8.h"
#include "screen/graph.h"
#include "screen/image_block.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(VALMORADA_PORTABLE_KERNELS)
#define VECTOR_KERNEL __attribute__((target_clones("avx2", "default")))
constexpr bool kAvx2Copies = true;
#else
#define VECTOR_KERNEL
constexpr bool kAvx2Copies = false;
#endif

namespace planes {

namespace {

KERNEL_PART uint64_t LoadBE(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
}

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

// The first block word (bytes 0..7 of each plane row) of a block row, as a column.
KERNEL_PART Planes LoadColumn(const uint8_t* row, long bpr) {
    return Planes{LoadBE(row), LoadBE(row + bpr), LoadBE(row + 2 * bpr), LoadBE(row + 3 * bpr)};
}

}  // namespace

// Rows of a w-pixel rectangle at x that lies on the page; src is its first row.
// Word k of a block plane row is page words j0 + k and j0 + k + 1 shifted
// together (the second may be the zero column past the page row). Whole words
// are stored where the block has room: the bytes written past a plane row
// belong to the next ones (or to the spare bytes), which are written after it.
template <bool Narrow>
VECTOR_KERNEL uint8_t* GetRows(uint8_t* row, const uint8_t* blockEnd, const Planes* src, long rows, long w, long x) {
    const long bpr = BlockRowBytes(w), nw = Narrow ? 1 : (w + 63) / 64;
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

// The kernels PutImage and GetImage call, each mode and width.
template uint8_t* GetRows<true>(uint8_t*, const uint8_t*, const Planes*, long, long, long);
template uint8_t* GetRows<false>(uint8_t*, const uint8_t*, const Planes*, long, long, long);
template void PutRows<COPY_PUT, true>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);
template void PutRows<COPY_PUT, false>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);
template void PutRows<XOR_PUT, true>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);
template void PutRows<XOR_PUT, false>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);
template void PutRows<OR_PUT, true>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);
template void PutRows<OR_PUT, false>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);
template void PutRows<AND_PUT, true>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);
template void PutRows<AND_PUT, false>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);
template void PutRows<NOT_PUT, true>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);
template void PutRows<NOT_PUT, false>(Planes*, const uint8_t*, const uint8_t*, long, long, const Span&);

VECTOR_KERNEL void FillRows(Planes* row, int rows, int x1, int x2, int colour) {
    const Planes lanes = ColourLanes(colour);
    for (int r = 0; r < rows; ++r, row += kColumns) FillRow(row, x1, x2, lanes);
}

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

bool KernelsHaveAvx2Copies() { return kAvx2Copies; }

}  // namespace planes
