// The board picture: the ring of squares, the centre, the dice column and the
// token panel, as one 640 x 350 screen.
#include <algorithm>
#include <iterator>

#include "picgen.h"
#include "state/game_state.h"
#include "state/translation.h"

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

std::string SquareIcon(int square) {
    switch (square) {
        case 1: return "icon start";
        case 3: return "icon laugh";
        case 9: return "icon fees";
        case 12: return "icon court";
        case 23: return "icon bank";
        case 34: return "icon gavel";
        case 5: case 20: case 37: return "icon surprise";
        case 14: case 32: case 41: return "icon chest";
        default: return "";
    }
}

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
// Card squares and fee squares are set in colour, so a player finds them at a glance.
uint8_t NameColour(int square) {
    switch (square) {
        case 5: case 20: case 37: return 5;
        case 14: case 32: case 41: return 6;
        case 3: case 9: return 4;
        default: return 0;
    }
}

void DrawName(Canvas& c, const ArtBook& art, int square, const std::vector<std::string>& lines, const Rect& area,
              bool top) {
    int height = int(lines.size()) * kSmallLineHeight - 1;
    int y = top ? area.y1 : area.y1 + (area.h() - height) / 2;
    for (const std::string& line : lines) {
        int w = SmallTextWidth(art, line);
        if (w > area.w())
            throw PicgenError{"square " + std::to_string(square) + ": \"" + line + "\" is " + std::to_string(w) +
                              " pixels wide, the cell has room for " + std::to_string(area.w())};
        SmallText(c, art, area.x1 + (area.w() - w) / 2, y, line, NameColour(square));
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
            const Canvas& pic = art.Get(SquareIcon(s));
            Rect t = layout::TokenOnSquare(s);
            c.Blit(pic, t.x1 + (t.w() - pic.w) / 2, t.y1 + (t.h() - pic.h) / 2);
            continue;
        }
        if (uint8_t band = BandColour(s)) c.Fill(layout::Band(s), band);
        Rect area = layout::NameArea(s, HasMarker(s));
        DrawName(c, art, s, lines, area, false);
    }
}

// Text with a black outline and a shadow, for the title.
void Outlined(Canvas& c, int x1, int x2, int y, const std::string& text, uint8_t fill, uint8_t shadow, int sx,
              int sy) {
    BigTextCentred(c, x1 + 3, x2 + 3, y + 3, text, shadow, sx, sy);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) BigTextCentred(c, x1 + dx, x2 + dx, y + dy, text, 0, sx, sy);
    BigTextCentred(c, x1, x2, y, text, fill, sx, sy);
}

// A deck of cards lying in the centre: two cards under the top one.
void Deck(Canvas& c, const ArtBook& art, int x, int y, uint8_t colour, const std::string& icon,
          const std::string& name) {
    const int w = 72, h = 54;
    for (int k = 2; k >= 0; --k) {
        Rect card = {x + 2 * k, y + 2 * k, x + 2 * k + w - 1, y + 2 * k + h - 1};
        c.Fill(card, k ? 15 : colour);
        c.Frame(card, 0);
    }
    c.Frame({x + 3, y + 3, x + w - 4, y + h - 4}, 15);
    const Canvas& pic = art.Get(icon);
    for (int py = 0; py < pic.h * 2; ++py)
        for (int px = 0; px < pic.w * 2; ++px)
            c.Set(x + (w - 2 * pic.w) / 2 + px, y + (h - 2 * pic.h) / 2 + py, pic.Get(px / 2, py / 2));
    BigTextCentred(c, x - 30, x + w + 33, y + h + 10, name, 0);
}

// The city along the bottom of the centre: towers with lit windows over the
// harbour. Widths and heights are fixed, so every run draws the same city.
void Skyline(Canvas& c) {
    const Rect& m = layout::kCentre;
    const int water = m.y2 - 13;
    struct Tower {
        int w, h;
        uint8_t colour;
    };
    const Tower towers[] = {{14, 22, 8}, {10, 34, 1}, {18, 26, 3}, {8, 44, 8},  {16, 30, 1}, {12, 20, 3},
                            {20, 38, 8}, {10, 52, 1}, {14, 28, 3}, {18, 24, 8}, {8, 36, 1},  {16, 46, 3},
                            {12, 26, 8}, {22, 32, 1}, {10, 40, 3}, {14, 24, 8}, {18, 56, 1}, {12, 30, 3},
                            {16, 22, 8}, {10, 36, 1}, {20, 28, 3}, {12, 42, 8}, {14, 26, 1}, {18, 34, 3},
                            {10, 24, 8}, {16, 38, 1}, {12, 28, 3}, {20, 22, 8}, {14, 32, 1}};
    int x = m.x1;
    for (int i = 0; x <= m.x2; ++i) {
        const Tower& t = towers[i % std::size(towers)];
        Rect r = {x, water - t.h, std::min(x + t.w - 1, m.x2), water - 1};
        c.Fill(r, t.colour);
        for (int wy = r.y1 + 3; wy + 1 < r.y2 - 1; wy += 4)
            for (int wx = r.x1 + 2; wx + 1 < r.x2; wx += 4)
                if ((wx * 7 + wy * 3 + i) % 5 != 0) c.Fill({wx, wy, wx + 1, wy + 1}, 14);
        x += t.w + (i % 3 == 0 ? 1 : 0);
    }
    c.Fill({m.x1, water, m.x2, m.y2}, 1);
    for (int y = water + 2; y < m.y2; y += 4)
        for (int wx = m.x1 + (y % 8 ? 0 : 6); wx + 4 <= m.x2; wx += 12) c.HLine(wx, wx + 4, y, 9);
}

void DrawCentre(Canvas& c, const ArtBook& art) {
    const Rect& m = layout::kCentre;
    c.Frame({m.x1 + 3, m.y1 + 3, m.x2 - 3, m.y2 - 3}, 2);
    Outlined(c, m.x1, m.x2, 42, "VALMORADA", 14, 2, 3, 4);
    BigTextCentred(c, m.x1, m.x2, 84, Tr("A GAME OF PROPERTY AND DEALS"), 0);
    const int mid = (m.x1 + m.x2) / 2;
    Deck(c, art, mid - 96, 112, 13, "icon surprise", Tr("SURPRISE"));
    Deck(c, art, mid + 20, 112, 14, "icon chest", Tr("TREASURE HUNT"));
    Skyline(c);
}

// The dice fall down a felt chute framed in wood and come to rest in the tray.
void DrawDiceColumn(Canvas& c) {
    const Rect column = {478, 0, 553, layout::kGridY[12]};
    c.Fill(column, 6);
    c.Fill({480, 1, 551, column.y2 - 2}, 2);
    c.VLine(479, 1, column.y2 - 1, 0);
    c.VLine(552, 1, column.y2 - 1, 0);
    const Rect& t = layout::kDiceTray;
    c.Frame({t.x1 + 3, t.y1, t.x2 - 3, t.y2}, 10);
    BigTextCentred(c, 480, 551, t.y2 + 12, Tr("DICE"), 10);
}

void DrawPanel(Canvas& c, const ArtBook& art) {
    for (int k = 0; k < 8; ++k) {
        int y = layout::PanelTokenY(k);
        c.Frame({layout::kPanelX, y - 1, 639, y + 40}, 8);
        BigText(c, layout::kPanelX + 6, y + 6, std::to_string(k + 1), 14, 1, 2);
        std::string caption = tokenCaptions[k + 1];
        while (!caption.empty() && caption.back() == ' ') caption.pop_back();
        caption = Tr(caption);
        int w = SmallTextWidth(art, caption);
        if (w > 81) throw PicgenError{"the caption \"" + caption + "\" is wider than the panel"};
        SmallText(c, art, layout::kPanelX + (81 - w) / 2, layout::PanelLabelY(k) + 2, caption, 7);
    }
}

}  // namespace

Canvas MakeBoard(const ArtBook& art, const Labels& labels) {
    Canvas c(640, 350, 0);
    DrawGrid(c);
    DrawSquares(c, art, labels);
    DrawCentre(c, art);
    DrawDiceColumn(c);
    DrawPanel(c, art);
    c.Fill({0, layout::kPromptTop, 639, 349}, 3);
    return c;
}
