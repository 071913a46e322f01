// The square pictures in the card area. cards.pix stays open for the whole
// game and is read one record at a time; cardSave keeps the board under the
// one picture that can be on the screen.
#include "screen/card_picture.h"

#include <cstdio>

#include "screen/graph.h"
#include "screen/hooks.h"
#include "state/errors.h"
#include "state/game_state.h"

int cardPictureLeft = 65;
int cardPictureTop = 50;
ImageBuffer cardSave;
ImageBuffer cardPictureBuffer;

namespace {

const char* const kCardsFile = "cards.pix";
std::FILE* gCardsFile = nullptr;

constexpr int kAreaWidth = 208;
constexpr int kAreaHeight = 265;

void ReadCardRecord(int n) {
    if (!gCardsFile) OpenCardsFile();
    cardPictureBuffer.assign(kCardRecordSize, 0);
    const long index = static_cast<long>(n) - 1;
    if (index < 0 || std::fseek(gCardsFile, index * static_cast<long>(kCardRecordSize), SEEK_SET) != 0 ||
        std::fread(cardPictureBuffer.data(), 1, kCardRecordSize, gCardsFile) != kCardRecordSize)
        throw RunTimeError{kErrReadPastEnd, kCardsFile, "picture " + std::to_string(n) + " missing"};
    const std::size_t w = (cardPictureBuffer[0] | (cardPictureBuffer[1] << 8)) + 1u;
    const std::size_t h = (cardPictureBuffer[2] | (cardPictureBuffer[3] << 8)) + 1u;
    // Larger than the area saved under it, it could never be taken away again.
    if (6 + 4 * ((w + 7) / 8) * h > kCardRecordSize || w > kAreaWidth || h > kAreaHeight)
        throw RunTimeError{kErrReadPastEnd, kCardsFile, "picture " + std::to_string(n) + " damaged"};
}

}  // namespace

void OpenCardsFile() {
    if (gCardsFile) return;
    gCardsFile = std::fopen(kCardsFile, "rb");
    if (!gCardsFile) throw RunTimeError{kErrFileNotFound, kCardsFile, ""};
}

void CloseCardsFile() {
    if (gCardsFile) std::fclose(gCardsFile);
    gCardsFile = nullptr;
}

void AllocateCardSave() {
    cardSave.assign(ImageSize(cardPictureLeft, 50, cardPictureLeft + kAreaWidth - 1, 50 + kAreaHeight - 1), 0);
    GetImage(cardPictureLeft, 50, cardPictureLeft + kAreaWidth - 1, 50 + kAreaHeight - 1, cardSave);
}

void ShowCardPicture(int n, bool drawCard) {
    // Drawn on the shown page, so the picture is seen without a flip.
    SetActivePage(visualPage);
    if (n == 0) {
        PutImage(cardPictureLeft, cardPictureTop, cardSave, COPY_PUT);
    } else {
        cardPictureTop = InRaisedPictures(n) ? 12 : 50;
        if (cardSave.size() < ImageSize(0, 0, kAreaWidth - 1, kAreaHeight - 1))
            cardSave.assign(ImageSize(0, 0, kAreaWidth - 1, kAreaHeight - 1), 0);
        GetImage(cardPictureLeft, cardPictureTop, cardPictureLeft + kAreaWidth - 1,
                 cardPictureTop + kAreaHeight - 1, cardSave);
        ReadCardRecord(n);
        PutImage(cardPictureLeft, cardPictureTop, cardPictureBuffer, COPY_PUT);
        if (drawCard && screenHooks.drawCard) {
            if (InDeckOnePictures(n))
                screenHooks.drawCard(true);
            else if (InDeckTwoPictures(n))
                screenHooks.drawCard(false);
        }
    }
    SetActivePage(activePage);
}
