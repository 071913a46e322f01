// The game's own data files as the build leaves them in the run directory:
// the board definition against the board tables and the board picture, the
// picture files against their record formats, and the card and intro texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/picgen/board_layout.h"
#include "base/code_page.h"
#include "screen/graph.h"
#include "screen/overlays.h"
#include "state/board_file.h"
#include "state/game_state.h"
#include "support/game_fixture.h"
#include "support/glyph_reader.h"

namespace {

// The run directory, given by the build as a macro. It has no slash at its end, so each path below
// adds its own.
const std::string kGame = VALMORADA_GAME_DIR;

// A file that cannot be opened gives an empty vector, not an error. The tests therefore assert the
// exact size before they take a Block from the data.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Line ends are dropped, and a newline at the end of the file adds no extra line. A file that
// cannot be opened gives no lines at all.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// One ImageBlock inside a record, read pixel by pixel.
struct Block {
    int w = 0, h = 0;
    // Points into the vector handed to BlockAt and owns nothing, so that vector must outlive the
    // Block and must not be resized meanwhile.
    const uint8_t* rows = nullptr;
    // A row is four strips of rowBytes, one for each colour plane, with the leftmost pixel in the
    // top bit. At a width of 46 a strip has 6 bytes and a row 24; x = 10 is then byte 1 of each
    // strip, bit 0x20. Neither x nor y is checked against the block.
    int Pixel(int x, int y) const {
        const int rowBytes = (w + 7) / 8;
        const uint8_t* row = rows + size_t(y) * 4 * rowBytes;
        int colour = 0;
        // Plane 3 comes first in the file. Bits set in the first and third strips, for instance,
        // give colour 8 + 2 = 10.
        for (int plane = 3; plane >= 0; --plane) {
            if (row[(3 - plane) * rowBytes + x / 8] & (0x80 >> (x % 8))) colour |= 1 << plane;
        }
        return colour;
    }
    // Four bytes of header, the pixel rows, and two bytes after them. A block of 640 by 175 takes
    // 6 + 4 * 80 * 175 = 56006 bytes, one less than its record of 56007.
    size_t Size() const { return 6 + 4 * size_t((w + 7) / 8) * h; }
};

// The header holds width and height less one, low byte first: 127 and 2 make 127 + 512 + 1 = 640.
// Nothing is checked against the end of the file, so callers make sure of its size first.
Block BlockAt(const std::vector<uint8_t>& file, size_t offset) {
    Block b;
    b.w = file[offset] + 256 * file[offset + 1] + 1;
    b.h = file[offset + 2] + 256 * file[offset + 3] + 1;
    b.rows = file.data() + offset + 4;
    return b;
}

// recordSize times records must be the exact length of the file. maxW and maxH are upper limits
// for the blocks, which may be smaller.
struct PictureFile {
    std::string name;
    size_t recordSize;
    size_t records;
    int maxW, maxH;
};

// For the icons the limits fill the record: 46 by 22 takes 534 of 535 bytes. The 640 by 350 for
// the offices is only the whole screen, so there the record size is the limit that counts.
const PictureFile kPictureFiles[] = {
    {"Valmor1.pix", 56007, 1, 640, 175}, {"Valmor2.pix", 56007, 1, 640, 175}, {"offices.pix", 213, 12, 640, 350},
    {"icons.pix", 535, 19, 46, 22},      {"iconmask.pix", 535, 19, 46, 22},   {"cards.pix", 27569, 44, 208, 265},
};

// Reads the board file from the run directory, so the tests see the figures the game will be
// started with. The state is reset first, so that nothing an earlier test left behind passes for
// something from the file.
class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        ReadBoardFileFrom(kGame + "/squares.dat");
    }
};

// Both corners belong to the rectangle, so two that share a single column of pixels overlap: one
// ending at x = 10 meets one starting at 10, but not one starting at 11.
bool Overlap(const layout::Rect& a, const layout::Rect& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

// Writes groupOut only when the square is found, so the caller's own starting value survives a
// miss. Square 0 would match the empty slots of the smaller groups; callers pass 1 to 44.
bool IsMember(int square, int* groupOut) {
    for (int g = 0; g < 8; ++g)
        for (int m : groupMembers[g])
            if (m == square) {
                *groupOut = g;
                return true;
            }
    return false;
}

}  // namespace

TEST_F(DataFiles, BoardFileAgreesWithTheBoardTables) {
    std::set<int> businesses(ownableSquares.begin(), ownableSquares.end());
    std::set<int> pictures;
    for (int s = 1; s <= 44; ++s) {
        SCOPED_TRACE("square " + std::to_string(s));
        const Square& sq = squares[s];
        // The price and the table of ownable squares must agree in both directions: a price on
        // every business and on nothing else.
        EXPECT_EQ(sq.price > 0, businesses.count(s) == 1);
        // The comparison above would let a negative price through on the other squares; this one
        // asks for exactly 0.
        if (businesses.count(s) == 0) {
            EXPECT_EQ(sq.price, 0);
        }
        int g = -1;
        if (IsMember(s, &g))
            EXPECT_EQ(sq.group, g);
        else
            EXPECT_GE(sq.group, 8);
        EXPECT_EQ(sq.offices, 0);
        EXPECT_EQ(sq.owner, 0);
        EXPECT_GE(sq.picture, 1);
        EXPECT_LE(sq.picture, 44);
        pictures.insert(sq.picture);
    }
    // With every number between 1 and 44, 44 different ones mean that each picture is used exactly
    // once. The card tests below rely on this range when they turn a picture number into a record
    // of cards.pix.
    EXPECT_EQ(pictures.size(), 44u) << "every square has a picture of its own";

    // SURPRISE squares draw from the first deck, TREASURE HUNT from the second.
    std::set<int> deckOne, deckTwo;
    // The comparison is by set: the three squares of a deck must have these three pictures among
    // them, whichever square has which.
    for (int s : {5, 20, 37}) deckOne.insert(squares[s].picture);
    for (int s : {14, 32, 41}) deckTwo.insert(squares[s].picture);
    EXPECT_EQ(deckOne, (std::set<int>{35, 42, 43}));
    EXPECT_EQ(deckTwo, (std::set<int>{38, 41, 44}));
}

TEST_F(DataFiles, PricesAndRentsMakeAGame) {
    // Prices rise group by group round the board, rents with every office.
    int lastGroupPrice = 0;
    // A group is represented by its cheapest business, which must cost more than the cheapest of
    // the group before. The dearer members of two neighbouring groups are not compared.
    for (int g = 0; g < 8; ++g) {
        int cheapest = 1 << 30;
        for (int s : groupMembers[g]) {
            if (s == 0) continue;
            SCOPED_TRACE("square " + std::to_string(s));
            const Square& sq = squares[s];
            cheapest = std::min<int>(cheapest, sq.price);
            // A cost of 0 would make the check on the offices below almost empty. That check
            // divides in whole numbers: an office costing 1500 must add at least 500 to the rent.
            EXPECT_GT(sq.officeCost, 0);
            EXPECT_GT(sq.rent[0], 0);
            // Every office pays for itself within three landings.
            for (int k = 1; k <= 5; ++k) EXPECT_GE(sq.rent[k] - sq.rent[k - 1], sq.officeCost / 3) << k;
            EXPECT_GE(sq.rent[5], 6 * sq.rent[0]);
        }
        EXPECT_GT(cheapest, lastGroupPrice) << "group " << g;
        lastGroupPrice = cheapest;
    }
    // The two quartets have four rents to compare, entries 0 to 3, where the businesses of the
    // groups above have six.
    for (const auto& set : {quartetA, quartetB})
        for (int s : set) {
            SCOPED_TRACE("square " + std::to_string(s));
            for (int k = 1; k <= 3; ++k) EXPECT_GT(squares[s].rent[k], squares[s].rent[k - 1]);
        }
    for (int s : ownableSquares) {
        SCOPED_TRACE("square " + std::to_string(s));
        const Square& sq = squares[s];
        // Going into bankruptcy brings less than the price, and coming out costs more than going
        // in brought. Without both, a player could make money by going round in circles.
        EXPECT_GT(sq.liquidationValue, 0);
        EXPECT_LT(sq.liquidationValue, sq.price);
        EXPECT_GT(sq.recoveryCost, sq.liquidationValue);
        // Within reach of a computer player, who buys only with $2000 to spare.
        EXPECT_LE(sq.price + 2000, 25000);
    }
}

// The marker is placed relative to the token's corner, so moving a token in the board file moves
// its marker too, and both have to stay in the cell.
TEST_F(DataFiles, TokensAndMarkersStandInsideTheirOwnSquare) {
    // The marker offsets by side, as the game draws them.
    const int dx[4] = {10, 2, 10, 18}, dy[4] = {9, 8, 1, 8};
    const std::vector<uint8_t> offices = ReadAll(kGame + "/offices.pix");
    ASSERT_EQ(offices.size(), 12u * 213);
    // The sixth record is the empty marker; here only its width and height are used.
    const Block empty = BlockAt(offices, 5 * 213);
    for (int s = 1; s <= 44; ++s) {
        SCOPED_TRACE("square " + std::to_string(s));
        const Square& sq = squares[s];
        const layout::Rect cell = layout::Cell(s);
        // The part of the token picture that counts, which kTokenPicture gives relative to the
        // token's corner.
        const layout::Rect token = {sq.tokenX + layout::kTokenPicture.x1, sq.tokenY + layout::kTokenPicture.y1,
                                    sq.tokenX + layout::kTokenPicture.x2, sq.tokenY + layout::kTokenPicture.y2};
        EXPECT_GE(sq.tokenX, 0);
        EXPECT_GE(sq.tokenY, 0);
        // A token block is at most 46 pixels wide, so its last column is tokenX + 45. The largest
        // tokenX that fits is 594.
        EXPECT_LE(sq.tokenX + 45, 639);
        EXPECT_TRUE(cell.Contains(token));
        const int side = SideOf(s);
        // Squares for which SideOf gives a negative number carry no marker, and a negative side
        // must not index dx and dy.
        if (side < 0) continue;
        const layout::Rect marker = {sq.tokenX + dx[side], sq.tokenY + dy[side], sq.tokenX + dx[side] + empty.w - 1,
                                     sq.tokenY + dy[side] + empty.h - 1};
        EXPECT_TRUE(cell.Contains(marker));
        EXPECT_FALSE(Overlap(marker, token)) << "a token would hide the offices";
    }
}

TEST_F(DataFiles, RaisedPicturesLeaveTheirSquareInSight) {
    // The room a raised picture takes: 65 to 272 is 208 columns and 12 to 276 is 265 rows, the
    // largest size allowed for cards.pix.
    const layout::Rect raised = {65, 12, 272, 276};
    for (int s = 1; s <= 44; ++s) {
        // Pictures outside the raised ones are passed over, as this rectangle does not apply to
        // them.
        if (!InRaisedPictures(squares[s].picture)) continue;
        SCOPED_TRACE("square " + std::to_string(s));
        EXPECT_FALSE(Overlap(raised, layout::TokenOnSquare(s)));
    }
}

TEST(PictureFiles, RecordsHoldBlocksOfTheirSizeAndNothingPastTheirEdge) {
    for (const PictureFile& pf : kPictureFiles) {
        SCOPED_TRACE(pf.name);
        const std::vector<uint8_t> data = ReadAll(kGame + "/" + pf.name);
        // Stops the test at a wrong size, since BlockAt and the loops below read by offset without
        // looking at the end of the data.
        ASSERT_EQ(data.size(), pf.recordSize * pf.records);
        for (size_t r = 0; r < pf.records; ++r) {
            SCOPED_TRACE("record " + std::to_string(r));
            const Block b = BlockAt(data, r * pf.recordSize);
            EXPECT_LE(b.w, pf.maxW);
            EXPECT_LE(b.h, pf.maxH);
            // This must hold before the pixels are read: a block larger than its record would run
            // into the next one, or past the end of the file in the last.
            ASSERT_LE(b.Size(), pf.recordSize);
            if (pf.name == "Valmor1.pix" || pf.name == "Valmor2.pix") {
                // Each file is one half of the screen, and two halves of 175 rows make the full
                // 350.
                EXPECT_EQ(b.w, 640);
                EXPECT_EQ(b.h, 175);
            }
            // Bits past the right edge and the filler after the block are 0.
            const int rowBytes = (b.w + 7) / 8;
            // At a width of 46 the last byte of a strip holds 6 pixels, and 0xFF >> 6 = 0x03 picks
            // the two bits left over. Each row has four strips, so 4 * h of them are checked.
            if (b.w % 8) {
                for (int row = 0; row < 4 * b.h; ++row)
                    EXPECT_EQ(b.rows[row * rowBytes + rowBytes - 1] & (0xFF >> (b.w % 8)), 0);
            }
            // Starts at the two bytes after the pixel rows, which Size counts as part of the
            // block. For a 640 by 175 block these are bytes 56004 to 56006 of the record.
            for (size_t i = r * pf.recordSize + b.Size() - 2; i < (r + 1) * pf.recordSize; ++i)
                ASSERT_EQ(data[i], 0) << "byte " << i;
        }
    }
}

// A mask pixel is 0 where the shape stands and 15 where the background is to show through. The
// picture must be 0 in the second case, or it would leave colour around the shape.
TEST(PictureFiles, SpritesAreBlackOutsideTheirMaskedShape) {
    const std::vector<uint8_t> icons = ReadAll(kGame + "/icons.pix"), masks = ReadAll(kGame + "/iconmask.pix");
    const std::vector<uint8_t> offices = ReadAll(kGame + "/offices.pix");
    ASSERT_EQ(icons.size(), 19u * 535);
    ASSERT_EQ(masks.size(), 19u * 535);
    ASSERT_EQ(offices.size(), 12u * 213);
    std::vector<std::pair<Block, Block>> pairs;
    for (int i = 0; i < 19; ++i) pairs.emplace_back(BlockAt(icons, i * 535), BlockAt(masks, i * 535));
    for (int k = 0; k < 6; ++k) {
        // Markers 1..5 in records 1..5, the empty one in 6; masks six on.
        const int rec = k == 0 ? 5 : k - 1;
        // After nineteen icons the empty marker, k = 0, lands at index 19, which the checks below
        // treat apart; markers 1 to 5 follow at 20 to 24. Marker 1 is record 0 counted from zero,
        // with its mask in record 6. Changing the number of icons moves the 19 below as well.
        pairs.emplace_back(BlockAt(offices, rec * 213), BlockAt(offices, (rec + 6) * 213));
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        const auto& [pic, mask] = pairs[i];
        // The same coordinates are read from picture and mask, so their sizes must match before
        // the loops start.
        ASSERT_EQ(pic.w, mask.w);
        ASSERT_EQ(pic.h, mask.h);
        int shape = 0;
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                const int m = mask.Pixel(x, y);
                // All four planes or none. A value between, such as 5, would keep some planes of
                // the background and drop others, changing its colour.
                ASSERT_TRUE(m == 0 || m == 15);
                // The empty marker is put in COPY mode: it is the plain strip.
                if (m == 15 && i != 19) {
                    ASSERT_EQ(pic.Pixel(x, y), 0) << x << "," << y;
                }
                // Counts the pixels of the shape, so that a mask of nothing but 15, which would
                // draw an invisible picture, is caught after the loops.
                shape += m == 0;
            }
        if (i != 19) {  // 19: the empty marker draws by COPY alone
            EXPECT_GT(shape, 0) << "nothing to see";
        }
    }
    // Dice fit their columns 30 pixels apart; the waiting pair covers the
    // tumbling frame that stands beneath it at the same corner.
    for (int i = 0; i <= 9; ++i) EXPECT_LE(pairs[i].first.w, 28) << i;
    // Wherever picture 9 has shape, picture 10 must have it too. A single pixel of 9 outside the
    // shape of 10 would remain on the screen beside it.
    for (int y = 0; y < pairs[9].second.h; ++y)
        for (int x = 0; x < pairs[9].second.w; ++x)
            if (pairs[9].second.Pixel(x, y) == 0) {
                ASSERT_EQ(pairs[10].second.Pixel(x, y), 0) << x << "," << y;
            }
}

// The empty marker is copied over a marker to take it away, so it has to equal the board picture
// pixel for pixel. As one picture serves all squares, the board must look the same at every
// marker's place.
TEST_F(DataFiles, EmptyMarkerMatchesTheBoardUnderEveryMarker) {
    const std::vector<uint8_t> top = ReadAll(kGame + "/Valmor1.pix"), bottom = ReadAll(kGame + "/Valmor2.pix");
    const std::vector<uint8_t> offices = ReadAll(kGame + "/offices.pix");
    ASSERT_EQ(top.size(), 56007u);
    ASSERT_EQ(bottom.size(), 56007u);
    const Block up = BlockAt(top, 0), down = BlockAt(bottom, 0), empty = BlockAt(offices, 5 * 213);
    // Joins the two halves into one picture: y = 200 is row 25 of the lower one. Pixel checks no
    // range, so this relies on the markers lying on the screen, as the test of tokens and markers
    // asks.
    auto board = [&](int x, int y) { return y < 175 ? up.Pixel(x, y) : down.Pixel(x, y - 175); };
    // The same offsets as in the test of tokens and markers; the two copies must be changed
    // together.
    const int dx[4] = {10, 2, 10, 18}, dy[4] = {9, 8, 1, 8};
    for (int s = 1; s <= 44; ++s) {
        const int side = SideOf(s);
        if (side < 0) continue;
        SCOPED_TRACE("square " + std::to_string(s));
        const int x0 = squares[s].tokenX + dx[side], y0 = squares[s].tokenY + dy[side];
        for (int y = 0; y < empty.h; ++y)
            for (int x = 0; x < empty.w; ++x) ASSERT_EQ(empty.Pixel(x, y), board(x0 + x, y0 + y)) << x << "," << y;
    }
}

class CardPictures : public GameTest {};

// Draws each picture and reads the text back from the screen. Most figures come from squares, so a
// price or rent changed in the board data without new card pictures fails here.
TEST_F(CardPictures, TitleDeedsShowTheFiguresOfTheirSquare) {
    LoadBoard();
    const std::vector<uint8_t> cards = ReadAll(kGame + "/cards.pix");
    ASSERT_EQ(cards.size(), 44u * 27569);
    struct Case {
        int square;
        std::vector<std::string> texts;
    };
    auto money = [](int v) { return "$" + std::to_string(v); };
    // The deeds take their figures from the loaded board. The tavern's $50 and $100, like START's
    // $4000, are written out and have to be changed by hand.
    const Case cases[] = {
        {2, {"HARBOR MARKET", money(squares[2].price), std::to_string(squares[2].rent[5]),
             money(squares[2].officeCost) + " each", money(squares[2].liquidationValue)}},
        {44, {"CORNER REALTORS", money(squares[44].price), std::to_string(squares[44].rent[3]),
              money(squares[44].recoveryCost)}},
        {29, {"SAFARI PARK", money(squares[29].price), money(squares[29].rent[3]), "VALMORADA ZOO"}},
        {43, {"OLD MILL TAVERN", "$50", "$100", "COASTAL CELLULAR"}},
        {14, {"TREASURE HUNT"}},
        {1, {"$4000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("square " + std::to_string(c.square));
        // Pictures count from 1 and records from 0: picture 35 begins at 34 * 27569 = 937346.
        const size_t offset = size_t(squares[c.square].picture - 1) * 27569;
        const std::vector<uint8_t> record(cards.begin() + long(offset), cards.begin() + long(offset + 27569));
        SetActivePage(0);
        // The page is cleared before each card, or text left from the one before could be found
        // and pass for this one's.
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 639, 349);
        PutImage(65, 50, record, COPY_PUT);
        // Black or grey on the card, or white on a dark head.
        for (const std::string& t : c.texts)
            EXPECT_TRUE(FindText(0, t, 0) || FindText(0, t, 8) || FindText(0, t, 15)) << t;
    }
}

// The Spanish square pictures: the same figures under Spanish words (the
// font's characters: Í is 0xD6).
TEST_F(CardPictures, TheSpanishOnesSayItInSpanish) {
    // The figures come from the same board as for the English cards; only the picture file and the
    // words differ.
    LoadBoard();
    const std::vector<uint8_t> cards = ReadAll(kGame + "/lang/es/cards.pix");
    ASSERT_EQ(cards.size(), 44u * 27569);
    // The accented letters are written as bytes of the font. A hex escape takes in every hex digit
    // that follows it, so a letter from A to F directly after one would need the string split in
    // two.
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {8, {"T\xD6TULO DE PROPIEDAD", "CASAS KEYSTONE", "ALQUILER", "Con 5 oficinas",
             std::to_string(squares[8].rent[5]), "Liquidaci\xA2n"}},
        {1, {"ESQUINA", "SALIDA", "$4000"}},
        {14, {"CAZA DEL TESORO", "Roba una carta y haz"}},
    };
    for (const auto& [square, texts] : cases) {
        SCOPED_TRACE("square " + std::to_string(square));
        // The Spanish file keeps the order of the English one, so the same picture number finds
        // the same square.
        const size_t offset = size_t(squares[square].picture - 1) * 27569;
        const std::vector<uint8_t> record(cards.begin() + long(offset), cards.begin() + long(offset + 27569));
        SetActivePage(0);
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 639, 349);
        PutImage(65, 50, record, COPY_PUT);
        for (const std::string& t : texts)
            EXPECT_TRUE(FindText(0, t, 0) || FindText(0, t, 8) || FindText(0, t, 15)) << t;
    }
}

TEST(CardTexts, EveryCardFitsItsBoxAndTellsItsOwnEffect) {
    const std::vector<std::string> lines = ReadLines(kGame + "/Surprise.txt");
    // 38 cards of four lines each. It has to hold before card picks lines by number.
    ASSERT_EQ(lines.size(), 152u);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_LE(lines[i].size(), 40u) << "line " << i + 1;
    auto card = [&](int n) {
        std::string text;
        for (int i = 0; i < 4; ++i) text += lines[size_t(4 * n - 4 + i)] + " ";
        return text;
    };
    // What each card does, by number: its amount or the square it names.
    const std::vector<std::pair<int, std::vector<std::string>>> effects = {
        {1, {"$700"}},  {2, {"BLUE WAVE CRUISES", "rent"}}, {3, {"FRESHMART"}}, {4, {"SAFEHOLD INSURANCE"}},
        {5, {"$3400"}}, {6, {"COURT ROOM"}},  {9, {"Pay $1000"}}, {10, {"GALLERIA", "$1000"}},
        {11, {"Pay $1500"}}, {12, {"Pay $1000"}}, {13, {"SEASIDE RACETRACK", "$3000"}}, {14, {"Pay $1500"}},
        {15, {"$3000"}}, {16, {"$500"}}, {17, {"KEYSTONE HOMES", "rent"}}, {18, {"CASE DISMISSED"}},
        {19, {"$2500"}}, {20, {"$300"}}, {21, {"THE BANK"}}, {22, {"START", "$4000"}}, {23, {"$300"}},
        {24, {"$750"}}, {25, {"$500"}}, {26, {"VALMORADA GRIDDERS", "rent"}}, {27, {"PLATINUM CARD"}},
        {28, {"PIER AMUSEMENTS"}}, {29, {"back three"}}, {30, {"any square"}}, {31, {"$2000"}},
        {32, {"$700"}}, {33, {"$1000"}}, {34, {"REGAL", "rent", "$1000"}}, {35, {"$2500"}}, {36, {"$1000"}},
        {37, {"CASE DISMISSED"}}, {38, {"$2500"}},
    };
    for (const auto& [n, words] : effects)
        for (const std::string& w : words) EXPECT_NE(card(n).find(w), std::string::npos) << "card " << n << ": " << w;
    // A card that pays or charges names no sum but its own.
    const std::vector<std::pair<int, int>> sums = {{1, 700},   {5, 3400},  {9, 1000}, {11, 1500}, {12, 1000},
                                                   {14, 1500}, {15, 3000}, {16, 500}, {19, 2500}, {20, 300},
                                                   {24, 750},  {25, 500},  {31, 2000}, {32, 700}, {33, 1000},
                                                   {35, 2500}, {36, 1000}, {38, 2500}};
    for (const auto& [n, sum] : sums) {
        // Every dollar sign is followed up, not just the first. atoi stops at the first character
        // that is no digit, so a full stop after the sum does no harm.
        const std::string text = card(n);
        for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1))
            EXPECT_EQ(std::atoi(text.c_str() + at + 1), sum) << "card " << n;
    }
}

// The game's files in Spanish, read as the game reads them (UTF-8 into the
// font's characters): each card in its box and with the sums of the same card
// in English, the introduction on its screen, the rules sound.
TEST(SpanishFiles, FitTheirScreensAndSayWhatTheEnglishOnesSay) {
    // Converts before anything is measured. In UTF-8 an accented letter takes two bytes, so the
    // raw lines would count as longer than they are on the screen.
    auto read = [](const std::string& path) {
        std::vector<std::string> lines;
        for (const std::string& l : ReadLines(path)) lines.push_back(CodePageFromFile(l));
        return lines;
    };
    // Here cards count from 0, unlike in the test above. The sums are sorted, because a translated
    // sentence may name them in a different order.
    auto sums = [](const std::vector<std::string>& lines, size_t card) {
        std::vector<int> found;
        for (size_t i = 4 * card; i < 4 * card + 4; ++i)
            for (size_t at = lines[i].find('$'); at != std::string::npos; at = lines[i].find('$', at + 1))
                found.push_back(std::atoi(lines[i].c_str() + at + 1));
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> english = ReadLines(kGame + "/Surprise.txt");
    const std::vector<std::string> cards = read(kGame + "/lang/es/Surprise.txt");
    // Both files are read by the same line numbers below, so they must be equally long first.
    ASSERT_EQ(cards.size(), english.size());
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_LE(cards[i].size(), 40u) << "card line " << i + 1;
    for (size_t card = 0; card < 38; ++card) EXPECT_EQ(sums(cards, card), sums(english, card)) << "card " << card + 1;
    // The decks as their first lines name them, which F5 tells.
    EXPECT_EQ(cards[0], "               SORPRESA");
    EXPECT_EQ(cards[76], "            CAZA DEL TESORO");

    const std::vector<std::string> intro = read(kGame + "/lang/es/vm_intro.txt");
    EXPECT_LE(intro.size(), 36u);
    // At most 79 characters to a line, the same limits as for the English introduction in the last
    // test.
    for (size_t i = 0; i < intro.size(); ++i) EXPECT_LT(intro[i].size(), 80u) << "intro line " << i + 1;

    std::ifstream help(kGame + "/lang/es/help.txt", std::ios::binary);
    // The rules are converted as one text and then parsed, since ParseHelp takes the whole file
    // and not single lines.
    const HelpText rules = ParseHelp(CodePageFromFile(std::string(std::istreambuf_iterator<char>(help), {})));
    EXPECT_EQ(rules.problem, "");
    EXPECT_EQ(rules.pages.size(), 7u);
}

TEST(IntroText, FitsTheTextScreen) {
    const std::vector<std::string> lines = ReadLines(kGame + "/vm_intro.txt");
    // A missing file gives no lines, and the two limits below would then hold without anything
    // having been read.
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 36u);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_LT(lines[i].size(), 80u) << "line " << i + 1;
}
