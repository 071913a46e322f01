// The card draw: which pictures draw a card, which cards the decks yield, the
// card text, and how the box is confirmed by a human and by the computer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/rules.h"
#include "rules_fixture.h"
#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "support/special_files.h"

namespace {

// The tests here share one pattern: write Surprise.txt, seat players, force or draw cards, then
// judge the draw by the "card" lines of the transcript. The file has to be in place before the
// first draw.
class CardDrawTest : public RulesTest {
protected:
    // A card file whose lines say where they stand: "CARD k LINE j".
    void WriteNumberedCards() {
        std::ofstream out("Surprise.txt", std::ios::binary);
        for (int k = 1; k <= 38; ++k)
            for (int j = 1; j <= 4; ++j) out << "CARD " << k << " LINE " << j << "\r\n";
    }
    // The temporary stream closes at the end of the statement, so the text is complete before the
    // next draw. Binary mode keeps each CR, LF and Ctrl-Z as the test wrote it.
    void WriteCards(const std::string& text) { std::ofstream("Surprise.txt", std::ios::binary) << text; }

    // Every player rich enough that no card can put anyone in debt.
    void SeatRichComputers() {
        Seat({true, true, true}, 1e9);
        players[1].position = 5;
    }

    // Draws each card and checks the four lines it showed.
    struct Shown {
        int card;
        std::vector<std::string> lines;
    };
    // The flag passed to DrawCard is true even for card 38, which belongs to the second deck's
    // range, so this helper relies on the forced number to pick the card.
    void ExpectShown(std::initializer_list<Shown> cases) {
        for (const Shown& c : cases) {
            SCOPED_TRACE(c.card);
            transcript.clear();
            ForceCards({c.card});
            DrawCard(true);
            std::vector<std::string> fields{"card"};
            fields.insert(fields.end(), c.lines.begin(), c.lines.end());
            // Comparing the whole vector also fails when the draw wrote no card line, or more than
            // one.
            EXPECT_EQ(Lines("card"), std::vector<std::string>{Tabs(fields)});
        }
    }

    std::vector<int> DrawnCards() const {
        std::vector<int> out;
        for (const auto& line : Lines("card")) out.push_back(std::stoi(line.substr(line.find("CARD ") + 5)));
        return out;
    }
};

TEST_F(CardDrawTest, OnlyCardSquarePicturesDrawACardOfTheirOwnDeck) {
    WriteNumberedCards();
    SeatRichComputers();
    struct Case {
        int picture;
        int lowest, highest;  // the card numbers it may draw; none when 0
    } cases[] = {{35, 1, 19}, {42, 1, 19}, {43, 1, 19}, {38, 20, 38}, {41, 20, 38},
                 {44, 20, 38}, {2, 0, 0},   {12, 0, 0},  {36, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        transcript.clear();
        // A card drawn in the pass before may have changed this, so each pass begins with the
        // player out of court.
        players[1].courtTurns = 0;
        ShowPictureAndDrawCard(c.picture);
        const std::vector<int> drawn = DrawnCards();
        if (c.lowest == 0) {
            EXPECT_TRUE(drawn.empty());
        } else {
            // ASSERT, not EXPECT, because drawn[0] below must exist.
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_GE(drawn[0], c.lowest);
            EXPECT_LE(drawn[0], c.highest);
        }
        // Whatever picture the card left, or the one shown, goes again.
        ShowCardPicture(0);
        pictureShown = false;
    }
}

// With 400 draws from 19 equally likely cards, a given card would stay away with a chance of
// (18/19)^400, about 4 in 10,000 million, so a missing number means that the deck cannot yield it.
TEST_F(CardDrawTest, FirstDeckSkipsSevenAndEightSecondDeckYieldsAll) {
    WriteNumberedCards();
    SeatRichComputers();
    struct Deck {
        bool first;
        std::set<int> expected;
    } decks[] = {
        {true, {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {false, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}},
    };
    for (const Deck& d : decks) {
        SCOPED_TRACE(d.first ? "first deck" : "second deck");
        transcript.clear();
        for (int i = 0; i < 400; ++i) {
            players[1].courtTurns = 0;
            DrawCard(d.first);
        }
        const std::vector<int> drawn = DrawnCards();
        ASSERT_EQ(drawn.size(), 400u);
        // Equal sets check both directions: no expected card is missing and no other one came,
        // such as 7 or 8 from the first deck.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), d.expected);
        bool repeat = false;
        for (std::size_t i = 1; i < drawn.size(); ++i) repeat |= drawn[i] == drawn[i - 1];
        EXPECT_TRUE(repeat) << "the decks are never shuffled, so a card can come twice running";
    }
}

TEST_F(CardDrawTest, CardLinesAreCutToFiftyAndMissingLinesAreEmpty) {
    // The fifth line opens card 2, whose other three lines are past the end of the file, and card
    // 38 lies past it altogether. These draw as empty lines, not as an error.
    WriteCards(std::string(60, 'A') + "\r\nsecond\nthird\r\nfourth\nonly line of card 2\n");
    SeatRichComputers();
    ExpectShown({
        {1, {std::string(50, 'A'), "second", "third", "fourth"}},
        {2, {"only line of card 2", "", "", ""}},
        {38, {"", "", "", ""}},
    });
}

TEST_F(CardDrawTest, LinesEndAtCrLfOrBothAndCtrlZEndsTheFile) {
    // "three" ends at the LF and the lone CR then ends an empty fourth line, so "fi\tve" is card
    // 2's first line. The escape \x1A stops before "lost" only because l is no hex digit; a word
    // starting with a to f would become part of it.
    WriteCards("one\rtwo\r\nthree\n\rfi\tve\x1Alost\nlost\n");
    SeatRichComputers();
    ExpectShown({
        {1, {"one", "two", "three", ""}},  // LF then CR: an empty line between
        {2, {"fi ve", "", "", ""}},        // the transcript keeps its fields: a tab is a blank there
    });
}

TEST_F(CardDrawTest, MissingCardFileStopsWithFileNotFound) {
    SeatRichComputers();
    std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"missing", [] { std::remove("Surprise.txt"); }}};
    // The kind is captured by value because the function runs after this loop. A failed
    // ASSERT_TRUE leaves only the lambda, so the draw below is still tried.
    for (const auto& c : kSpecialFiles)
        cases.emplace_back(c.what, [kind = c.kind] { ASSERT_TRUE(PlaceSpecialFile("Surprise.txt", kind)); });
    // The program is not reset between the cases, so a failed draw must not leave texts behind
    // that would let the next one succeed.
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        make();
        try {
            DrawCard(true);
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code, kErrFileNotFound);
            EXPECT_EQ(e.file, "Surprise.txt");
        }
    }
}

// Read at the first draw, kept for the game: a file gone since changes
// nothing; a program started afresh reads it again.
TEST_F(CardDrawTest, TextsAreReadAtTheFirstDrawAndKeptForTheGame) {
    WriteNumberedCards();
    SeatRichComputers();
    ExpectShown({{5, {"CARD 5 LINE 1", "CARD 5 LINE 2", "CARD 5 LINE 3", "CARD 5 LINE 4"}}});
    std::remove("Surprise.txt");
    // The file is gone by now and card 6 was not drawn before, so its text can only come from what
    // the first draw kept of the whole file.
    ExpectShown({{6, {"CARD 6 LINE 1", "CARD 6 LINE 2", "CARD 6 LINE 3", "CARD 6 LINE 4"}}});

    WriteCards("NEW ONE\n");
    // Without the reset, card 1 would still show the old text. Graphics and players are then set
    // up anew for the next draw.
    ResetProgram();
    InitGraph(EGA, EGAHi, "");
    SeatRichComputers();
    ExpectShown({{1, {"NEW ONE", "", "", ""}}});
}

TEST_F(CardDrawTest, HumanClosesTheCardOnlyWithEnter) {
    WriteNumberedCards();
    Seat({false, true});
    players[1].position = 5;
    ForceCards({18});
    // The first four keys must be swallowed without closing the box. Had ESC closed it, ENTER
    // would be left over and the keysLeft check would fail.
    Keys("\"x\" ext:59 SPACE ESC ENTER");

    DrawCard(true);

    EXPECT_EQ(platform().keysLeft(), 0u);
    EXPECT_EQ(Lines("card").size(), 1u);
    EXPECT_TRUE(Lines("menu").empty()) << "F1 in the card box is ignored";
    // Shows that the card's effect was carried out once the box was closed.
    EXPECT_EQ(players[1].dismissCards, 1);
}

TEST_F(CardDrawTest, F1StillWaitingAfterTheEffectOpensTheOptions) {
    WriteNumberedCards();
    Seat({false, true});
    players[1].position = 5;
    ForceCards({18});
    Keys("ENTER sleep:0 F1 ESC");  // F1 arrives while the card's effect is carried out

    DrawCard(true);

    const auto menus = Lines("menu");
    ASSERT_EQ(menus.size(), 1u);
    // The search starts at 5 to pass the tab right after "menu", so the cut falls at the end of
    // the title.
    EXPECT_EQ(menus[0].substr(0, menus[0].find('\t', 5)), "menu\tOPTIONS MENU");
    const auto afterCard = After("card\t");
    EXPECT_NE(std::find(afterCard.begin(), afterCard.end(), menus[0]), afterCard.end()) << "opened after the card";
}

struct PauseCase {
    const char* keys;
    // Bounds, both inclusive, in milliseconds between the call of DrawCard and its return.
    int64_t earliest, latest;
};

class ComputerCardPauseTest : public CardDrawTest, public testing::WithParamInterface<PauseCase> {};

TEST_P(ComputerCardPauseTest, ClosesAfterThePauseOrAtEnter) {
    const PauseCase& c = GetParam();
    WriteNumberedCards();
    SeatRichComputers();
    ForceCards({18});
    Keys(c.keys);
    const int64_t start = MonotonicMs();
    DrawCard(true);
    const int64_t took = MonotonicMs() - start;
    EXPECT_GE(took, c.earliest);
    EXPECT_LE(took, c.latest);
    EXPECT_EQ(Lines("card").size(), 1u);
    EXPECT_EQ(platform().keysLeft(), 0u);
}

// Left alone, the box closes after 5 to 6 seconds. ENTER after 1000 ms closes it at once, hence
// equal bounds, and "x" at 1000 ms moves the whole window to 6000 to 7000.
INSTANTIATE_TEST_SUITE_P(Keys, ComputerCardPauseTest,
                         testing::Values(PauseCase{"", 5000, 6000}, PauseCase{"sleep:1000 ENTER", 1000, 1000},
                                         // another key starts the pause again
                                         PauseCase{"sleep:1000 \"x\"", 6000, 7000}));

}  // namespace
