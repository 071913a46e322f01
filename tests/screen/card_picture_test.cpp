// The square pictures in the card area: where they stand, what they leave when
// removed, a damaged cards.pix, and that a picture is read from it once.
#include "screen/card_picture.h"

#include <filesystem>

#include "screen_support.h"
#include "state/errors.h"

namespace {

class CardPictureTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        synthetic::WriteGameFiles(".");
        FlipPages();
        PaintPatterns();
        OpenCardsFile();
        AllocateCardSave();
        shown = CopyPage(visualPage);
        hidden = CopyPage(activePage);
    }
    Page shown, hidden;
};

TEST_F(CardPictureTest, PictureStandsAtItsTopAndRemovalRestoresFromThere) {
    struct Case {
        int picture, top;
    } cases[] = {{1, 12}, {8, 12}, {19, 12}, {20, 12}, {21, 12}, {2, 50}, {7, 50}, {44, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const auto block = synthetic::Card(c.picture);
        const int w = (block[0] | (block[1] << 8)) + 1, h = (block[2] | (block[3] << 8)) + 1;
        ShowCardPicture(c.picture);
        EXPECT_EQ(cardPictureTop, c.top);
        const Page p = CopyPage(visualPage);
        EXPECT_TRUE(AllColour(p, 65, c.top, 65 + w - 1, c.top + h - 1, c.picture % 15 + 1));
        // Only the block is drawn: never the record's filler, nothing around it.
        EXPECT_TRUE(SameOutside(p, shown, 65, c.top, 65 + w - 1, c.top + h - 1));
        EXPECT_TRUE(CopyPage(activePage) == hidden);
        EXPECT_EQ(GetActivePage(), activePage);

        ShowCardPicture(0);
        EXPECT_TRUE(CopyPage(visualPage) == shown);
    }
}

TEST_F(CardPictureTest, MissingOrDamagedPicturesStopWithReadPastEnd) {
    auto codeOf = [](int picture) {
        try {
            ShowCardPicture(picture);
        } catch (const RunTimeError& e) {
            return e.code;
        }
        return 0;
    };
    EXPECT_EQ(codeOf(44), 0);
    EXPECT_EQ(codeOf(45), kErrReadPastEnd);
    EXPECT_EQ(codeOf(-3), kErrReadPastEnd);

    // A record whose header claims more than 27,569 bytes.
    CloseCardsFile();
    WriteRecords("cards.pix", kCardRecordSize, {synthetic::Card(1), MakeBlock(400, 200, [](int, int) { return 1; })});
    OpenCardsFile();
    EXPECT_EQ(codeOf(1), 0);
    EXPECT_EQ(codeOf(2), kErrReadPastEnd);

    CloseCardsFile();
    std::remove("cards.pix");
    try {
        OpenCardsFile();
        ADD_FAILURE() << "no error for a missing cards.pix";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code, kErrFileNotFound);
        EXPECT_EQ(e.file, "cards.pix");
    }
}

// Each record is read the first time its picture is shown and kept while the
// file is open: damage done to the file since shows only in pictures not yet
// shown, when they are; the file opened again is read again.
TEST_F(CardPictureTest, APictureIsReadOnceWhileTheFileIsOpen) {
    ShowCardPicture(2);
    ShowCardPicture(0);
    std::filesystem::resize_file("cards.pix", 0);
    ShowCardPicture(2);
    EXPECT_TRUE(AllColour(CopyPage(visualPage), 65, 50, 65 + 207, 50 + 264, 2 % 15 + 1));
    ShowCardPicture(0);
    try {
        ShowCardPicture(4);
        ADD_FAILURE() << "no error for a picture no longer in the file";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code, kErrReadPastEnd);
    }

    CloseCardsFile();
    WriteRecords("cards.pix", kCardRecordSize, {synthetic::Card(1), synthetic::Card(7)});
    OpenCardsFile();
    ShowCardPicture(2);
    EXPECT_TRUE(AllColour(CopyPage(visualPage), 65, 50, 65 + 119, 50 + 99, 7 % 15 + 1));
    ShowCardPicture(0);
}

TEST_F(CardPictureTest, CardSaveHoldsTheAreaOfTheDrawingPage) {
    EXPECT_EQ(cardSave.size(), 27566u);
    // Removing without a picture shown puts back what AllocateCardSave took:
    // the drawing page's area, on the shown page.
    ShowCardPicture(0);
    const Page p = CopyPage(visualPage);
    EXPECT_TRUE(SameInside(p, hidden, 65, 50, 272, 314));
    EXPECT_TRUE(SameOutside(p, shown, 65, 50, 272, 314));
}

}  // namespace
