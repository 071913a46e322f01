// The square pictures in the card area. cards.pix stays open for the whole
// game; each record is read from it the first time its picture is shown,
// checked then, and kept while the file is open. cardSave keeps the board
// under the one picture that can be on the screen.
#include "screen/card_picture.h"

#include <unistd.h>

#include <cerrno>
#include <map>

#include "screen/board_view.h"
#include "screen/graph.h"
#include "screen/image_block.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "state/open_file.h"
#include "state/translation.h"

int cardPictureLeft = 65;
int cardPictureTop = 50;
ImageBuffer cardSave;
bool pictureShown = false;

namespace {

const char* const kCardsFile = "cards.pix";
int gCardsFile = -1;
// The records read so far, by picture number.
std::map<int, ImageBuffer> gRecords;

constexpr int kAreaWidth = 208;
constexpr int kAreaHeight = 265;

// Reads the whole record at its place: one call, nothing buffered twice.
bool ReadRecordAt(long offset, ImageBuffer& record) {
    std::size_t done = 0;
    while (done < kCardRecordSize) {
        const ssize_t got = pread(gCardsFile, record.data() + done, kCardRecordSize - done,
                                  static_cast<off_t>(offset + static_cast<long>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

const ImageBuffer& CardRecord(int n) {
    if (const auto kept = gRecords.find(n); kept != gRecords.end()) return kept->second;
    if (gCardsFile < 0) OpenCardsFile();
    // Every byte is read below (or the read fails), so the buffer is only sized.
    ImageBuffer record(kCardRecordSize);
    const long index = static_cast<long>(n) - 1;
    if (index < 0 || !ReadRecordAt(index * static_cast<long>(kCardRecordSize), record))
        throw RunTimeError{kErrReadPastEnd, kCardsFile, "picture " + std::to_string(n) + " missing"};
    // Larger than the area saved under it, it could never be taken away again.
    BlockHeader block;
    if (!BlockFits(record, block) || block.width > kAreaWidth || block.height > kAreaHeight)
        throw RunTimeError{kErrReadPastEnd, kCardsFile, "picture " + std::to_string(n) + " damaged"};
    return gRecords.emplace(n, std::move(record)).first->second;
}

// The colour group's business whose deed picture n is; 0 for any other picture.
int GroupDeedSquare(int n) {
    for (uint8_t s : ownableSquares)
        if (squares[s].picture == n && squares[s].group <= 7) return s;
    return 0;
}

// Where a deed says when offices can be built: four lines of the picture
// generator's (tools/picgen/cards.cpp), from 198 pixels below its top, 11
// apart, centred on the card.
constexpr int kGroupWordsTop = 198, kGroupWordsPitch = 11;

// The modern view names the group there instead, as the deeds of the sets of
// four name theirs: the business's own name black, the others grey.
void NameTheGroup(int square) {
    const int top = cardPictureTop + kGroupWordsTop;
    const int colour = GetColor(), fill = GetFillColor();
    SetFillStyle(SolidFill, 15);
    Bar(cardPictureLeft + 8, top - 2, cardPictureLeft + kAreaWidth - 9, top + 5 * kGroupWordsPitch - 2);
    auto line = [&](int k, const std::string& text, int ink) {
        SetColor(ink);
        OutTextXY(cardPictureLeft + (kAreaWidth - TextWidth(text)) / 2, top + k * kGroupWordsPitch, text);
    };
    line(0, Tr("Offices can be built"), 0);
    line(1, Tr("when one player owns"), 0);
    int k = 2;
    for (uint8_t member : groupMembers[squares[square].group]) {
        if (member == 0) continue;
        std::string name = squareNames[member];
        name.erase(name.find_last_not_of(' ') + 1);
        line(k++, name, member == square ? 0 : 8);
    }
    SetColor(colour);
    SetFillStyle(SolidFill, fill);
}

}  // namespace

void OpenCardsFile() {
    if (gCardsFile >= 0) return;
    gCardsFile = OpenRegularFile(InLanguage(kCardsFile));
    if (gCardsFile < 0) throw RunTimeError{kErrFileNotFound, kCardsFile, ""};
}

void CloseCardsFile() {
    if (gCardsFile >= 0) close(gCardsFile);
    gCardsFile = -1;
    gRecords.clear();
}

void ResetCardPicture() {
    CloseCardsFile();
    cardPictureLeft = 65;
    cardPictureTop = 50;
    ImageBuffer().swap(cardSave);
    pictureShown = false;
}

void AllocateCardSave() {
    cardSave.assign(ImageSize(cardPictureLeft, 50, cardPictureLeft + kAreaWidth - 1, 50 + kAreaHeight - 1), 0);
    GetImage(cardPictureLeft, 50, cardPictureLeft + kAreaWidth - 1, 50 + kAreaHeight - 1, cardSave);
}

void ShowCardPicture(int n) {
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
        PutImage(cardPictureLeft, cardPictureTop, CardRecord(n), COPY_PUT);
        if (ModernView())
            if (const int s = GroupDeedSquare(n)) NameTheGroup(s);
    }
    SetActivePage(activePage);
}

void TakeDownPicture() {
    ShowCardPicture(0);
    pictureShown = false;
}

void RemoveShownPicture() {
    if (pictureShown) TakeDownPicture();
}
