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

void ResetPictures() {
    ImageBuffer().swap(boardTop);
    ImageBuffer().swap(boardBottom);
    for (auto* set : {&officeImages, &officeMasks})
        for (ImageBuffer& b : *set) ImageBuffer().swap(b);
    for (auto* set : {&iconImages, &iconMasks})
        for (ImageBuffer& b : *set) ImageBuffer().swap(b);
}

void DrawMasked(int x, int y, const ImageBuffer& picture, const ImageBuffer& mask) {
    PutImage(x, y, mask, AND_PUT);
    PutImage(x, y, picture, OR_PUT);
}
