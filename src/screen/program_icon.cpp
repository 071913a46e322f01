#include "screen/program_icon.h"

#include <algorithm>
#include <cstddef>
#include <fstream>

namespace {

constexpr std::size_t kIconRecord = 535;
constexpr int kSixRecord = 5, kFiveRecord = 4;  // dice faces 1..6 are records 0..5
constexpr int kTokenRecord = 15;                // the hotel: the game is about property
constexpr int kSize = kIconSize;

// Colours of the board: its green centre and black lines.
constexpr uint8_t kCentre = 10, kLine = 0;

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    uint8_t& at(int x, int y) { return px[std::size_t(y) * w + x]; }
    uint8_t at(int x, int y) const { return px[std::size_t(y) * w + x]; }
};

using Failure = IconError;

// Only the records used are read, so a device or a huge file cannot stall it.
std::vector<uint8_t> ReadFile(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    std::vector<uint8_t> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(limit));
    if (in.bad()) throw Failure{"cannot read " + path};
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

// One record of a picture file: width-1 and height-1 as little-endian words,
// then per row the four planes 3, 2, 1, 0, a bit per pixel, bit 7 leftmost.
Picture Decode(const std::vector<uint8_t>& file, int record, const std::string& path) {
    const std::size_t base = std::size_t(record) * kIconRecord;
    if (file.size() < base + kIconRecord)
        throw Failure{path + ": no picture " + std::to_string(record) + " (file too short)"};
    const uint8_t* b = file.data() + base;
    Picture p;
    p.w = (b[0] | b[1] << 8) + 1;
    p.h = (b[2] | b[3] << 8) + 1;
    const std::size_t rowBytes = (std::size_t(p.w) + 7) / 8;
    // Both sizes are below 65537, so this cannot overflow.
    if (4 + std::size_t(p.h) * 4 * rowBytes > kIconRecord)
        throw Failure{path + ": picture " + std::to_string(record) + " claims " + std::to_string(p.w) + " x " +
                      std::to_string(p.h) + " pixels, more than its record holds"};
    p.px.assign(std::size_t(p.w) * p.h, 0);
    std::size_t pos = 4;
    for (int y = 0; y < p.h; ++y)
        for (int plane = 3; plane >= 0; --plane, pos += rowBytes)
            for (int x = 0; x < p.w; ++x)
                if (b[pos + x / 8] & (0x80 >> (x % 8))) p.at(x, y) |= uint8_t(1 << plane);
    return p;
}

struct Sprite {
    Picture pic, mask;
};

Sprite LoadSprite(const std::vector<uint8_t>& icons, const std::vector<uint8_t>& masks, int record,
                  const std::string& iconsPath, const std::string& masksPath) {
    Sprite s{Decode(icons, record, iconsPath), Decode(masks, record, masksPath)};
    if (s.pic.w != s.mask.w || s.pic.h != s.mask.h)
        throw Failure{masksPath + ": mask " + std::to_string(record) + " is not the size of its picture"};
    return s;
}

// The part of a sprite the mask lets through; the records keep the tokens at
// the right of a wider cell.
Sprite Trimmed(const Sprite& s, int record, const std::string& masksPath) {
    int x1 = s.pic.w, y1 = s.pic.h, x2 = -1, y2 = -1;
    for (int y = 0; y < s.pic.h; ++y)
        for (int x = 0; x < s.pic.w; ++x)
            if (s.mask.at(x, y) != 15) {
                x1 = std::min(x1, x), x2 = std::max(x2, x);
                y1 = std::min(y1, y), y2 = std::max(y2, y);
            }
    if (x2 < 0) throw Failure{masksPath + ": mask " + std::to_string(record) + " hides the whole picture"};
    Sprite t;
    for (Picture* p : {&t.pic, &t.mask}) {
        p->w = x2 - x1 + 1;
        p->h = y2 - y1 + 1;
        p->px.resize(std::size_t(p->w) * p->h);
    }
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            t.pic.at(x - x1, y - y1) = s.pic.at(x, y);
            t.mask.at(x - x1, y - y1) = s.mask.at(x, y);
        }
    return t;
}

// As the game puts a sprite on the board: the mask ANDed, the picture ORed.
void PutMasked(Picture& dst, const Sprite& s, int x0, int y0) {
    for (int y = 0; y < s.pic.h; ++y)
        for (int x = 0; x < s.pic.w; ++x) {
            const int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
            dst.at(dx, dy) = uint8_t(((dst.at(dx, dy) & s.mask.at(x, y)) | s.pic.at(x, y)) & 15);
        }
}

// The dice lie as they come to rest in the game: the second a little higher
// and over the first.
constexpr int kDiceOverlap = 4, kDiceRise = 4, kGap = 2;

Picture Compose(const Sprite& first, const Sprite& second, const Sprite& token) {
    Picture tile;
    tile.w = tile.h = kSize;
    tile.px.assign(std::size_t(kSize) * kSize, kLine);
    for (int y = 1; y < kSize - 1; ++y)
        for (int x = 1; x < kSize - 1; ++x) tile.at(x, y) = kCentre;
    const int diceW = first.pic.w + second.pic.w - kDiceOverlap;
    const int diceH = std::max(first.pic.h + kDiceRise, second.pic.h);
    const int top = (kSize - (token.pic.h + kGap + diceH)) / 2;
    const int diceTop = top + token.pic.h + kGap, left = (kSize - diceW) / 2;
    PutMasked(tile, token, (kSize - token.pic.w) / 2, top);
    PutMasked(tile, first, left, diceTop + diceH - first.pic.h);
    PutMasked(tile, second, left + first.pic.w - kDiceOverlap, diceTop + diceH - kDiceRise - second.pic.h);
    return tile;
}

Picture Enlarged(const Picture& p, int f) {
    Picture out;
    out.w = p.w * f;
    out.h = p.h * f;
    out.px.resize(std::size_t(out.w) * out.h);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.at(x, y) = p.at(x / f, y / f);
    return out;
}

}  // namespace

IconPicture MakeIcon(const std::string& gameDir, int scale) {
    if (scale < 1 || scale > 16) throw IconError{"scale " + std::to_string(scale) + " is not 1..16"};
    const std::string iconsPath = gameDir + "/icons.pix", masksPath = gameDir + "/iconmask.pix";
    const std::size_t used = std::size_t(std::max({kSixRecord, kFiveRecord, kTokenRecord}) + 1) * kIconRecord;
    const std::vector<uint8_t> icons = ReadFile(iconsPath, used), masks = ReadFile(masksPath, used);
    auto load = [&](int record) {
        return Trimmed(LoadSprite(icons, masks, record, iconsPath, masksPath), record, masksPath);
    };
    const Sprite six = load(kSixRecord), five = load(kFiveRecord), token = load(kTokenRecord);
    // The sprites are the game's, so their sizes are checked, not assumed.
    const int diceW = six.pic.w + five.pic.w - kDiceOverlap;
    const int diceH = std::max(six.pic.h + kDiceRise, five.pic.h);
    if (std::max(diceW, token.pic.w) > kSize - 2 || token.pic.h + kGap + diceH > kSize - 2)
        throw Failure{iconsPath + ": the dice and the token do not fit a " + std::to_string(kSize) + " pixel icon"};
    const Picture icon = Enlarged(Compose(six, five, token), scale);
    return IconPicture{icon.w, icon.h, icon.px};
}
