// The board picture: the ring of squares, the centre, the dice column and the
// token panel, as one 640 x 350 screen.
#include "picgen.h"
#include "state/game_state.h"

using layout::Rect;

uint8_t BandColour(int square) {
    int g = squares[square].group;
    if (g < 8) return groupColors[g];
    // The sets outside the colour groups get bands in colours no group uses,
    // so a player sees which squares belong together.
    if (InQuartetA(square)) return 8;
    if (InQuartetB(square)) return 1;
    if (square == dicePair[0] || square == dicePair[1]) return 3;
    return 0;
}

bool HasMarker(int square) { return SideOf(square) >= 0; }

namespace {

void DrawGrid(Canvas& c) {
    using layout::kGridX;
    using layout::kGridY;
    const Rect ring = {kGridX[0], kGridY[0], kGridX[12], kGridY[12]};
    c.Fill(ring, kCellColour);
    c.Fill(layout::kCentre, kCentreColour);
    c.Frame(ring, kLineColour);
    c.Frame({kGridX[1], kGridY[1], kGridX[11], kGridY[11]}, kLineColour);
    for (int i = 1; i <= 11; ++i) {
        c.VLine(kGridX[i], kGridY[0], kGridY[1], kLineColour);
        c.VLine(kGridX[i], kGridY[11], kGridY[12], kLineColour);
        c.HLine(kGridX[0], kGridX[1], kGridY[i], kLineColour);
        c.HLine(kGridX[11], kGridX[12], kGridY[i], kLineColour);
    }
}

// The name lines, centred in the room the square leaves for them.
void DrawName(Canvas& c, const ArtBook& art, int square, const std::vector<std::string>& lines, const Rect& area,
              bool top) {
    int height = int(lines.size()) * kSmallLineHeight - 1;
    int y = top ? area.y1 : area.y1 + (area.h() - height) / 2;
    for (const std::string& line : lines) {
        int w = SmallTextWidth(art, line);
        if (w > area.w())
            throw PicgenError{"square " + std::to_string(square) + ": \"" + line + "\" is " + std::to_string(w) +
                              " pixels wide, the cell has room for " + std::to_string(area.w())};
        SmallText(c, art, area.x1 + (area.w() - w) / 2, y, line, 0);
        y += kSmallLineHeight;
    }
    if (y - 1 - kSmallLineHeight + 5 > area.y2) throw PicgenError{"square " + std::to_string(square) + ": too many lines"};
}

void DrawSquares(Canvas& c, const ArtBook& art, const Labels& labels) {
    for (int s = 1; s <= 44; ++s) {
        const Rect cell = layout::Cell(s);
        const auto& lines = labels.at(s);
        if (layout::Side(s) < 0) {
            // Corners: the name on the left, the token stands on the right.
            Rect area = {cell.x1 + 1, cell.y1, cell.x1 + 23, cell.y2};
            DrawName(c, art, s, lines, area, false);
            std::string icon = "corner " + std::to_string(s);
            if (art.Has(icon)) {
                const Canvas& pic = art.Get(icon);
                Rect t = layout::TokenOnSquare(s);
                c.Blit(pic, t.x1 + (t.w() - pic.w) / 2, t.y1 + (t.h() - pic.h) / 2);
            }
            continue;
        }
        if (uint8_t band = BandColour(s)) c.Fill(layout::Band(s), band);
        Rect area = layout::NameArea(s, HasMarker(s));
        DrawName(c, art, s, lines, area, false);
    }
}

void DrawCentre(Canvas& c) {
    const Rect& m = layout::kCentre;
    BigTextCentred(c, m.x1, m.x2, 130, "VALMORADA", 0, 3, 4);
    BigTextCentred(c, m.x1, m.x2, 128, "VALMORADA", 2, 3, 4);
    BigTextCentred(c, m.x1, m.x2, 172, "THE CITY OF DEALS", 0);
}

void DrawDiceColumn(Canvas& c) {
    const Rect& t = layout::kDiceTray;
    c.Fill(t, 2);
    c.Frame(t, 6);
    c.Frame({t.x1 + 1, t.y1 + 1, t.x2 - 1, t.y2 - 1}, 6);
}

void DrawPanel(Canvas& c, const ArtBook& art) {
    for (int k = 0; k < 8; ++k) {
        int y = layout::PanelTokenY(k);
        c.Frame({layout::kPanelX, y - 1, 639, y + 40}, 8);
        BigText(c, layout::kPanelX + 6, y + 6, std::to_string(k + 1), 14, 1, 2);
        std::string caption = tokenCaptions[k + 1];
        while (!caption.empty() && caption.back() == ' ') caption.pop_back();
        int w = SmallTextWidth(art, caption);
        SmallText(c, art, layout::kPanelX + (81 - w) / 2, layout::PanelLabelY(k) + 2, caption, 7);
    }
}

}  // namespace

Canvas MakeBoard(const ArtBook& art, const Labels& labels) {
    Canvas c(640, 350, 0);
    DrawGrid(c);
    DrawSquares(c, art, labels);
    DrawCentre(c);
    DrawDiceColumn(c);
    DrawPanel(c, art);
    c.Fill({0, layout::kPromptTop, 639, 349}, 3);
    return c;
}
