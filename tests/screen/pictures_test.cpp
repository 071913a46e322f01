// The picture files: records read by number, damaged and missing files
// stopping with their error codes, the loaders' record order, masked drawing,
// and the pictures the build generates keeping to the sizes the game needs.
#include <filesystem>
#include <functional>

#include "screen/card_picture.h"
#include "screen/pictures.h"
#include "screen/sprites.h"
#include "screen_support.h"
#include "state/errors.h"
#include "support/special_files.h"

namespace {

using PicturesTest = TempDirTest;

// Runs f and hands back the code of the RunTimeError it throws, or 0 when it returns normally. The
// file name is written only on an error, so a caller's empty string stays empty after a success.
// Any other exception type passes through and fails the test.
int ErrorOf(const std::function<void()>& f, std::string* file = nullptr) {
    try {
        f();
    } catch (const RunTimeError& e) {
        if (file) *file = e.file;
        return e.code;
    }
    return 0;
}

// A picture block of one colour, which also serves as a mask: colour 15 has all four plane bits
// set, colour 0 none.
std::vector<uint8_t> Solid(int w, int h, int colour) {
    return MakeBlock(w, h, [colour](int, int) { return colour; });
}

TEST_F(PicturesTest, RecordsAreReadByNumberAndDamageIsAnError) {
    // Records are counted from 0, so index 2 is the block of colour 3. The buffer that comes back
    // is the whole 100-byte record, not just the part the 8 x 2 block fills.
    WriteRecords("three.pix", 100, {Solid(8, 2, 1), Solid(8, 2, 2), Solid(8, 2, 3)});
    const ImageBuffer third = ReadPictureRecord("three.pix", 100, 2);
    ASSERT_EQ(third.size(), 100u);
    EXPECT_EQ(BlockPixel(third, 0, 0), 3);

    // A header claiming 16 x 16 (134 bytes) in a 100-byte record.
    WriteRecords("damaged.pix", 100, {Solid(8, 2, 1), Solid(16, 16, 2)});
    {
        std::ofstream cut("short.pix", std::ios::binary);
        // Bytes 0 to 99 make record 0; record 1 has only 50 of its 100 bytes, so reading it must
        // fail rather than give a half-filled buffer.
        cut << std::string(150, '\0');  // one record and a half
    }
    // A code of 0 means the read must succeed. Index 3 of three.pix would start at byte 300,
    // exactly the end of the file. Record 0 of damaged.pix must still read, since the damage is in
    // record 1 alone.
    struct Case {
        const char* file;
        long index;
        int code;
    } cases[] = {
        {"absent.pix", 0, kErrFileNotFound},
        {"three.pix", 3, kErrReadPastEnd},
        {"three.pix", -1, kErrReadPastEnd},
        {"damaged.pix", 0, 0},
        {"damaged.pix", 1, kErrReadPastEnd},
        {"short.pix", 1, kErrReadPastEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.index));
        std::string file;
        EXPECT_EQ(ErrorOf([&] { ReadPictureRecord(c.file, 100, c.index); }, &file), c.code);
        if (c.code) {
            EXPECT_EQ(file, c.file);
        }
    }
}

TEST_F(PicturesTest, LoadersTakeTheirRecordsInOrder) {
    synthetic::WriteGameFiles(".");
    LoadBoardPicture();
    SetActivePage(1);
    DrawBoardPicture();
    const Page board = CopyPage(1);
    // The flag ends both loops at the first wrong pixel, so a misplaced half gives one failure and
    // not thousands.
    bool same = true;
    for (int y = 0; y < kScreenHeight && same; ++y)
        for (int x = 0; x < kScreenWidth && same; ++x) same = PixelOf(board, x, y) == synthetic::BoardColour(x, y);
    EXPECT_TRUE(same) << "the two halves are not at rows 0 and 175";
    ReleaseBoardTop();
    EXPECT_TRUE(boardTop.empty());
    EXPECT_EQ(boardBottom.size(), kBoardRecordSize);

    LoadOfficePictures();
    // The comparison runs over the length of the expected block only; whatever follows it in the
    // loaded buffer is not looked at.
    for (int k = 0; k <= 5; ++k) {
        const auto image = synthetic::Marker(k), mask = synthetic::MarkerMask(k);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), officeImages[k].begin())) << k;
        EXPECT_TRUE(std::equal(mask.begin(), mask.end(), officeMasks[k].begin())) << k;
    }
    LoadIcons();
    LoadIconMasks();
    for (int i = 0; i < kIconCount; ++i) {
        const auto image = synthetic::Sprite(i), mask = synthetic::SpriteMask(i);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), iconImages[i].begin())) << i;
        EXPECT_TRUE(std::equal(mask.begin(), mask.end(), iconMasks[i].begin())) << i;
        // 534 bytes is what a 46 x 22 block takes: 6 bytes beside the pixels, plus 22 rows of 4
        // planes at 6 bytes each (46 pixels rounded up to 48).
        EXPECT_EQ(spriteSave[i].size(), 534u);
    }
}

TEST_F(PicturesTest, MissingOrShortFilesStopWithTheirErrors) {
    // LoadBoardPicture stands here twice because it needs both halves, and the error must name
    // whichever one is missing.
    const std::pair<const char*, std::function<void()>> loaders[] = {
        {"Valmor1.pix", LoadBoardPicture}, {"Valmor2.pix", LoadBoardPicture},
        {"offices.pix", LoadOfficePictures}, {"icons.pix", LoadIcons},
        {"iconmask.pix", LoadIconMasks}, {"cards.pix", OpenCardsFile},
    };
    for (const auto& [name, load] : loaders) {
        SCOPED_TRACE(name);
        // The full set is written anew each round, so the file removed next is the only one
        // missing.
        synthetic::WriteGameFiles(".");
        std::filesystem::remove(name);
        std::string file;
        EXPECT_EQ(ErrorOf(load, &file), kErrFileNotFound);
        EXPECT_EQ(file, name);
        // What cannot be opened as a file is missing too, found when it is
        // opened (cards.pix at start-up, not at the first picture shown).
        for (const auto& c : kSpecialFiles) {
            SCOPED_TRACE(c.what);
            CloseCardsFile();
            ASSERT_TRUE(PlaceSpecialFile(name, c.kind));
            EXPECT_EQ(ErrorOf(load), kErrFileNotFound);
        }
        // remove_all, unlike remove, also clears a directory that is not empty, so the next round
        // can write an ordinary file under this name.
        CloseCardsFile();
        std::filesystem::remove_all(name);
    }
    synthetic::WriteGameFiles(".");
    // Each file loses only its end: offices.pix keeps 11 of its 12 records, and icons.pix keeps 18
    // whole ones and 100 bytes of the nineteenth.
    std::filesystem::resize_file("offices.pix", 11 * kOfficeRecordSize);
    std::filesystem::resize_file("icons.pix", 18 * kIconRecordSize + 100);
    EXPECT_EQ(ErrorOf(LoadOfficePictures), kErrReadPastEnd);
    EXPECT_EQ(ErrorOf(LoadIcons), kErrReadPastEnd);
}

TEST_F(PicturesTest, MaskedDrawingShowsThroughWhiteAndBlanksUnderBlack) {
    FlipPages();
    PaintPatterns();
    const Page before = CopyPage(activePage);
    const ImageBuffer picture = Solid(16, 4, 4), white = Solid(16, 4, 15), black = Solid(16, 4, 0);
    DrawMasked(100, 100, picture, white);
    DrawMasked(200, 100, picture, black);
    const Page after = CopyPage(activePage);
    for (int y = 100; y < 104; ++y)
        for (int x = 0; x < 16; ++x) {
            // The mask is ANDed with the screen and the picture then ORed in. Under white a pixel
            // of colour 3 stays 3 and becomes 3 | 4 = 7; under black it is first cleared to 0 and
            // ends as plain 4.
            EXPECT_EQ(PixelOf(after, 100 + x, y), PixelOf(before, 100 + x, y) | 4);
            EXPECT_EQ(PixelOf(after, 200 + x, y), 4);
        }
    EXPECT_TRUE(SameOutside(after, before, 100, 100, 215, 103));
    // The check before this one leaves out the whole span from x 100 to 215, so the gap between
    // the two blocks needs its own.
    EXPECT_TRUE(SameInside(after, before, 116, 100, 199, 103));

    // A record holding a block smaller than itself: only the block is drawn.
    WriteRecords("small.pix", kIconRecordSize, {Solid(10, 4, 9)}, 0xFF);
    const ImageBuffer small = ReadPictureRecord("small.pix", kIconRecordSize, 0);
    PutImage(300, 200, small, COPY_PUT);
    const Page drawn = CopyPage(activePage);
    EXPECT_TRUE(AllColour(drawn, 300, 200, 309, 203, 9));
    EXPECT_TRUE(SameOutside(drawn, after, 300, 200, 309, 203));
}

// The run directory's pictures, as the build generates them.
TEST(GeneratedPictures, KeepToTheRecordSizesAndPictureSizes) {
    namespace fs = std::filesystem;
    const fs::path dir = VALMORADA_GAME_DIR;
    // Only icons.pix decides whether to skip. Once it is there the other files must be too,
    // because file_size throws for a missing one.
    if (!fs::exists(dir / "icons.pix")) GTEST_SKIP() << "no generated pictures in " << dir;
    struct File {
        const char* name;
        std::size_t record;
        std::size_t records;
        int maxW, maxH;
    } files[] = {
        {"Valmor1.pix", kBoardRecordSize, 1, 640, 175}, {"Valmor2.pix", kBoardRecordSize, 1, 640, 175},
        {"offices.pix", kOfficeRecordSize, 12, 640, 350}, {"icons.pix", kIconRecordSize, 19, 46, 22},
        {"iconmask.pix", kIconRecordSize, 19, 46, 22},     {"cards.pix", kCardRecordSize, 44, 208, 265},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = (dir / f.name).string();
        ASSERT_GE(fs::file_size(path), f.record * f.records);
        for (std::size_t i = 0; i < f.records; ++i) {
            const ImageBuffer r = ReadPictureRecord(path, f.record, static_cast<long>(i));
            // The header holds width - 1 and height - 1 as 16-bit words, low byte first. A width
            // of 640 is stored as 639, bytes 127 and 2: 127 + 2 * 256 + 1 = 640.
            const int w = (r[0] | (r[1] << 8)) + 1, h = (r[2] | (r[3] << 8)) + 1;
            EXPECT_LE(w, f.maxW) << i;
            EXPECT_LE(h, f.maxH) << i;
            if (f.record == kBoardRecordSize) {
                EXPECT_TRUE(w == 640 && h == 175) << i;
            }
        }
    }
    // The empty marker covers every larger one: drawn over a marker of k
    // offices it leaves no trace of it.
    std::array<ImageBuffer, 6> image, mask;
    // Images of 1 to 5 offices are records 0 to 4 and their masks records 6 to 10, so k = 3 reads
    // records 2 and 8. The empty marker, index 0 here, comes last in each half: records 5 and 11.
    for (int k = 1; k <= 5; ++k) {
        image[k] = ReadPictureRecord((dir / "offices.pix").string(), kOfficeRecordSize, k - 1);
        mask[k] = ReadPictureRecord((dir / "offices.pix").string(), kOfficeRecordSize, 5 + k);
    }
    image[0] = ReadPictureRecord((dir / "offices.pix").string(), kOfficeRecordSize, 5);
    mask[0] = ReadPictureRecord((dir / "offices.pix").string(), kOfficeRecordSize, 11);
    // This test has no fixture to set up a screen, so it makes its own platform and must install
    // it before any graphics call.
    HeadlessPlatform platform{HeadlessOptions{}};
    SetPlatform(&platform);
    ResetGraph();
    InitGraph(EGA, EGAHi, "");
    // The empty marker is copied first and replaces every pixel in its rectangle; the mask then
    // cuts the shape out of it and the image fills the hole.
    auto marker = [&](int k) {
        PutImage(100, 100, image[0], COPY_PUT);
        PutImage(100, 100, mask[k], AND_PUT);
        PutImage(100, 100, image[k], OR_PUT);
    };
    marker(0);
    const Page empty = CopyPage(0);
    for (int k = 1; k <= 5; ++k) {
        marker(k);
        marker(0);
        EXPECT_TRUE(CopyPage(0) == empty) << k;
    }
    // The platform is a local object, so the global pointer is cleared before it is destroyed.
    SetPlatform(nullptr);
}

}  // namespace
