// Turning colour numbers into a block and back, a bit at a time: for the
// tools and the icon, which handle a few pictures once. The pages do the
// same with whole words (page_kernels.cpp).
#include "screen/image_block.h"

std::vector<uint8_t> EncodeBlock(const BlockPicture& picture) {
    const long rowBytes = BlockRowBytes(picture.width);
    std::vector<uint8_t> out(BlockBytes(picture.width, picture.height), 0);
    WriteBlockHeader(out.data(), picture.width, picture.height);
    std::size_t pos = kBlockHeaderBytes;
    for (int y = 0; y < picture.height; ++y)
        for (int plane = 3; plane >= 0; --plane, pos += rowBytes)
            for (int x = 0; x < picture.width; ++x)
                if (picture.colours[std::size_t(y) * picture.width + x] & (1 << plane))
                    out[pos + x / 8] |= uint8_t(0x80 >> (x % 8));
    return out;
}

bool DecodeBlock(std::span<const uint8_t> block, BlockPicture& picture) {
    BlockHeader header;
    if (!BlockFits(block, header)) return false;
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.height);
    picture.colours.assign(std::size_t(picture.width) * picture.height, 0);
    const long rowBytes = BlockRowBytes(header.width);
    std::size_t pos = kBlockHeaderBytes;
    for (int y = 0; y < picture.height; ++y)
        for (int plane = 3; plane >= 0; --plane, pos += rowBytes)
            for (int x = 0; x < picture.width; ++x)
                if (block[pos + x / 8] & (0x80 >> (x % 8)))
                    picture.colours[std::size_t(y) * picture.width + x] |= uint8_t(1 << plane);
    return true;
}
