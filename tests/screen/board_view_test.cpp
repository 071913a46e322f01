// The modern view on the real board: every token on a shared square and its
// owner's and offices' marks found by their pixels, the cash in the side
// panel, the walk square by square, the notices; and the classic view
// drawing none of it.

#include <algorithm>
#include <optional>

#include "screen/board_marks.h"
#include "screen/board_view.h"
#include "screen/card_picture.h"
#include "screen/notices.h"
#include "screen/overlays.h"
#include "screen/pace.h"
#include "screen/sprites.h"
#include "screen/square_list.h"
#include "screen/token_places.h"
#include "screen_support.h"
#include "state/game_events.h"
#include "state/game_state.h"

namespace {

class BoardViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SetBoardView(BoardView::Modern);
        UseGameDirectory();
        Seat({false, false, false, false, false, false});
        SetComputerSpeed(ComputerSpeed::Normal);
    }
    void TearDown() override {
        SetComputerSpeed(ComputerSpeed::Normal);
        ScreenTest::TearDown();
    }

    // Everyone on START, no business owned, as drawn.
    void ClearBoard() {
        for (uint8_t s : ownableSquares) {
            squares[s].owner = 0;
            squares[s].bankrupt = false;
            squares[s].offices = 0;
        }
        for (int p = 1; p <= playerCount; ++p) PutToken(p, kStartSquare);
        RedrawTokens();
    }
    static void PutToken(int p, int square) {
        players[p].position = static_cast<uint8_t>(square);
        SetTokenTarget(players[p].icon, square);
    }

    // How much of a token picture shows with its top-left corner at (x, y):
    // the share of its own pixels (opaque, and unlike the plain board under
    // them) the page has.
    static double Showing(const Page& page, const Page& plain, const ImageBuffer& image, const ImageBuffer& mask,
                          int x, int y) {
        const int w = (image[0] | (image[1] << 8)) + 1, h = (image[2] | (image[3] << 8)) + 1;
        int own = 0, shown = 0;
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) return 0;
                const int c = (PixelOf(plain, px, py) & BlockPixel(mask, dx, dy)) | BlockPixel(image, dx, dy);
                if (c == PixelOf(plain, px, py)) continue;
                ++own;
                shown += PixelOf(page, px, py) == c;
            }
        return own == 0 ? 0 : static_cast<double>(shown) / own;
    }
    // The best showing of the token of slot icon, whole or small, anywhere
    // over the square's cell.
    static double BestShowing(const Page& page, const Page& plain, int icon, int square) {
        const BoardBox c = SquareCell(square);
        double best = 0;
        for (int y = c.y1 - kTokenPictureH; y <= c.y2; ++y)
            for (int x = c.x1 - kTokenPictureW; x <= c.x2; ++x) {
                best = std::max(best, Showing(page, plain, wholeIconImages[icon], wholeIconMasks[icon], x, y));
                best = std::max(best, Showing(page, plain, smallIconImages[icon], smallIconMasks[icon], x, y));
            }
        return best;
    }

    // Where in the square's cell the board font's figure d stands in ink on
    // background, with a column of background either side.
    static std::optional<std::pair<int, int>> FindFigure(const Page& page, int square, int d, int ink,
                                                         int background) {
        const BoardBox c = SquareCell(square);
        const int w = SmallFigureWidth(d);
        for (int y = c.y1; y + 4 <= c.y2; ++y)
            for (int x = c.x1 + 1; x + w <= c.x2; ++x) {
                bool match = true;
                for (int gy = 0; gy < 5 && match; ++gy)
                    for (int gx = -1; gx <= w && match; ++gx)
                        match = PixelOf(page, x + gx, y + gy) == (SmallFigureInk(d, gx, gy) ? ink : background);
                if (match) return std::make_pair(x, y);
            }
        return std::nullopt;
    }
    // A row of the cell struck red across most of its width where the plain
    // board had no red.
    static bool StruckThrough(const Page& page, const Page& plain, int square) {
        const BoardBox c = SquareCell(square);
        for (int y = c.y1; y <= c.y2; ++y) {
            int red = 0;
            for (int x = c.x1; x <= c.x2; ++x) red += PixelOf(page, x, y) == 4 && PixelOf(plain, x, y) != 4;
            if (red >= c.Width() * 3 / 4) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(BoardViewTest, EveryTokenAndMarkOnASquareShows) {
    struct Case {
        int square, tokens, owner;
        bool bankrupt;
        int offices;
    };
    const Case cases[] = {
        // The bottom row, one to six tokens.
        {7, 1, 1, false, 0},
        {7, 2, 2, false, 1},
        {7, 3, 3, true, 0},
        {7, 4, 4, false, 4},
        {7, 5, 5, false, 5},
        {7, 6, 6, true, 0},
        // The other sides.
        {15, 6, 2, true, 5},
        {27, 4, 5, false, 3},
        {38, 2, 6, true, 0},
        {38, 6, 1, false, 2},
        // The court room, a corner: tokens only.
        {kCourtSquare, 2, 0, false, 0},
        {kCourtSquare, 6, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("square " + std::to_string(c.square) + ", " + std::to_string(c.tokens) + " tokens");
        ClearBoard();
        const Page plain = CopyPage(visualPage);
        if (c.owner != 0) {
            squares[c.square].owner = static_cast<uint8_t>(c.owner);
            squares[c.square].bankrupt = c.bankrupt;
            squares[c.square].offices = static_cast<uint8_t>(c.offices);
        }
        for (int p = 1; p <= c.tokens; ++p) PutToken(p, c.square);
        RedrawTokens();
        const Page page = CopyPage(visualPage);
        for (int p = 1; p <= c.tokens; ++p)
            EXPECT_GE(BestShowing(page, plain, players[p].icon, c.square), 0.75) << "token of player " << p;
        if (c.owner != 0) {
            EXPECT_TRUE(FindFigure(page, c.square, c.owner, 0, OwnerColour(c.owner))) << "owner's mark";
        }
        if (c.offices != 0) {
            EXPECT_TRUE(FindFigure(page, c.square, c.offices, 14, 4)) << "offices' mark";
        }
        // The line through the name lies under the tokens: on the hidden page,
        // which has none, it is whole.
        EXPECT_EQ(StruckThrough(CopyPage(activePage), plain, c.square), c.bankrupt);
        // The marks are on the hidden page too, for the next flip.
        if (c.owner != 0) {
            EXPECT_TRUE(FindFigure(CopyPage(activePage), c.square, c.owner, 0, OwnerColour(c.owner)));
        }
    }
    // A mark goes with what it showed.
    ClearBoard();
    EXPECT_FALSE(FindFigure(CopyPage(visualPage), 38, 1, 0, OwnerColour(1)));
    EXPECT_FALSE(FindFigure(CopyPage(activePage), 38, 2, 14, 4));
}

TEST_F(BoardViewTest, TheClassicViewDrawsNoMarkAndStacksTheTokens) {
    SetBoardView(BoardView::Classic);
    ClearBoard();
    PutToken(1, 7);
    PutToken(2, 7);
    RedrawTokens();
    const Page plain = CopyPage(visualPage);
    squares[7].owner = 2;
    squares[7].bankrupt = true;
    squares[7].offices = 3;
    squares[38].owner = 1;
    RefreshBoardMarks();
    RedrawTokens();
    DrawPlayerLabels();
    EXPECT_EQ(CopyPage(visualPage), plain);
    // The higher slot's token is over the other, as the game always had it.
    ClearBoard();
    const Page board = CopyPage(visualPage);
    PutToken(1, 7);
    PutToken(2, 7);
    RedrawTokens();
    EXPECT_LT(BestShowing(CopyPage(visualPage), board, players[1].icon, 7), 0.75);
}

TEST_F(BoardViewTest, ThePanelCarriesEachPlayersCashAndWhoIsOnTurn) {
    players[2].cash = 1234567;
    currentPlayer = 1;
    DrawPlayerLabels();
    const int v = visualPage;
    EXPECT_TRUE(FindText(v, "$ 25000", 14)) << "the player on turn in yellow";
    EXPECT_TRUE(FindText(v, "\x10", 14));
    // A million takes the dollar sign's place, which it would push into the number.
    EXPECT_TRUE(FindText(v, "1234567", 15));
    EXPECT_FALSE(FindText(v, "$1234567", 15));
    EXPECT_TRUE(FindText(v, "$ 25000", 15)) << "the others in white";
    // As money moves, the event brings the figure.
    players[4].cash = 24400;
    GameEvent paid;
    paid.kind = EventKind::Paid;
    paid.player = 4;
    paid.amount = 600;
    EmitEvent(paid);
    EXPECT_TRUE(FindText(visualPage, "$ 24400", 15));
    // A player who left is shown as out, greyed.
    ClearPlayerLabel(5);
    players[5].icon = 0;
    DrawPlayerLabels();
    EXPECT_TRUE(FindText(visualPage, "OUT", 7));
}

TEST_F(BoardViewTest, ATokenWalksSquareBySquareUnlessThePaceIsFastest) {
    struct Case {
        const char* what;
        int from, to;
        bool payCheck, court;
        std::vector<int> seen;
    };
    const Case cases[] = {
        {"dice", 3, 7, false, false, {4, 5, 6, 7}},
        {"a card back", 8, 5, false, false, {7, 6, 5}},
        {"past START", 42, 3, true, false, {43, 44, 1, 2, 3}},
        {"to court from before it", 9, kCourtSquare, false, true, {10, 11, 12}},
        {"to court from beyond it", 15, kCourtSquare, false, true, {14, 13, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Player 2 alone walks; player 1 stays on START.
        PutToken(1, kStartSquare);
        PutToken(2, c.from);
        for (int p = 3; p <= playerCount; ++p) PutToken(p, 30);
        RedrawTokens();
        const Page plain = [&] {
            // The board round the way with player 2 away on square 30.
            PutToken(2, 30);
            RedrawTokens();
            Page page = CopyPage(visualPage);
            PutToken(2, c.from);
            RedrawTokens();
            return page;
        }();
        for (bool fastest : {false, true}) {
            SetComputerSpeed(fastest ? ComputerSpeed::Fastest : ComputerSpeed::Normal);
            // Looked for on the squares of the way and beside it.
            std::vector<int> near = {c.from};
            for (int s : c.seen)
                for (int d : {-1, 0, 1}) near.push_back((s + d + kSquareCount - 1) % kSquareCount + 1);
            std::sort(near.begin(), near.end());
            near.erase(std::unique(near.begin(), near.end()), near.end());
            std::vector<int> seen;
            watch.onWait = [&] {
                const Page page = CopyPage(visualPage);
                for (int s : near)
                    if (BestShowing(page, plain, players[2].icon, s) >= 0.9) seen.push_back(s);
            };
            GameEvent e;
            e.player = 2;
            e.from = c.from;
            if (c.court) {
                e.kind = EventKind::WentToCourt;
            } else {
                if (c.payCheck) {
                    GameEvent pay;
                    pay.kind = EventKind::Paid;
                    pay.other = 2;
                    pay.amount = 4000;
                    pay.why = Why::PayCheck;
                    EmitEvent(pay);
                }
                e.kind = EventKind::Moved;
                e.square = c.to;
            }
            EmitEvent(e);
            PutToken(2, c.to);
            RedrawTokens();
            watch.onWait = nullptr;
            EXPECT_EQ(seen, fastest ? std::vector<int>{} : c.seen) << (fastest ? "fastest" : "normal");
            EXPECT_GE(BestShowing(CopyPage(visualPage), plain, players[2].icon, c.to), 0.9);
            PutToken(2, c.from);
            RedrawTokens();
        }
    }
}

TEST_F(BoardViewTest, WhatWouldHappenUnseenIsNoticedAndTheNoticeClosesByItself) {
    auto event = [](EventKind kind, int player, int square, double amount, Why why = Why::None) {
        GameEvent e;
        e.kind = kind;
        e.player = player;
        e.square = square;
        e.amount = amount;
        e.why = why;
        EmitEvent(e);
    };
    squares[8].offices = 2;
    event(EventKind::Bankrupted, 1, 8, 2560);
    event(EventKind::Recovered, 2, 8, 2820);
    event(EventKind::BuiltOffice, 3, 8, 4000);
    event(EventKind::BuiltOffice, 3, 8, 4000);
    event(EventKind::SoldOffice, 3, 8, 2000);
    event(EventKind::HandedOver, 4, 0, 0, Why::ToComputer);
    event(EventKind::LeftCourt, 5, 0, 0, Why::Doubles);
    NoticeThrowAgain(6);
    // Nothing shows until the next dialog, and each box is seen with its text.
    EXPECT_TRUE(Lines("notice").empty());
    std::vector<bool> boxShown;
    watch.onWait = [&] { boxShown.push_back(FindText(visualPage, "KEYSTONE HOMES", 14) || FindText(visualPage, "KEYSTONE HOMES", 15)); };
    ShowPendingNotices();
    watch.onWait = nullptr;
    EXPECT_EQ(Lines("notice"), (std::vector<std::string>{
                                   Tabs({"notice", "ANN put KEYSTONE HOMES", "into bankruptcy for $2560"}),
                                   Tabs({"notice", "BOB took KEYSTONE HOMES", "out of bankruptcy for $2820"}),
                                   Tabs({"notice", "CAROL built 2 offices", "on KEYSTONE HOMES: 2 in all"}),
                                   Tabs({"notice", "CAROL sold an office", "on KEYSTONE HOMES: 2 left"}),
                                   Tabs({"notice", "DAN is now played", "by the computer"}),
                                   Tabs({"notice", "DOUBLES!", "EVE is out of court"}),
                                   Tabs({"notice", "DOUBLES!", "FRED throws again"}),
                               }));
    ASSERT_GE(boxShown.size(), 4u);
    EXPECT_TRUE(boxShown[0] && boxShown[1] && boxShown[2] && boxShown[3]);
    // Closed: the board is back.
    EXPECT_FALSE(FindText(visualPage, "KEYSTONE HOMES", 14) || FindText(visualPage, "KEYSTONE HOMES", 15));
    // The classic view tells nothing the game never told.
    SetBoardView(BoardView::Classic);
    ClearTranscript();
    event(EventKind::Bankrupted, 1, 8, 2560);
    NoticeThrowAgain(6);
    ShowPendingNotices();
    EXPECT_TRUE(Lines("notice").empty());
}

TEST_F(BoardViewTest, ADeedNamesTheBusinessesOfItsGroup) {
    auto trimmed = [](int s) {
        std::string n = squareNames[s];
        return n.erase(n.find_last_not_of(' ') + 1);
    };
    for (int square : {8, 38}) {
        SCOPED_TRACE(trimmed(square));
        for (bool modern : {true, false}) {
            SetBoardView(modern ? BoardView::Modern : BoardView::Classic);
            ShowCardPicture(squares[square].picture);
            const int v = visualPage;
            int others = 0;
            for (uint8_t member : groupMembers[squares[square].group]) {
                if (member == 0 || member == square) continue;
                ++others;
                EXPECT_EQ(FindText(v, trimmed(member), 8).has_value(), modern) << trimmed(member);
            }
            EXPECT_GE(others, 1);
            if (modern) {
                EXPECT_TRUE(FindText(v, trimmed(square), 0));
            }
            RemoveShownPicture();
        }
    }
}

TEST_F(BoardViewTest, EachColourGroupHasAPatternOfItsOwnOnTheBoardAndInTheLists) {
    // No two groups alike, on a band of the board's thickness and on a swatch.
    for (int thick : {3, 7}) {
        std::vector<std::vector<bool>> seen;
        for (int g = 0; g <= 7; ++g) {
            std::vector<bool> ink;
            for (int t = 0; t < thick; ++t)
                for (int a = 0; a < 24; ++a) ink.push_back(GroupPatternInk(g, a, t, thick));
            EXPECT_EQ(std::count(seen.begin(), seen.end(), ink), 0) << "group " << g << ", " << thick << " thick";
            seen.push_back(ink);
        }
    }
    // On the board, both pages: every group's band carries its ink but the
    // plain one's.
    for (int g = 0; g <= 7; ++g) {
        const int square = groupMembers[g][0];
        const BoardBox c = SquareCell(square);
        for (int page : {visualPage, activePage}) {
            const Page p = CopyPage(page);
            // The band: the box of the group's colour in the cell; the ink lies in it.
            BoardBox b = {c.x2, c.y2, c.x1, c.y1};
            int band = 0, ink = 0;
            for (int y = c.y1; y <= c.y2; ++y)
                for (int x = c.x1; x <= c.x2; ++x)
                    if (PixelOf(p, x, y) == groupColors[g]) {
                        ++band;
                        b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
                    }
            for (int y = b.y1; y <= b.y2; ++y)
                for (int x = b.x1; x <= b.x2; ++x) ink += PixelOf(p, x, y) == GroupPatternColour(g);
            SCOPED_TRACE("group " + std::to_string(g) + ", page " + std::to_string(page));
            EXPECT_GT(band, 20);
            if (g == 0) {
                EXPECT_EQ(ink, 0);
            } else {
                EXPECT_GT(ink, 2);
            }
        }
    }
    // A list's row: the group's swatch in the modern view, the colour's mark alone in the classic.
    // (Brown: its white ink is in neither the name nor the black behind it.)
    const int square = groupMembers[1][0];
    for (bool modern : {true, false}) {
        SetBoardView(modern ? BoardView::Modern : BoardView::Classic);
        SetActivePage(visualPage);
        SetFillStyle(SolidFill, 0);
        Bar(0, 200, 639, 215);
        DrawPropertyRow(square, 204);
        const Page p = CopyPage(visualPage);
        int colour = 0, ink = 0;
        for (int y = 200; y <= 215; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                colour += PixelOf(p, x, y) == groupColors[1];
                ink += PixelOf(p, x, y) == GroupPatternColour(1);
            }
        SCOPED_TRACE(modern ? "modern" : "classic");
        EXPECT_GT(colour, 10);
        EXPECT_EQ(ink > 0, modern);
        SetActivePage(activePage);
    }
}
