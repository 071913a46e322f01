#include "platform/png_write.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace {

// libpng reports errors by longjmp; everything the jump could skip is made
// before setjmp, so no destructor is lost.
bool WriteRows(FILE* fp, const uint8_t* pixels, int width, int height, std::vector<uint8_t>& row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = kEgaPalette[i][0];
        palette[i].green = kEgaPalette[i][1];
        palette[i].blue = kEgaPalette[i][2];
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Only colours 0..15 exist in the palette.
        const uint8_t* src = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) row[x] = src[x] & 15;
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePalettePng(const std::string& path, const uint8_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0 || width > 65535 || height > 65535 || path.empty()) return false;
    std::vector<uint8_t> row(static_cast<size_t>(width));

    // A device, pipe or link is written in place and never removed. A plain
    // file is written beside its place and renamed over it when complete, so
    // a failed write leaves neither a broken picture nor a lost old one.
    struct stat st;
    const bool inPlace = lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    if (inPlace) {
        FILE* fp = std::fopen(path.c_str(), "wb");
        if (!fp) return false;
        bool ok = WriteRows(fp, pixels, width, height, row);
        return (std::fclose(fp) == 0) && ok;
    }
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);  // mkstemp makes the file private; a picture is not
    FILE* fp = fdopen(fd, "wb");
    if (!fp) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    bool ok = WriteRows(fp, pixels, width, height, row);
    ok = (std::fclose(fp) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

NewPicture WriteNewPalettePng(const std::string& path, const uint8_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0 || width > 65535 || height > 65535 || path.empty())
        return NewPicture::Failed;
    std::vector<uint8_t> row(static_cast<size_t>(width));
    // O_EXCL refuses any name in use, a link included, and follows none.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? NewPicture::Taken : NewPicture::Failed;
    FILE* fp = fdopen(fd, "wb");
    if (!fp) {
        close(fd);
        unlink(path.c_str());
        return NewPicture::Failed;
    }
    bool ok = WriteRows(fp, pixels, width, height, row);
    ok = (std::fclose(fp) == 0) && ok;
    if (!ok) unlink(path.c_str());
    return ok ? NewPicture::Written : NewPicture::Failed;
}
