// The picture files: plain runs of fixed-size records, each opening with one
// ImageBlock. The block's own header gives its size; the rest is filler.
#include "screen/pictures.h"

#include <cstdio>

#include "screen/graph.h"
#include "screen/image_block.h"
#include "screen/sprites.h"
#include "state/errors.h"
#include "state/open_file.h"
#include "state/translation.h"

ImageBuffer boardTop, boardBottom;
std::array<ImageBuffer, 6> officeImages, officeMasks;
std::array<ImageBuffer, kIconCount> iconImages, iconMasks;
std::array<ImageBuffer, kIconCount> wholeIconImages, wholeIconMasks;
std::array<ImageBuffer, kIconCount> smallIconImages, smallIconMasks;

namespace {

constexpr std::size_t kSpriteWidth = 46;
constexpr std::size_t kSpriteHeight = 22;

using PictureFile = InputFile;

// The board's halves and the square pictures have words: a language may
// have its own (lang/CODE/); the sprites have none.
PictureFile OpenPictureFile(const std::string& file) {
    PictureFile f = OpenRegularFileStream(InLanguage(file));
    if (!f) throw RunTimeError{kErrFileNotFound, file, ""};
    return f;
}

// maxWidth and maxHeight bound the picture where the game saves only so much
// under it (a sprite's 46 x 22): a larger one would leave pixels behind.
ImageBuffer ReadRecord(std::FILE* f, const std::string& file, std::size_t recordSize, long index,
                       std::size_t maxWidth = 65536, std::size_t maxHeight = 65536) {
    if (index < 0 || recordSize < kBlockFrameBytes)
        throw RunTimeError{kErrReadPastEnd, file, "no record " + std::to_string(index)};
    ImageBuffer record(recordSize);
    if (std::fseek(f, static_cast<long>(recordSize) * index, SEEK_SET) != 0 ||
        std::fread(record.data(), 1, recordSize, f) != recordSize)
        throw RunTimeError{kErrReadPastEnd, file, "record " + std::to_string(index) + " missing"};
    // A header claiming more than the record holds is a damaged file.
    BlockHeader block;
    if (!BlockFits(record, block) || static_cast<std::size_t>(block.width) > maxWidth ||
        static_cast<std::size_t>(block.height) > maxHeight)
        throw RunTimeError{kErrReadPastEnd, file, "record " + std::to_string(index) + " damaged"};
    return record;
}

}  // namespace

ImageBuffer ReadPictureRecord(const std::string& file, std::size_t recordSize, long index) {
    PictureFile f = OpenPictureFile(file);
    return ReadRecord(f.get(), file, recordSize, index);
}

void LoadBoardPicture() {
    boardTop = ReadPictureRecord("Valmor1.pix", kBoardRecordSize, 0);
    boardBottom = ReadPictureRecord("Valmor2.pix", kBoardRecordSize, 0);
}

void DrawBoardPicture() {
    PutImage(0, 0, boardTop, COPY_PUT);
    PutImage(0, 175, boardBottom, COPY_PUT);
}

void ReleaseBoardTop() { ImageBuffer().swap(boardTop); }

void LoadOfficePictures() {
    const std::string file = "offices.pix";
    PictureFile f = OpenPictureFile(file);
    // Markers for 1..5 offices, then the empty marker; the masks in the same order.
    for (int k = 1; k <= 5; ++k) officeImages[k] = ReadRecord(f.get(), file, kOfficeRecordSize, k - 1);
    officeImages[0] = ReadRecord(f.get(), file, kOfficeRecordSize, 5);
    for (int k = 1; k <= 5; ++k) officeMasks[k] = ReadRecord(f.get(), file, kOfficeRecordSize, 5 + k);
    officeMasks[0] = ReadRecord(f.get(), file, kOfficeRecordSize, 11);
}

void LoadIcons() {
    const std::string file = "icons.pix";
    PictureFile f = OpenPictureFile(file);
    for (int i = 0; i < kIconCount; ++i) iconImages[i] = ReadRecord(f.get(), file, kIconRecordSize, i, kSpriteWidth, kSpriteHeight);
}

void LoadIconMasks() {
    const std::string file = "iconmask.pix";
    PictureFile f = OpenPictureFile(file);
    for (int i = 0; i < kIconCount; ++i) {
        spriteSave[i] = ImageBuffer(ImageSize(0, 0, 45, 21));
        iconMasks[i] = ReadRecord(f.get(), file, kIconRecordSize, i, kSpriteWidth, kSpriteHeight);
    }
}

namespace {

// Where a token's picture lies in its sprite (the art puts it on the right,
// clear of the office marker).
constexpr int kTokenLeft = 23, kTokenTop = 5, kTokenRight = 44, kTokenBottom = 21;
constexpr int kWholeW = kTokenRight - kTokenLeft + 1, kWholeH = kTokenBottom - kTokenTop + 1;
constexpr int kSmallW = (kWholeW + 1) / 2, kSmallH = (kWholeH + 1) / 2;

// The token's part of the sprite; off the sprite it is outside the token.
void Crop(const BlockPicture& picture, const BlockPicture& mask, ImageBuffer& whole, ImageBuffer& wholeMask) {
    BlockPicture out{kWholeW, kWholeH, std::vector<uint8_t>(kWholeW * kWholeH, 0)};
    BlockPicture outMask{kWholeW, kWholeH, std::vector<uint8_t>(kWholeW * kWholeH, 15)};
    for (int y = 0; y < kWholeH; ++y)
        for (int x = 0; x < kWholeW; ++x) {
            const int sx = kTokenLeft + x, sy = kTokenTop + y;
            if (sx >= picture.width || sy >= picture.height || sx >= mask.width || sy >= mask.height) continue;
            out.colours[std::size_t(y) * kWholeW + x] = picture.colours[std::size_t(sy) * picture.width + sx];
            outMask.colours[std::size_t(y) * kWholeW + x] = mask.colours[std::size_t(sy) * mask.width + sx];
        }
    whole = EncodeBlock(out);
    wholeMask = EncodeBlock(outMask);
}

// Each pixel of the small picture stands for two by two of the whole one: it
// is part of the token when half of them are, in the colour most of them
// have that is not the black outline (black only where there is no other),
// so that the small one keeps its colours rather than its outline.
void Shrink(const BlockPicture& picture, const BlockPicture& mask, ImageBuffer& small, ImageBuffer& smallMask) {
    BlockPicture out{kSmallW, kSmallH, std::vector<uint8_t>(kSmallW * kSmallH, 0)};
    BlockPicture outMask{kSmallW, kSmallH, std::vector<uint8_t>(kSmallW * kSmallH, 15)};
    auto inside = [](const BlockPicture& p, int x, int y) { return x < p.width && y < p.height; };
    for (int sy = 0; sy < kSmallH; ++sy)
        for (int sx = 0; sx < kSmallW; ++sx) {
            int pixels = 0, opaque = 0;
            int count[16] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = kTokenLeft + 2 * sx + dx, y = kTokenTop + 2 * sy + dy;
                    if (x > kTokenRight || y > kTokenBottom || !inside(picture, x, y) || !inside(mask, x, y)) continue;
                    ++pixels;
                    if (mask.colours[std::size_t(y) * mask.width + x] != 0) continue;
                    ++opaque;
                    ++count[picture.colours[std::size_t(y) * picture.width + x] & 15];
                }
            if (opaque == 0 || 2 * opaque < pixels) continue;
            int colour = 0;
            for (int c = 1; c < 16; ++c)
                if (count[c] > count[colour] || (colour == 0 && count[c] > 0)) colour = c;
            out.colours[std::size_t(sy) * kSmallW + sx] = static_cast<uint8_t>(colour);
            outMask.colours[std::size_t(sy) * kSmallW + sx] = 0;
        }
    small = EncodeBlock(out);
    smallMask = EncodeBlock(outMask);
}

}  // namespace

void MakeTokenPictures() {
    for (int i = 0; i < kIconCount; ++i) {
        BlockPicture picture, mask;
        if (!DecodeBlock(iconImages[i], picture) || !DecodeBlock(iconMasks[i], mask)) continue;
        Crop(picture, mask, wholeIconImages[i], wholeIconMasks[i]);
        Shrink(picture, mask, smallIconImages[i], smallIconMasks[i]);
    }
}

void ResetPictures() {
    ImageBuffer().swap(boardTop);
    ImageBuffer().swap(boardBottom);
    for (auto* set : {&officeImages, &officeMasks})
        for (ImageBuffer& b : *set) ImageBuffer().swap(b);
    for (auto* set : {&iconImages, &iconMasks, &wholeIconImages, &wholeIconMasks, &smallIconImages, &smallIconMasks})
        for (ImageBuffer& b : *set) ImageBuffer().swap(b);
}

void DrawMasked(int x, int y, const ImageBuffer& picture, const ImageBuffer& mask) {
    PutImage(x, y, mask, AND_PUT);
    PutImage(x, y, picture, OR_PUT);
}
