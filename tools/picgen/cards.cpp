// The square pictures of cards.pix: a title deed for every business with its
// own figures from squares.dat, and a picture for every other square.
#include <cstdio>

#include "picgen.h"
#include "state/game_state.h"
#include "state/translation.h"

using layout::Rect;

namespace {

// The size of layout::kCardArea: 272 - 65 + 1 = 208 by 314 - 50 + 1 = 265. Change both together.
constexpr int kW = 208, kH = 265;
constexpr int kLeft = 14, kRight = 193;  // text columns inside the frame
// Rows from one text line to the next: 8 for the glyphs and 3 empty.
constexpr int kPitch = 11;

// Trailing blanks would count in the text's width and pull a centred name to the left.
std::string Name(int square) {
    std::string n = squareNames[square];
    while (!n.empty() && n.back() == ' ') n.pop_back();
    return n;
}

std::string Dollars(int amount) { return "$" + std::to_string(amount); }

// The head colours on which Head writes in 15; on the others it writes in 0.
bool DarkColour(uint8_t c) { return c == 0 || c == 1 || c == 2 || c == 4 || c == 5 || c == 6 || c == 8; }

// A line with its label on the left and its figure flush right.
void Row(Canvas& c, int y, const std::string& label, const std::string& figure, uint8_t colour = 0) {
    // Both end columns count, so label and figure share 193 + 1 - 14 = 180 columns. They may touch
    // but not overlap.
    if (BigTextWidth(label) + BigTextWidth(figure) > kRight + 1 - kLeft)
        throw PicgenError{"a card's line \"" + label + " " + figure + "\" is wider than the card"};
    BigText(c, kLeft, y, label, colour);
    // A figure 40 wide starts at 194 - 40 = 154 and ends in column 193.
    BigText(c, kRight + 1 - BigTextWidth(figure), y, figure, colour);
}

void Centred(Canvas& c, int y, const std::string& text, uint8_t colour = 0) {
    // Allows 208 - 16 = 192 columns, more than a Row has, which is the width of the box that Head
    // draws (8..199).
    if (BigTextWidth(text) > kW - 16) throw PicgenError{"a card's line \"" + text + "\" is wider than the card"};
    BigTextCentred(c, 0, kW - 1, y, text, colour);
}

void Rule(Canvas& c, int y) { c.HLine(kLeft, kRight, y, 8); }

Canvas Blank(uint8_t paper) {
    Canvas c(kW, kH, paper);
    c.Frame({0, 0, kW - 1, kH - 1}, 0);
    c.Frame({3, 3, kW - 4, kH - 4}, 0);
    return c;
}

// The coloured head of a card: a caption over the square's name.
void Head(Canvas& c, uint8_t colour, const std::string& caption, const std::string& name) {
    Rect head = {8, 8, kW - 9, 53};
    c.Fill(head, colour);
    c.Frame(head, 0);
    uint8_t ink = DarkColour(colour) ? 15 : 0;
    Centred(c, 16, caption, ink);
    Centred(c, 34, name, ink);
}

// y is the row of the first figure. The rule goes 4 rows above it, so callers add 8 rows to the
// pitch of the line before.
void Figures(Canvas& c, int y, const Square& sq) {
    Rule(c, y - 4);
    Row(c, y, Tr("Price"), Dollars(sq.price));
    Row(c, y + kPitch, Tr("Liquidation value"), Dollars(sq.liquidationValue));
    Row(c, y + 2 * kPitch, Tr("Recovery cost"), Dollars(sq.recoveryCost));
}

Canvas GroupDeed(int s) {
    const Square& sq = squares[s];
    Canvas c = Blank(15);
    Head(c, groupColors[sq.group], Tr("TITLE DEED"), Name(s));
    int y = 64;
    Row(c, y, Tr("RENT"), Dollars(sq.rent[0]));
    // rent[0] is the rent without offices, so k is both the office count and the index.
    for (int k = 1; k <= 5; ++k)
        Row(c, y + k * kPitch, k == 1 ? Tr("With 1 office") : Tr("With %1 offices", k), std::to_string(sq.rent[k]));
    // Six rent lines have gone by: 64 + 66 + 8 = 138.
    y += 6 * kPitch + 8;
    Rule(c, y - 4);
    Row(c, y, Tr("Office cost"), Tr("%1 each", Dollars(sq.officeCost)));
    Figures(c, y + kPitch + 8, sq);
    // Skips the office cost and the three lines of Figures, with two gaps of 8: 138 + 44 + 16 =
    // 198. The last text line then starts at 231, inside the frame.
    y += 4 * kPitch + 16;
    Centred(c, y, Tr("Offices can be built"));
    Centred(c, y + kPitch, Tr("when one player owns"));
    Centred(c, y + 2 * kPitch, Tr("every business of"));
    Centred(c, y + 3 * kPitch, Tr("its colour."));
    return c;
}

Canvas QuartetDeed(int s, const std::array<uint8_t, 4>& set) {
    const Square& sq = squares[s];
    Canvas c = Blank(15);
    Head(c, BandColour(s), Tr("TITLE DEED"), Name(s));
    int y = 64;
    Centred(c, y, Tr("RENT when the owner"));
    Centred(c, y + kPitch, Tr("holds of these four:"));
    y += 2 * kPitch + 4;
    // Here the index is one less than the count: rent[0] is for one business held, rent[3] for all
    // four.
    for (int k = 1; k <= 4; ++k)
        Row(c, y + (k - 1) * kPitch, k == 1 ? Tr("1 business") : Tr("%1 businesses", k), Dollars(sq.rent[k - 1]));
    y += 4 * kPitch + 8;
    Rule(c, y - 4);
    // The card's own square stands out in 0 among its three partners in 8.
    for (int k = 0; k < 4; ++k) Centred(c, y + k * kPitch, Name(set[k]), set[k] == s ? 0 : 8);
    Figures(c, y + 4 * kPitch + 8, sq);
    return c;
}

Canvas DicePairDeed(int s) {
    const Square& sq = squares[s];
    Canvas c = Blank(15);
    Head(c, BandColour(s), Tr("TITLE DEED"), Name(s));
    int y = 64;
    Centred(c, y, Tr("RENT is the dice roll"));
    // The two multipliers, $50 here and $100 below, are fixed text and do not come from
    // squares.dat, so a change of that rent has to be made here as well.
    Row(c, y + kPitch + 6, Tr("times"), "$50");
    Centred(c, y + 2 * kPitch + 12, Tr("or, when the owner"));
    Centred(c, y + 3 * kPitch + 12, Tr("holds both of"));
    Centred(c, y + 4 * kPitch + 16, Name(dicePair[0]), dicePair[0] == s ? 0 : 8);
    Centred(c, y + 5 * kPitch + 16, Name(dicePair[1]), dicePair[1] == s ? 0 : 8);
    Row(c, y + 6 * kPitch + 22, Tr("times"), "$100");
    Figures(c, y + 8 * kPitch + 16, sq);
    return c;
}

// The words are kept as untranslated keys, and PlainCard passes them through Tr when it draws
// them.
struct Plain {
    uint8_t head;
    const char* caption;
    std::vector<const char*> text;
};

Canvas PlainCard(const ArtBook& art, int s, const Plain& p) {
    Canvas c = Blank(15);
    Head(c, p.head, Tr(p.caption), Name(s));
    int y = 64;
    // Without an icon the text starts right under the head, at row 64.
    if (std::string key = SquareIcon(s); !key.empty()) {
        // The square's little picture from the board, four times the size.
        const Canvas& pic = art.Get(key);
        // Starts out as kClear because Set skips transparent pixels; they stay clear here and Blit
        // then lets the paper show through. A picture 20 wide becomes 80 and starts at (208 - 80)
        // / 2 = 64.
        Canvas big(pic.w * 4, pic.h * 4, kClear);
        for (int py = 0; py < big.h; ++py)
            for (int px = 0; px < big.w; ++px) big.Set(px, py, pic.Get(px / 4, py / 4));
        c.Blit(big, (kW - big.w) / 2, y + 4);
        y += big.h + 16;
    }
    for (const char* line : p.text) {
        // A line with no characters is not looked up in Tr but still takes its 11 rows, which
        // makes a gap between paragraphs.
        Centred(c, y, *line ? Tr(line) : "");
        y += kPitch;
    }
    return c;
}

// The amounts in these texts are part of the translation keys, so changing one here also changes
// the key that a language file must supply.
Plain PlainFor(int s) {
    if (s == 5 || s == 20 || s == 37)
        return {13, TrKey("SURPRISE"), {TrKey("Draw a card and do"), TrKey("what it says.")}};
    if (s == 14 || s == 32 || s == 41)
        return {14, TrKey("TREASURE HUNT"), {TrKey("Draw a card and do"), TrKey("what it says.")}};
    switch (s) {
        case 1:
            return {10, TrKey("CORNER"), {TrKey("Collect a $4000"), TrKey("pay check every time"), TrKey("you pass START.")}};
        case 3: return {11, TrKey("FEE"), {TrKey("An evening at the"), TrKey("comedy club."), "", TrKey("Pay $250.")}};
        case 9:
            return {11, TrKey("FEE"), {TrKey("The city registers"), TrKey("your companies."), "", TrKey("Pay $3000.")}};
        case 12:
            return {7,
                    TrKey("CORNER"),
                    {TrKey("Just passing through?"), TrKey("No harm done."), "", TrKey("In court: roll doubles,"),
                     TrKey("pay $2000 or use a"), TrKey("CASE DISMISSED card."), TrKey("Free after 3 turns.")}};
        case 23:
            return {14, TrKey("CORNER"), {TrKey("Collect interest:"), TrKey("a roll of the dice"), TrKey("times $100.")}};
        case 34: return {12, TrKey("CORNER"), {TrKey("Go straight to the"), TrKey("COURT ROOM."), TrKey("No pay check.")}};
        default: return {7, "", {}};
    }
}

}  // namespace

// Cards are stored by picture number, not by square. As 44 squares must each name a different
// picture from 1 to 44, no slot is left empty when the loop ends.
std::vector<Canvas> MakeCards(const ArtBook& art) {
    std::vector<Canvas> out(44);
    for (int s = 1; s <= 44; ++s) {
        const Square& sq = squares[s];
        if (sq.picture < 1 || sq.picture > 44) throw PicgenError{"square " + std::to_string(s) + " has no picture 1..44"};
        Canvas& slot = out[sq.picture - 1];
        // A slot has width 0 until a card is put in it, so a width here means that an earlier
        // square took the same picture.
        if (slot.w) throw PicgenError{"picture " + std::to_string(sq.picture) + " belongs to two squares"};
        // The order of the tests matters: the later price test takes whatever business is neither
        // in a group below 8 nor in a quartet, and draws it as one of the dice pair.
        if (sq.price > 0 && sq.group < 8)
            slot = GroupDeed(s);
        else if (InQuartetA(s))
            slot = QuartetDeed(s, quartetA);
        else if (InQuartetB(s))
            slot = QuartetDeed(s, quartetB);
        else if (sq.price > 0)
            slot = DicePairDeed(s);
        else
            slot = PlainCard(art, s, PlainFor(s));
    }
    return out;
}
