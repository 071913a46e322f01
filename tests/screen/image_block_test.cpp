// The block codec: the size a header claims against the bytes there are, and
// the bit-by-bit coding of the tools against the pages' own GetImage and
// PutImage, which share the layout but not the code.
#include <gtest/gtest.h>

#include <vector>

#include "screen/graph.h"
#include "screen/image_block.h"
#include "support/game_fixture.h"

namespace {

std::vector<uint8_t> Header(int w, int h, std::size_t size) {
    std::vector<uint8_t> b(size, 0);
    b[0] = (w - 1) & 0xFF, b[1] = (w - 1) >> 8, b[2] = (h - 1) & 0xFF, b[3] = (h - 1) >> 8;
    return b;
}

TEST(ImageBlock, FitsOnlyWhenTheBytesHoldRowsAndSpareBytes) {
    struct Case {
        int w, h;
        std::size_t size;
        bool fits;
    };
    const Case cases[] = {
        {46, 22, 534, true},       // a sprite in its own size
        {46, 22, 535, true},       // and in its 535-byte record
        {46, 22, 533, false},      // without the last spare byte
        {208, 265, 27566, true},   // the card area
        {208, 265, 27565, false},
        {1, 1, 10, true},          // a pixel: a byte a plane, header and spare bytes
        {1, 1, 9, false},
        {65536, 65536, 56007, false},
    };
    for (const Case& c : cases) {
        BlockHeader header;
        EXPECT_EQ(BlockFits(Header(c.w, c.h, c.size), header), c.fits) << c.w << "x" << c.h << " in " << c.size;
        EXPECT_EQ(header.width, c.w);
        EXPECT_EQ(header.height, c.h);
    }
    const std::vector<uint8_t> three(3, 0);
    BlockHeader header;
    EXPECT_FALSE(ReadBlockHeader(three, header));
    EXPECT_FALSE(BlockFits(three, header));
}

class ImageBlockOnThePage : public GameTest {};

TEST_F(ImageBlockOnThePage, DecodeReadsWhatGetImageWroteAndPutImageDrawsWhatEncodeWrote) {
    SetActivePage(0);
    // Widths across byte and word edges, each at a corner that is not on one.
    for (const int w : {1, 7, 9, 46, 65, 208}) {
        SCOPED_TRACE(w);
        const int h = 5, x = 3, y = 11;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) PutPixel(x + c, y + r, (c * 5 + r * 3 + w) % 16);
        std::vector<uint8_t> block(ImageSize(x, y, x + w - 1, y + h - 1));
        GetImage(x, y, x + w - 1, y + h - 1, block);

        BlockPicture picture;
        ASSERT_TRUE(DecodeBlock(block, picture));
        ASSERT_EQ(picture.width, w);
        ASSERT_EQ(picture.height, h);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                ASSERT_EQ(picture.colours[r * w + c], GetPixel(x + c, y + r)) << c << "," << r;

        EXPECT_EQ(EncodeBlock(picture), block);
        PutImage(300, 200, EncodeBlock(picture), COPY_PUT);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) ASSERT_EQ(GetPixel(300 + c, 200 + r), picture.colours[r * w + c]);
    }
}

}  // namespace
