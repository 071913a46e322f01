// The ImageBlock: the one byte layout of every rectangle the screen saves and
// of every picture record. Its width and height less one as little-endian
// words, then row by row the four plane rows (plane 3 first), BlockRowBytes
// bytes each, bit 7 the leftmost pixel; then two spare bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

constexpr std::size_t kBlockHeaderBytes = 4;
// The header and the spare bytes: what even an empty block would take.
constexpr std::size_t kBlockFrameBytes = kBlockHeaderBytes + 2;

// Bytes of one plane row of a block `width` pixels wide.
constexpr long BlockRowBytes(long width) { return (width + 7) / 8; }

// Bytes a width x height block takes: header, rows and the spare bytes.
constexpr std::size_t BlockBytes(long width, long height) {
    return kBlockFrameBytes + static_cast<std::size_t>(4 * BlockRowBytes(width) * height);
}

struct BlockHeader {
    long width = 0;
    long height = 0;
};

// The size a block claims; false when it is too short to have a header.
inline bool ReadBlockHeader(std::span<const uint8_t> block, BlockHeader& header) {
    if (block.size() < kBlockHeaderBytes) return false;
    header.width = (block[0] | (block[1] << 8)) + 1L;
    header.height = (block[2] | (block[3] << 8)) + 1L;
    return true;
}

inline void WriteBlockHeader(uint8_t* out, long width, long height) {
    out[0] = static_cast<uint8_t>((width - 1) & 0xFF);
    out[1] = static_cast<uint8_t>(((width - 1) >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>((height - 1) & 0xFF);
    out[3] = static_cast<uint8_t>(((height - 1) >> 8) & 0xFF);
}

// The bounds check of a block that comes from a file: a header that claims
// more than the bytes there are makes it a damaged one.
inline bool BlockFits(std::span<const uint8_t> block, BlockHeader& header) {
    return ReadBlockHeader(block, header) && BlockBytes(header.width, header.height) <= block.size();
}

// A picture as colour numbers 0..15, a byte a pixel, row by row.
struct BlockPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> colours;
};

// The block of a picture (the spare bytes 0).
std::vector<uint8_t> EncodeBlock(const BlockPicture& picture);
// The picture of a block; false when the block does not fit its bytes.
bool DecodeBlock(std::span<const uint8_t> block, BlockPicture& picture);
