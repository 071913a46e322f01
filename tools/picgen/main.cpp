// picgen DATA_DIR GAME_DIR [--preview OUTDIR]
// Writes the six picture files of the game from the art in DATA_DIR/art and
// the figures of DATA_DIR/squares.dat; with --preview also PNGs to look at.
#include <cstdio>
#include <filesystem>
#include <string>

#include "picgen.h"
#include "screen/pictures.h"
#include "state/board_file.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "state/translation.h"

namespace {

// The board picture and squares.dat must agree on where tokens stand.
void CheckTokenSpots() {
    for (int s = 1; s <= 44; ++s) {
        layout::Point p = layout::TokenSpot(s);
        if (squares[s].tokenX != p.x || squares[s].tokenY != p.y)
            throw PicgenError{"squares.dat: square " + std::to_string(s) + " has its token at " +
                              std::to_string(squares[s].tokenX) + ", " + std::to_string(squares[s].tokenY) +
                              "; the board puts it at " + std::to_string(p.x) + ", " + std::to_string(p.y)};
    }
}

Canvas Opaque(const Canvas& c) {
    Canvas out = c;
    for (auto& p : out.px)
        if (p == kClear) p = 0;
    return out;
}

// White where the screen shows through, black where the picture goes.
Canvas MaskOf(const Canvas& c) {
    Canvas out(c.w, c.h, 0);
    for (size_t i = 0; i < c.px.size(); ++i) out.px[i] = c.px[i] == kClear ? 15 : 0;
    return out;
}

// What the game does with a mask and a picture: AND, then OR.
void PutMasked(Canvas& screen, const Canvas& pic, int x, int y) {
    for (int py = 0; py < pic.h; ++py)
        for (int px = 0; px < pic.w; ++px) {
            if (!screen.Inside(x + px, y + py)) continue;
            uint8_t& d = screen.px[size_t(y + py) * screen.w + x + px];
            uint8_t p = pic.Get(px, py);
            d = uint8_t((d & (p == kClear ? 15 : 0)) | (p == kClear ? 0 : p));
        }
}

Canvas Enlarged(const Canvas& c, int sx, int sy) {
    Canvas out(c.w * sx, c.h * sy, 0);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.px[size_t(y) * out.w + x] = c.Get(x / sx, y / sy);
    return out;
}

void Preview(const std::string& dir, const Canvas& board, const std::vector<Canvas>& sprites,
             const std::vector<Canvas>& markers, const std::vector<Canvas>& cards) {
    std::filesystem::create_directories(dir);
    Canvas screen = board;
    // Some offices, every count, on squares of all four sides.
    const int withOffices[][2] = {{2, 1}, {4, 5}, {8, 2}, {11, 3}, {13, 4}, {16, 5}, {21, 1}, {24, 2},
                                  {27, 3}, {33, 5}, {35, 4}, {38, 1}, {44, 5}, {42, 2}};
    for (const auto& [s, k] : withOffices) {
        int side = SideOf(s);
        int x = squares[s].tokenX + layout::kMarkerDX[side], y = squares[s].tokenY + layout::kMarkerDY[side];
        screen.Blit(markers[0], x, y);
        PutMasked(screen, markers[k], x, y);
    }
    for (int k = 0; k < 8; ++k) PutMasked(screen, sprites[11 + k], layout::kPanelTokenX, layout::PanelTokenY(k));
    const int standOn[8] = {1, 8, 13, 21, 24, 33, 35, 44};
    for (int k = 0; k < 8; ++k) PutMasked(screen, sprites[11 + k], squares[standOn[k]].tokenX, squares[standOn[k]].tokenY);
    PutMasked(screen, sprites[9], layout::kDiceX[0], layout::kDiceStartY);
    PutMasked(screen, sprites[10], layout::kDiceX[0], layout::kDiceStartY);
    PutMasked(screen, sprites[2], layout::kDiceX[0], 164);
    PutMasked(screen, sprites[4], layout::kDiceX[1], 188);
    // Two player labels as the game draws them.
    for (int k : {0, 3}) {
        int y = layout::PanelLabelY(k);
        screen.Fill({554, y, 634, y + 8}, k == 0 ? 4 : 3);
        BigText(screen, 554, y, k == 0 ? "  MARVIN  " : "   ANNA   ", 15);
    }
    WritePng(dir + "/board.png", screen);
    WritePng(dir + "/board_plain.png", board);
    WritePng(dir + "/board_x2.png", Enlarged(screen, 2, 2));
    // As a 4:3 monitor shows it: the pixels are taller than wide.
    WritePng(dir + "/board_view.png", Enlarged(screen, 3, 4));

    // Seven to a row, on the board's cell colour, enlarged with the screen's
    // tall pixels roughly kept.
    Canvas sheet(7 * 50 + 4, 3 * 26 + 4, kCellColour);
    for (size_t i = 0; i < sprites.size(); ++i)
        PutMasked(sheet, sprites[i], 4 + int(i % 7) * 50, 4 + int(i / 7) * 26);
    WritePng(dir + "/icons.png", Enlarged(sheet, 4, 5));

    Canvas cardSheet(11 * 212, 4 * 269, 8);
    for (size_t i = 0; i < cards.size(); ++i) {
        cardSheet.Blit(cards[i], int(i % 11) * 212 + 2, int(i / 11) * 269 + 2);
        char name[32];
        std::snprintf(name, sizeof name, "/card_%02zu.png", i + 1);
        WritePng(dir + name, Enlarged(cards[i], 3, 4));
    }
    WritePng(dir + "/cards.png", cardSheet);
}

int Run(int argc, char** argv) {
    std::string dataDir, gameDir, previewDir, language;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--preview" && i + 1 < argc)
            previewDir = argv[++i];
        else if (a == "--lang" && i + 1 < argc)
            language = argv[++i];
        else if (dataDir.empty())
            dataDir = a;
        else if (gameDir.empty())
            gameDir = a;
        else
            gameDir = "";
    }
    if (dataDir.empty() || gameDir.empty()) {
        std::fprintf(stderr, "usage: picgen DATA_DIR GAME_DIR [--preview OUTDIR] [--lang CODE]\n");
        return 2;
    }
    ReadBoardFileFrom(dataDir + "/squares.dat");
    CheckTokenSpots();
    ArtBook art;
    art.LoadDirectory(dataDir + "/art");
    // In a language, the pictures with words (the board, the square pictures)
    // in its words, from DATA_DIR/lang/CODE.txt and its labels.
    if (!language.empty()) {
        std::string why;
        if (!SetLanguage(language, &why, dataDir)) throw PicgenError{why};
    }
    Labels labels =
        LoadLabels(dataDir + (language.empty() ? "/art/labels.list" : "/lang/" + language + "/labels.list"));

    Canvas board = MakeBoard(art, labels);
    std::vector<Canvas> sprites = MakeSprites(art);
    CoverTumbleFrame(sprites, board);
    std::vector<Canvas> markers = MakeMarkers(art);
    std::vector<Canvas> cards = MakeCards(art);

    WriteRecordFile(gameDir + "/Valmor1.pix", kBoardRecordSize, {EncodeBlock(board.Crop({0, 0, 639, 174}))});
    WriteRecordFile(gameDir + "/Valmor2.pix", kBoardRecordSize, {EncodeBlock(board.Crop({0, 175, 639, 349}))});
    std::vector<std::vector<uint8_t>> cardBlocks;
    for (const Canvas& c : cards) cardBlocks.push_back(EncodeBlock(c));
    WriteRecordFile(gameDir + "/cards.pix", kCardRecordSize, cardBlocks);
    if (!language.empty()) return 0;

    std::vector<std::vector<uint8_t>> icons, masks;
    for (const Canvas& s : sprites) {
        icons.push_back(EncodeBlock(Opaque(s)));
        masks.push_back(EncodeBlock(MaskOf(s)));
    }
    WriteRecordFile(gameDir + "/icons.pix", kIconRecordSize, icons);
    WriteRecordFile(gameDir + "/iconmask.pix", kIconRecordSize, masks);

    // Records 1-5 the markers, 6 the empty one, 7-11 their masks, 12 the
    // empty marker's mask (all white: it leaves the wiped strip as it is).
    std::vector<std::vector<uint8_t>> offices;
    for (int k = 1; k <= 5; ++k) offices.push_back(EncodeBlock(Opaque(markers[k])));
    offices.push_back(EncodeBlock(markers[0]));
    for (int k = 1; k <= 5; ++k) offices.push_back(EncodeBlock(MaskOf(markers[k])));
    offices.push_back(EncodeBlock(Canvas(markers[0].w, markers[0].h, 15)));
    WriteRecordFile(gameDir + "/offices.pix", kOfficeRecordSize, offices);

    if (!previewDir.empty()) Preview(previewDir, board, sprites, markers, cards);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const PicgenError& e) {
        std::fprintf(stderr, "picgen: %s\n", e.what.c_str());
    } catch (const RunTimeError& e) {
        std::fprintf(stderr, "picgen: %s\n", RunTimeErrorReport(e).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picgen: %s\n", e.what());
    }
    return 1;
}
