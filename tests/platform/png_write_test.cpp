/*
 * Writes 640 by 350 screens of palette indices as PNG files and checks both the pictures and what
 * happens to the file system around them. ReadBack decodes a file with libpng itself, so the
 * writer is judged by an independent reader. WritePalettePng may replace an older picture, whereas
 * WriteNewPalettePng must leave alone whatever already stands at the path, which Standing
 * describes before and after the call. Failed writes are provoked through a missing folder,
 * /dev/full and FullDisk.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/png_write.h"
#include "state/temp_dir.h"

namespace {

// What ReadBack found in the file; colourType starts at -1, which is no PNG colour type.
struct Picture {
    int width = 0, height = 0, colourType = -1, bitDepth = 0;
    std::vector<png_color> palette;
    std::vector<std::vector<uint8_t>> rows;
};

// Reads the file back as palette indices, as an image viewer would see them.
bool ReadBack(const std::string& path, Picture& pic) {
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where setjmp then returns non-zero. Every later
    // failure in this function therefore ends in this one clean-up and a false result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(fp);
        return false;
    }
    png_init_io(png, fp);
    png_read_info(png, info);
    pic.width = static_cast<int>(png_get_image_width(png, info));
    pic.height = static_cast<int>(png_get_image_height(png, info));
    pic.colourType = png_get_color_type(png, info);
    pic.bitDepth = png_get_bit_depth(png, info);
    png_colorp plte = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &plte, &n);
    // Copied now because the array belongs to info and goes when the read struct is destroyed.
    // Without a palette n stays 0 and the copy is empty.
    pic.palette.assign(plte, plte + n);
    // Spreads pixels of less than 8 bits to one byte each; otherwise a 4-bit row would hold two
    // pixels per byte and rows[y][x] would not be pixel x.
    if (pic.bitDepth < 8) png_set_packing(png);
    pic.rows.assign(pic.height, std::vector<uint8_t>(pic.width));
    for (auto& row : pic.rows) png_read_row(png, row.data(), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    return true;
}

TEST(PalettePng, AScreenReadsBackWithTheSamePixelsAndTheEgaColours) {
    std::vector<uint8_t> screen(640 * 350, 0);
    // Row 100 runs through all sixteen colours again and again, and the two opposite corners get
    // values of their own, so shifted or swapped rows show up.
    for (int x = 0; x < 640; ++x) screen[100 * 640 + x] = static_cast<uint8_t>(x % 16);
    screen[0] = 15;
    screen[349 * 640 + 639] = 14;
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("vm-png-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(WritePalettePng(path, screen.data(), 640, 350));
    ASSERT_TRUE(WritePalettePng(path, screen.data(), 640, 350)) << "an older picture is replaced";
    Picture pic;
    ASSERT_TRUE(ReadBack(path, pic));
    // Counts the folder's entries, so it has to come before remove_all.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1) << "no temporary file left";
    fs::remove_all(dir);
    EXPECT_EQ(pic.width, 640);
    EXPECT_EQ(pic.height, 350);
    EXPECT_EQ(pic.colourType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(pic.palette.size(), 16u);
    const int expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        const png_color& c = pic.palette[i];
        // Packed as 0xRRGGBB: red AA, green 55, blue 00 gives 0xAA5500.
        EXPECT_EQ(c.red << 16 | c.green << 8 | c.blue, expected[i]) << "colour " << i;
    }
    EXPECT_EQ(pic.rows[0][0], 15);
    EXPECT_EQ(pic.rows[0][1], 0);
    EXPECT_EQ(pic.rows[349][639], 14);
    // Even and odd columns both, as two 4-bit pixels share a byte and could be swapped; 639 % 16
    // is 15.
    for (int x : {0, 6, 13, 639}) EXPECT_EQ(pic.rows[100][x], x % 16) << x;
}

TEST(PalettePng, AFailedWriteIsReportedAndRemovesNothingItDidNotMake) {
    namespace fs = std::filesystem;
    std::vector<uint8_t> screen(640 * 350, 1);
    EXPECT_FALSE(WritePalettePng("/nonexistent-dir/shot.png", screen.data(), 640, 350));
    EXPECT_FALSE(fs::exists("/nonexistent-dir"));
    // A full device: the write fails, and the device stays (even for root).
    if (fs::is_character_file("/dev/full")) {
        // Opening this device works but writing to it fails for lack of space. Clearing up after
        // the failure must not delete the device node.
        EXPECT_FALSE(WritePalettePng("/dev/full", screen.data(), 640, 350));
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

// What stands at path: nothing, a link and where to, a folder, or a file's bytes.
std::string Standing(const std::string& path) {
    namespace fs = std::filesystem;
    // Looks at the link itself. Following it would make a link to nowhere look like an empty
    // place.
    const fs::file_status st = fs::symlink_status(path);
    if (!fs::exists(st)) return "nothing";
    if (fs::is_symlink(st)) return "a link to " + fs::read_symlink(path).string();
    if (fs::is_directory(st)) return "a folder";
    return "a file: " + ReadBytes(path);
}

TEST(PalettePng, ANewPictureIsMadeOnlyWhereNothingStandsAndNeverThroughALink) {
    namespace fs = std::filesystem;
    std::vector<uint8_t> screen(640 * 350, 2);
    TempDir dir;
    const std::string path = dir.File("shot.png"), outside = dir.File("outside.png");
    const std::function<void()> plants[] = {
        [&] { dir.Write("shot.png", "mine"); },
        [&] { fs::create_symlink(outside, path); },  // a link to nowhere
        [&] {
            dir.Write("outside.png", "mine");
            fs::create_symlink(outside, path);
        },
        [&] { fs::create_directory(path); },
    };
    for (const auto& plant : plants) {
        // Removes a link without touching its target, and also the empty folder; a missing path is
        // no error.
        fs::remove(path);
        fs::remove(outside);
        plant();
        // Both ends are recorded, because a write through the link would leave path unchanged and
        // show only at outside.
        const std::string before = Standing(path) + " | " + Standing(outside);
        SCOPED_TRACE(before);
        EXPECT_EQ(WriteNewPalettePng(path, screen.data(), 640, 350), NewPicture::Taken);
        EXPECT_EQ(Standing(path) + " | " + Standing(outside), before);
    }

    fs::remove(path);
    ASSERT_EQ(WriteNewPalettePng(path, screen.data(), 640, 350), NewPicture::Written);
    Picture pic;
    ASSERT_TRUE(ReadBack(path, pic));
    EXPECT_EQ(pic.rows[349][639], 2);
    // The mask can be read only by setting it, so it is put back at once.
    const mode_t mask = umask(022);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // With a mask of 022 this is 0644. A file left with the 0600 that mkstemp gives would fail
    // here.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "a picture is no private file";

    // A write that fails half-way leaves no picture.
    fs::remove(path);
    {
        // The inner block ends the full disk before the checks that follow.
        FullDisk full(100);
        EXPECT_EQ(WriteNewPalettePng(path, screen.data(), 640, 350), NewPicture::Failed);
    }
    EXPECT_EQ(Standing(path), "nothing");
    EXPECT_EQ(WriteNewPalettePng(dir.File("no folder/shot.png"), screen.data(), 640, 350), NewPicture::Failed);
}

}  // namespace
