/*
 * Checks the saved game from its text down to its file. GameStateText turns the global state into
 * lines; tests edit or cut these, write them to a temporary GAME.PLY, read them back and compare
 * the outcome and the state. The game's own lines must be whole and valid, or the load changes
 * nothing, while a bad [Valmorada] block after them is left out and the game still loads. Later
 * tests cover the writing: failures, links, pipes, file modes, storage hooks and two processes at
 * once.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "state/game_events.h"
#include "state/game_state.h"
#include "state/saved_game.h"
#include "state/temp_dir.h"
#include "support/special_files.h"

namespace {

// Splits at CR LF only, so a lone LF stays inside its line. Text after the last CR LF becomes a
// line of its own; a closing CR LF adds no empty one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Ends each line with CR LF, the last included, and so undoes SplitLines for a text that ends that
// way. An entry that itself contains CR LF comes out as two lines of the file.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// Line numbers (from 1) of a player's fields and a business's fields.
int PlayerLine(int player, int field) { return 2 + 8 * (player - 1) + field; }
// The current player and the player count take the first two lines. A player's fields are icon,
// position, cash, courtTurns, dismissCards, name, isComputer and spareFlag; a business's are
// offices, owner and bankrupt. index counts businesses from 0 and is not the square's number:
// BusinessLine(3, 26, 1) is 2 + 24 + 78 + 1 = 105, the offices of square 38. Callers subtract 1 to
// index the vector.
int BusinessLine(int players, int index, int field) { return 2 + 8 * players + 3 * index + field; }

// Leaves courtTurns, dismissCards and spareFlag as they are, so both callers run ResetGameState
// first.
void StartPlayer(int p, int icon, const char* name, bool computer) {
    players[p].icon = static_cast<uint8_t>(icon);
    players[p].position = 1;
    players[p].cash = 25000;
    players[p].name = name;
    players[p].isComputer = computer;
}

// As a new game leaves it: every slot reset, two players with their tokens.
void NewTwoPlayerGame() {
    ResetGameState();
    // Slots 3 to 6 keep icons 13 to 16, and slot 3 so shares 13 with player 1. This does no harm,
    // because slots above playerCount are neither saved nor compared.
    for (int p = 1; p <= 6; ++p) StartPlayer(p, 10 + p, "", false);
    playerCount = 2;
    currentPlayer = 1;
    StartPlayer(1, 13, "   ANN    ", false);
    StartPlayer(2, 11, " UNIBLAB  ", true);
}

// A game well under way: three players, one of them gone, one in court,
// offices on a whole group, a business in bankruptcy.
void GameUnderWay() {
    ResetGameState();
    playerCount = 3;
    currentPlayer = 3;
    StartPlayer(1, 15, "  KATE    ", false);
    players[1].position = 31;
    players[1].cash = 1234.56;
    players[1].dismissCards = 1;
    players[1].spareFlag = true;
    // Icon 0 marks a player who has left; he keeps his lines in the file but may no longer own a
    // business.
    StartPlayer(2, 0, "  MARVIN  ", true);
    players[2].position = 7;
    players[2].cash = 0;  // his cash went with him to his creditor
    StartPlayer(3, 18, " UNIBLAB  ", true);
    // Square 12 is the court room, and a load accepts a courtTurns above 0 only for a player who
    // stands there.
    players[3].position = 12;
    players[3].courtTurns = 2;
    players[3].cash = 0.5;
    StartPlayer(4, 14, "spare slot", false);  // above playerCount: not saved
    for (int s : {35, 36, 38}) {
        squares[s].owner = 1;
        // Gives 2, 3 and 5 offices: three different counts, so exchanged squares would show, and
        // the last is the highest that loads.
        squares[s].offices = static_cast<uint8_t>(s - 33);
    }
    squares[7].owner = 3;
    squares[7].bankrupt = true;
    squares[43].bankrupt = true;  // back with the bank, still in bankruptcy
}

// Each test gets a fresh object, and so its own folder, but the game state is global and outlives
// it; hence the reset in SetUp.
class SavedGame : public ::testing::Test {
protected:
    void SetUp() override { ResetGameState(); }

    // Reads text as the saved game from a file.
    LoadOutcome Load(const std::string& text) {
        const std::string path = dir.Write("GAME.PLY", text);
        return ReadGameStateFile(path);
    }

    TempDir dir;
};

TEST_F(SavedGame, NewTwoPlayerGameText) {
    NewTwoPlayerGame();
    const std::string text = GameStateText();
    const auto lines = SplitLines(text);
    // Two lines at the top, 2 x 8 for the players and 32 x 3 for the businesses: 2 + 16 + 96 =
    // 114.
    ASSERT_EQ(lines.size(), 114u);
    // Checked on the text itself, because SplitLines gives the same lines with or without the last
    // CR LF.
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    for (const auto& l : lines) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos);

    const std::vector<std::string> players1and2 = {
        "1", "2",
        "13", "1", " 2.5000000000E+04", "0", "0", "   ANN    ", "F", "F",
        "11", "1", " 2.5000000000E+04", "0", "0", " UNIBLAB  ", "T", "F"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 18), players1and2);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(lines[BusinessLine(2, i, 1) - 1], "0");
        EXPECT_EQ(lines[BusinessLine(2, i, 2) - 1], "0");
        EXPECT_EQ(lines[BusinessLine(2, i, 3) - 1], "F");
    }
}

TEST_F(SavedGame, BusinessesAreWrittenInBoardOrder) {
    GameUnderWay();
    const auto lines = SplitLines(GameStateText());
    // 98 lines do not depend on the players, 2 + 32 x 3, and each of the three players adds 8.
    ASSERT_EQ(lines.size(), 98u + 24u);
    // ownableSquares: ... 33 (index 23), 35, 36, 38 (24..26) ...; 7 is index 3, 43 index 30.
    EXPECT_EQ(lines[BusinessLine(3, 24, 1) - 1], "2");
    EXPECT_EQ(lines[BusinessLine(3, 26, 1) - 1], "5");
    EXPECT_EQ(lines[BusinessLine(3, 26, 2) - 1], "1");
    EXPECT_EQ(lines[BusinessLine(3, 3, 2) - 1], "3");
    EXPECT_EQ(lines[BusinessLine(3, 3, 3) - 1], "T");
    EXPECT_EQ(lines[BusinessLine(3, 30, 3) - 1], "T");
    EXPECT_EQ(lines[PlayerLine(2, 1) - 1], "0");  // a player who has left is kept
    EXPECT_EQ(lines[PlayerLine(2, 3) - 1], " 0.0000000000E+00");
}

// The text is 17 characters long: a blank or minus sign, one digit, the point, ten digits, E, the
// exponent's sign and its two digits. Zero is written with a blank in front even when the value is
// -0.0.
TEST(FormatSavedReal, ElevenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {25000, " 2.5000000000E+04"},
        {1234, " 1.2340000000E+03"},
        {0, " 0.0000000000E+00"},
        {-0.0, " 0.0000000000E+00"},
        {-1500, "-1.5000000000E+03"},
        {0.5, " 5.0000000000E-01"},
        {1e-5, " 1.0000000000E-05"},
        {1234.56, " 1.2345600000E+03"},
        {12345678901.5, " 1.2345678902E+10"},   // twelfth digit 5 rounds up
        {12345678901.49, " 1.2345678901E+10"},  // 4 does not
        {-99999999999.5, "-1.0000000000E+11"},  // the carry moves the exponent
        {123456789012345.0, " 1.2345678901E+14"},
        {1e38, " 1.0000000000E+38"},
        {9.99999999995, " 1.0000000000E+01"},    // exactly 9.99999999995000088...
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSavedReal(c.value), c.text) << c.value;
        // This checks the table's own strings, so a mistyped expectation is told apart from a
        // wrong result.
        EXPECT_EQ(std::string(c.text).size(), 17u);
    }
}

TEST_F(SavedGame, RoundTripRestoresEverySavedValue) {
    GameUnderWay();
    const std::string path = dir.File("GAME.PLY");
    ASSERT_TRUE(WriteGameStateFile(path));
    const std::string first = ReadBytes(path);
    EXPECT_EQ(first, GameStateText());
    ASSERT_TRUE(WriteGameStateFile(path));
    EXPECT_EQ(ReadBytes(path), first);  // saving twice changes nothing

    ResetGameState();
    // These values differ from most of what the file holds, so a field that the load passes over
    // shows up. The flags start out true because a load that only acted on "T" would leave them
    // true where the file says "F".
    for (int p = 1; p <= 6; ++p) {
        players[p].name = "xxxxxxxxxx";
        players[p].isComputer = true;
        players[p].spareFlag = true;
        players[p].cash = 77;
    }
    // This goes over the whole array, squares that are not businesses included; the last check
    // below uses one of those to show that the load leaves them alone.
    for (Square& sq : squares) {
        sq.owner = 2;
        sq.bankrupt = true;
    }
    ASSERT_EQ(ReadGameStateFile(path), LoadOutcome::Loaded);
    EXPECT_EQ(GameStateText(), first);
    EXPECT_EQ(players[3].name, " UNIBLAB  ");
    EXPECT_TRUE(players[3].isComputer);
    EXPECT_FALSE(players[3].spareFlag);
    EXPECT_EQ(players[2].icon, 0);
    EXPECT_DOUBLE_EQ(players[1].cash, 1234.56);
    EXPECT_EQ(players[4].name, "xxxxxxxxxx");  // slots above the count are not in the file
    EXPECT_EQ(squares[1].owner, 2);            // nor squares that are not businesses
}

// Each case changes one line of a valid save and must still load. The flag cases show that nothing
// but a plain "T" is true. A number may have blanks or even a line end before it and other text
// after a blank, and the fields that follow still line up. A name is cut to ten characters but
// never padded.
TEST_F(SavedGame, ReadingRules) {
    GameUnderWay();
    const auto base = SplitLines(GameStateText());
    struct Case {
        const char* name;
        int line;  // replaced line, from 1
        std::string text;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"T with a trailing blank", PlayerLine(3, 7), "T ", [] { EXPECT_FALSE(players[3].isComputer); }},
        {"lower-case t", PlayerLine(3, 7), "t", [] { EXPECT_FALSE(players[3].isComputer); }},
        {"TRUE", PlayerLine(1, 8), "TRUE", [] { EXPECT_FALSE(players[1].spareFlag); }},
        {"empty Boolean", PlayerLine(3, 7), "", [] { EXPECT_FALSE(players[3].isComputer); }},
        {"blanks around a number", PlayerLine(1, 2), " \t 9   and words", [] { EXPECT_EQ(players[1].position, 9); }},
        {"number on the next line", PlayerLine(1, 2), "\r\n9", [] { EXPECT_EQ(players[1].position, 9); }},
        {"explicit plus", PlayerLine(1, 5), "+2", [] { EXPECT_EQ(players[1].dismissCards, 2); }},
        {"the largest byte", PlayerLine(1, 5), "255", [] { EXPECT_EQ(players[1].dismissCards, 255); }},
        {"minus zero", PlayerLine(1, 5), "-0", [] { EXPECT_EQ(players[1].dismissCards, 0); }},
        {"plain integer cash", PlayerLine(1, 3), "18500", [] { EXPECT_EQ(players[1].cash, 18500); }},
        {"short real", PlayerLine(1, 3), "2.5e3 x", [] { EXPECT_EQ(players[1].cash, 2500); }},
        {"no cash at all", PlayerLine(1, 3), "0", [] { EXPECT_EQ(players[1].cash, 0); }},
        {"name cut to ten", PlayerLine(1, 6), "ABCDEFGHIJKLMNOP", [] { EXPECT_EQ(players[1].name, "ABCDEFGHIJ"); }},
        {"short name kept as it stands", PlayerLine(1, 6), "  BO", [] { EXPECT_EQ(players[1].name, "  BO"); }},
        {"lone LF belongs to the line", PlayerLine(1, 6), "AB\nCD", [] { EXPECT_EQ(players[1].name, "AB\nCD"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = base;
        lines[c.line - 1] = c.text;
        // Without the reset, a check could pass on what the case before had loaded.
        ResetGameState();
        ASSERT_EQ(Load(JoinLines(lines)), LoadOutcome::Loaded);
        c.check();
    }
}

// A load must check the whole of the game's own lines before it changes any global. No case resets
// the state, so a value that slipped through would also show in the cases after it.
TEST_F(SavedGame, DamagedFilesLeaveTheStateAlone) {
    GameUnderWay();
    const auto base = SplitLines(GameStateText());
    using Edits = std::vector<std::pair<int, std::string>>;  // line from 1, its new text
    struct Case {
        const char* name;
        Edits edits;
    };
    // The player count of GameUnderWay, which BusinessLine needs because each player moves the
    // businesses down by eight lines.
    const int n = 3;
    // Each case is meant to have one reason to fail. The case with only one player left therefore
    // also takes square 7 from player 3, or an owner who has left would be reason enough. Offices
    // 261 has the low byte 5, just what square 38 really has, so only a range check made before
    // the value is narrowed to a byte can notice it.
    const std::vector<Case> cases = {
        // values that do not read as numbers
        {"letters in cash", {{PlayerLine(1, 3), "25OOO"}}},
        {"digits and letters", {{PlayerLine(1, 1), "15x"}}},
        {"a sign alone", {{PlayerLine(1, 4), "-"}}},
        {"a real where a whole number stands", {{PlayerLine(1, 5), "1.5"}}},
        {"a point without a fraction", {{PlayerLine(1, 3), "25000."}}},
        {"an exponent without digits", {{PlayerLine(1, 3), "2.5E"}}},
        {"cash beyond the game's reals", {{PlayerLine(1, 3), "1E39"}}},
        {"a number beyond 32 bits", {{BusinessLine(n, 0, 1), "99999999999"}}},
        {"a bad number in the last line", {{BusinessLine(n, 31, 2), "O"}}},
        // values that read but no game can hold
        {"one player", {{2, "1"}}},
        {"seven players", {{2, "7"}}},
        {"current player 0", {{1, "0"}}},
        {"current player beyond the count", {{1, "4"}}},
        {"not a token", {{PlayerLine(1, 1), "10"}}},
        {"beyond the tokens", {{PlayerLine(1, 1), "19"}}},
        {"two players on one token", {{PlayerLine(1, 1), "18"}}},
        {"position 0", {{PlayerLine(1, 2), "0"}}},
        {"position 45 of a player who has left", {{PlayerLine(2, 2), "45"}}},
        {"court counter 4", {{PlayerLine(3, 4), "4"}}},
        {"in court away from the court", {{PlayerLine(1, 4), "1"}}},
        {"six offices", {{BusinessLine(n, 26, 1), "6"}}},
        {"offices outside the colour groups", {{BusinessLine(n, 2, 1), "1"}}},  // square 6
        {"owner beyond the count", {{BusinessLine(n, 0, 2), "4"}}},
        {"owner who has left", {{BusinessLine(n, 0, 2), "2"}}},
        {"only one player left", {{PlayerLine(3, 1), "0"}, {BusinessLine(n, 3, 2), "0"}}},
        // numbers beyond a byte, which its low eight bits would make a
        // value that reads well (44, 1, 3, 255, ...)
        {"square 300", {{PlayerLine(1, 2), "300"}}},
        {"square 65537", {{PlayerLine(1, 2), "65537"}}},
        {"259 players", {{2, "259"}}},
        {"current player 257", {{1, "257"}}},
        {"token 267", {{PlayerLine(1, 1), "267"}}},
        {"court counter 258", {{PlayerLine(3, 4), "258"}}},
        {"release cards -1", {{PlayerLine(1, 5), "-1"}}},
        {"release cards 256", {{PlayerLine(1, 5), "256"}}},
        {"offices 261", {{BusinessLine(n, 26, 1), "261"}}},
        {"owner 257", {{BusinessLine(n, 0, 2), "257"}}},
        {"owner -255", {{BusinessLine(n, 0, 2), "-255"}}},
        // no payment takes a player below nothing
        {"negative cash", {{PlayerLine(1, 3), "-1.5000000000E+03"}}},
        {"negative cash of a player who has left", {{PlayerLine(2, 3), "-1"}}},
        {"cash below zero by a cent", {{PlayerLine(3, 3), "-0.01"}}},
    };
    const std::string before = GameStateText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = base;
        for (const auto& [line, text] : c.edits) lines[line - 1] = text;
        EXPECT_EQ(Load(JoinLines(lines)), LoadOutcome::Damaged);
        EXPECT_EQ(GameStateText(), before);
    }
}

// What GameUnderWay's players might have seen happen lately.
std::vector<GameEvent> SomeEvents() {
    // The Paid event leaves player and square at 0, and both are still written; as the payer,
    // player 0 is the bank. Whole and broken amounts are mixed because the text has no trailing
    // zeros: 4000, 1234.56 and 0.5.
    return {
        {.kind = EventKind::Turn, .player = 3},
        {.kind = EventKind::Rolled, .player = 3, .die1 = 2, .die2 = 2},
        {.kind = EventKind::Paid, .other = 3, .amount = 4000, .why = Why::PayCheck},
        {.kind = EventKind::Dealt, .player = 1, .other = 3, .square = 7, .amount = 1234.56},
        {.kind = EventKind::Prison, .player = 2, .other = 1, .amount = 0.5},
    };
}

TEST_F(SavedGame, TheLastEventsFollowTheGamesOwnLinesAndLoadAgain) {
    GameUnderWay();
    const std::string standard = StandardGameStateText();
    EXPECT_EQ(GameStateText(), standard) << "nothing to keep: the file as the game's own format has it";

    SetKeptEvents(SomeEvents());
    const std::string text = GameStateText();
    // The game's own lines must stay the same byte for byte, with the block only added after them.
    // It is an ASSERT because the next check takes the block from standard.size() on.
    ASSERT_EQ(text.substr(0, standard.size()), standard);
    EXPECT_EQ(SplitLines(text.substr(standard.size())), (std::vector<std::string>{
                                                            "[Valmorada]",
                                                            "version = 1",
                                                            "event = turn player=3",
                                                            "event = rolled player=3 dice=2,2",
                                                            "event = paid player=0 other=3 square=0 amount=4000 why=pay-check",
                                                            "event = dealt player=1 other=3 square=7 amount=1234.56",
                                                            "event = prison player=2 other=1 amount=0.5",
                                                            "[end]",
                                                        }));
    ResetGameState();
    ASSERT_EQ(Load(text), LoadOutcome::Loaded);
    EXPECT_EQ(KeptEvents(), SomeEvents());
    EXPECT_EQ(GameStateText(), text);

    // A file of the game's own lines alone (any older one) loads, with
    // nothing that happened before it.
    ASSERT_EQ(Load(standard), LoadOutcome::Loaded);
    // The five events of the load before were still kept, with no reset in between, so it is this
    // load that cleared them.
    EXPECT_TRUE(KeptEvents().empty());
}

// The block may fail in two ways, and in both the game's own lines are loaded and all events
// dropped. Unlike those lines, the block may end its lines with CR, LF or both.
TEST_F(SavedGame, ABlockNewerOrDamagedLeavesTheGameLoadedAndTheEventsOut) {
    GameUnderWay();
    const std::string standard = StandardGameStateText();
    const std::string start = "[Valmorada]\r\nversion = 1\r\n";
    const std::string turn = "event = turn player=3\r\n";
    const std::string end = "[end]\r\n";
    // Each of these turns would be read on its own, so only their number can make the block fail.
    std::string thirtyOne;
    for (int i = 0; i < 31; ++i) thirtyOne += turn;
    // The version is judged before the rest: the version 3 block has an unknown key and no end,
    // yet it counts as newer and not as damaged, and so does a number too large for an int. The
    // level line would be valid in version 2 and fails only because its block says version 1. In
    // the line that is too long only trailing blanks are added, which leaves its length as the
    // reason.
    struct Case {
        const char* what;
        std::string block;
        LoadOutcome outcome;
        std::size_t events;  // kept after the load
    } cases[] = {
        {"read", start + turn + turn + end, LoadOutcome::Loaded, 2},
        {"an empty block", start + end, LoadOutcome::Loaded, 0},
        {"blanks about the keys and values, bare line ends", "[Valmorada]\nversion=1\r  event   =  turn  player=3 \n[end]",
         LoadOutcome::Loaded, 1},
        {"lines after its end", start + turn + end + "what = ever\r\n", LoadOutcome::Loaded, 1},
        {"other lines after the game's: none of ours", "what = ever\r\n" + start + turn + end, LoadOutcome::Loaded, 0},
        {"version 3", "[Valmorada]\r\nversion = 3\r\nlevel = strong\r\n" + turn, LoadOutcome::LoadedNewerLeftOut, 0},
        {"a version beyond any int", "[Valmorada]\r\nversion = 123456789012\r\n", LoadOutcome::LoadedNewerLeftOut, 0},
        {"version 0", "[Valmorada]\r\nversion = 0\r\n" + turn + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"no version", "[Valmorada]\r\n" + turn + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a version in words", "[Valmorada]\r\nversion = one\r\n" + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"cut short of its end", start + turn, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a key no version 1 has", start + "level = 2 strong\r\n" + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a line without =", start + "event turn player=3\r\n" + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a kind of event nobody knows", start + "event = flew player=3\r\n" + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a field missing", start + "event = rolled player=3\r\n" + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a field too many", start + "event = turn player=3 square=4\r\n" + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a player beyond the game's three", start + "event = turn player=4\r\n" + end,
         LoadOutcome::LoadedDamagedLeftOut, 0},
        {"square 45", start + "event = bought player=1 square=45 amount=1\r\n" + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a negative amount", start + "event = bought player=1 square=4 amount=-1\r\n" + end,
         LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a payment of the bank to itself", start + "event = paid player=0 other=0 square=0 amount=1 why=card\r\n" + end,
         LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a reason the kind never gives", start + "event = left player=1 why=rent\r\n" + end,
         LoadOutcome::LoadedDamagedLeftOut, 0},
        {"more events than are kept", start + thirtyOne + end, LoadOutcome::LoadedDamagedLeftOut, 0},
        {"a line too long", start + "event = turn player=3" + std::string(300, ' ') + "\r\n" + end,
         LoadOutcome::LoadedDamagedLeftOut, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        // Events are set before each load, so a count of 0 means that the load dropped them and
        // not that there were none.
        SetKeptEvents(SomeEvents());
        EXPECT_EQ(Load(standard + c.block), c.outcome);
        EXPECT_EQ(StandardGameStateText(), standard);
        EXPECT_EQ(KeptEvents().size(), c.events);
    }
}

// The seats' levels and the refused offers come after the events, in a block
// of version 2 (version 1 has no place for them), and load again; a seat
// playing Classic, the default, needs no line, and a file without them
// (any older one) loads every seat as Classic with nothing refused.
TEST_F(SavedGame, LevelsAndRefusedOffersAreKeptInTheBlockOfVersionTwo) {
    GameUnderWay();
    const std::string standard = StandardGameStateText();
    SetKeptEvents({{.kind = EventKind::Turn, .player = 3}});
    gameState.levels[2] = ComputerLevel::Strong;
    gameState.levels[3] = ComputerLevel::Easy;
    // An offer holds two different players, two sets of squares as bits, and an amount. In the
    // text an empty set becomes "-", squares 13 and 15 become "13,15", and -1250.5 is written with
    // two decimals while the whole 7700 has none.
    gameState.refusedDeals = {{2, 1, 0, SquareBit(11), 7700}, {3, 1, SquareBit(13) | SquareBit(15), SquareBit(2), -1250.5}};
    const std::string text = GameStateText();
    EXPECT_EQ(SplitLines(text.substr(standard.size())), (std::vector<std::string>{
                                                            "[Valmorada]",
                                                            "version = 2",
                                                            "event = turn player=3",
                                                            "level = 2 strong",
                                                            "level = 3 easy",
                                                            "refused = 2 1 - 11 7700",
                                                            "refused = 3 1 13,15 2 -1250.50",
                                                            "[end]",
                                                        }));
    // Copied first, because the reset and the load both overwrite gameState.
    const auto levels = gameState.levels;
    const auto refused = gameState.refusedDeals;
    ResetGameState();
    ASSERT_EQ(Load(text), LoadOutcome::Loaded);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(gameState.levels[p], levels[p]) << p;
    EXPECT_EQ(gameState.refusedDeals, refused);
    EXPECT_EQ(GameStateText(), text);

    // No reset comes before this load, so the levels and offers of the load above are still in
    // place and it must put the defaults back itself.
    ASSERT_EQ(Load(standard), LoadOutcome::Loaded);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(gameState.levels[p], ComputerLevel::Classic);
    EXPECT_TRUE(gameState.refusedDeals.empty());
}

TEST_F(SavedGame, ALevelOrRefusedOfferNoGameWritesLeavesTheBlockOut) {
    GameUnderWay();
    const std::string standard = StandardGameStateText();
    const std::string start = "[Valmorada]\r\nversion = 2\r\n", end = "[end]\r\n";
    // Each line stands alone between a valid start and end, so the outcome depends on it alone.
    // The offers that read have an empty set on one side, once the first and once the second, and
    // one has a negative amount: both are allowed, but two empty sets are not.
    struct Case {
        const char* line;
        bool read;
    } cases[] = {
        {"level = 3 strong", true},
        {"level = 3 STRONG", false},  // the game writes its words in small letters
        {"level = 3 classic", false},  // Classic is no line
        {"level = 4 easy", false},     // a seat beyond the game's three
        {"level = 0 easy", false},
        {"level = 3 hard", false},
        {"level = 3", false},
        {"refused = 2 1 - 11 7700", true},
        {"refused = 2 1 13,15 - -300", true},
        {"refused = 2 2 - 11 7700", false},    // a player with himself
        {"refused = 2 4 - 11 7700", false},    // a player beyond the game's
        {"refused = 2 1 - - 7700", false},     // no business either way
        {"refused = 2 1 12 - 7700", false},    // the COURT ROOM is no business
        {"refused = 2 1 11 11 7700", false},   // one business both ways
        {"refused = 2 1 11,11 - 7700", false},
        {"refused = 2 1 - 11 lots", false},
        {"refused = 2 1 - 11", false},
        {"refused = 2 1 - 45 7700", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ResetGameState();
        EXPECT_EQ(Load(standard + start + c.line + "\r\n" + end),
                  c.read ? LoadOutcome::Loaded : LoadOutcome::LoadedDamagedLeftOut);
        EXPECT_EQ(StandardGameStateText(), standard);
        // For a line that reads, only the outcome is checked here; the test before this one
        // compares the values. A line that fails must leave no trace of itself.
        if (!c.read) {
            for (int p = 1; p <= 6; ++p) EXPECT_EQ(gameState.levels[p], ComputerLevel::Classic);
            EXPECT_TRUE(gameState.refusedDeals.empty());
        }
    }
}

// Two games as the game saved them (the golden games' end states, in play).
std::vector<std::string> RealSaves() {
    std::vector<std::string> saves;
    for (const char* name : {"human.state", "human_loaded.state"})
        saves.push_back(ReadBytes(std::string(VALMORADA_GOLDEN_DIR) + "/" + name));
    return saves;
}

TEST_F(SavedGame, AFileCutShortIsDamagedAndABlockCutShortIsLeftOut) {
    for (const std::string& full : RealSaves()) {
        // Their game's own lines, then the block of the events.
        const std::size_t block = full.find("[Valmorada]\r\n");
        // All offsets below count from the start of the block, so the test cannot go on without
        // it.
        ASSERT_NE(block, std::string::npos);
        const std::string standard = full.substr(0, block);
        ASSERT_EQ(standard.substr(standard.size() - 3), "F\r\n");  // the last business is not in bankruptcy
        ASSERT_EQ(full.substr(full.size() - 7), "[end]\r\n");
        // Every cut. In the game's own lines only one that keeps the last
        // field, its line end aside, is the game; any other misses a field,
        // though a missing "F" would read as false all the same. In the block
        // the game is whole and loads; the events only with the block's end.
        for (std::size_t cut = 0; cut <= full.size(); ++cut) {
            SCOPED_TRACE("cut after " + std::to_string(cut) + " of " + std::to_string(full.size()) + " bytes");
            // This gives a state unlike the file's before each cut, so a load that fails but has
            // already changed something is noticed.
            GameUnderWay();
            const std::string before = GameStateText();
            const LoadOutcome outcome = Load(full.substr(0, cut));
            // The 2 stands for the closing CR LF. Three cuts keep the whole last field: before the
            // CR, between CR and LF, and after both.
            if (cut < standard.size() - 2) {
                ASSERT_EQ(outcome, LoadOutcome::Damaged);
                EXPECT_EQ(GameStateText(), before);
                continue;
            }
            EXPECT_EQ(StandardGameStateText(), standard);
            // The same holds for the block: "[end]" counts even when its own line end is cut off
            // in part or whole.
            if (cut >= full.size() - 2) {
                ASSERT_EQ(outcome, LoadOutcome::Loaded);
                EXPECT_EQ(GameStateText(), full);
            } else if (cut < block + std::string("[Valmorada]").size()) {
                ASSERT_EQ(outcome, LoadOutcome::Loaded);  // no block begun: a file of the game's own lines
                EXPECT_TRUE(KeptEvents().empty());
            } else {
                // A heading cut to "[Valm" is not yet a block, but from its closing bracket on,
                // eleven characters in, one has begun and needs its end.
                ASSERT_EQ(outcome, LoadOutcome::LoadedDamagedLeftOut);
                EXPECT_TRUE(KeptEvents().empty());
            }
        }
        // Ctrl-Z ends the file as its end does.
        GameUnderWay();
        // The literal is in two pieces because a hex escape takes every hex digit that follows it,
        // and "\x1a5" would be read as a single number.
        EXPECT_EQ(Load(full + "\x1a" "5\r\n1\r\nT\r\n"), LoadOutcome::Loaded);
        EXPECT_EQ(GameStateText(), full);
        std::string early = full;
        // Everything after the byte is hidden, so halfway through the game's own lines it acts as
        // a cut there does, and halfway through the block as a cut in the block.
        early[standard.size() / 2] = '\x1a';
        EXPECT_EQ(Load(early), LoadOutcome::Damaged);
        early = full;
        early[block + (full.size() - block) / 2] = '\x1a';
        EXPECT_EQ(Load(early), LoadOutcome::LoadedDamagedLeftOut);
    }
}

TEST_F(SavedGame, MissingFile) {
    EXPECT_EQ(ReadGameStateFile(dir.File("GAME.PLY")), LoadOutcome::Missing);
    // Not a file either: nothing to wait on or read for ever.
    for (const auto& c : kSpecialFiles) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PlaceSpecialFile(dir.File("GAME.PLY"), c.kind));
        EXPECT_EQ(ReadGameStateFile(dir.File("GAME.PLY")), LoadOutcome::Missing);
    }
}

// Sorted, because a directory is listed in no fixed order. Tests compare the whole list, so a new
// file left behind by a save would show up as an extra name.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SavedGame, AFailedWriteKeepsTheEarlierFile) {
    GameUnderWay();
    const std::string path = dir.Write("GAME.PLY", "the earlier saved game\r\n");
    const std::string earlier = ReadBytes(path);

    {
        FullDisk full(100);  // the new file cannot be written whole
        EXPECT_FALSE(WriteGameStateFile(path));
    }
    EXPECT_EQ(ReadBytes(path), earlier);

    // A parent that is no directory.
    const std::string plain = dir.Write("plain", "x");
    EXPECT_FALSE(WriteGameStateFile(plain + "/GAME.PLY"));

    // A folder in the way cannot be replaced.
    const std::string folder = dir.File("folder");
    // The folder has something in it so that the check below can tell an untouched folder from one
    // removed and made again.
    std::filesystem::create_directories(folder + "/inside");
    EXPECT_FALSE(WriteGameStateFile(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
    std::filesystem::remove_all(folder);

    // A write-protected directory (root writes there regardless).
    if (geteuid() != 0) {
        // Without write permission on the directory, no file can be created in it and no name
        // replaced.
        ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
        EXPECT_FALSE(WriteGameStateFile(path));
        EXPECT_EQ(ReadBytes(path), earlier);
        // The checks above are EXPECTs, so a failure there still comes to this line. The save
        // below needs the permission back.
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    }

    // Nothing is left beside it, and a save that can be written replaces it.
    ASSERT_TRUE(WriteGameStateFile(path));
    EXPECT_EQ(ReadBytes(path), GameStateText());
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"GAME.PLY", "plain"}));
}

// The browser edition's storage: a save counts only once the keeper has it,
// and one it refuses leaves the earlier file, as a full disk does.
struct Keeper {
    // Static, because Keep is a static member and has no object to look in. So kept also outlives
    // the Keeper and can be read after its block.
    static inline bool answer = true;
    static inline std::vector<std::pair<std::string, std::string>> kept;
    static bool Keep(const std::string& path, const std::string& text) {
        kept.emplace_back(path, text);
        return answer;
    }
    Keeper() { SetSavedGameKeeper(Keep); }
    // Taking the hook away in the destructor keeps it from reaching other tests, also when a
    // failed ASSERT leaves the block early.
    ~Keeper() { SetSavedGameKeeper(nullptr); }
};

TEST_F(SavedGame, ASaveCountsOnlyOnceItsKeeperHasIt) {
    GameUnderWay();
    const std::string path = dir.Write("GAME.PLY", "the earlier saved game\r\n");
    {
        Keeper keeper;
        Keeper::answer = false;
        // The text is given to the keeper before GAME.PLY is replaced; once the keeper says no,
        // the file must not change.
        EXPECT_FALSE(WriteGameStateFile(path));
        EXPECT_EQ(ReadBytes(path), "the earlier saved game\r\n");
        Keeper::answer = true;
        EXPECT_TRUE(WriteGameStateFile(path));
    }
    EXPECT_EQ(ReadBytes(path), GameStateText());
    // Keep records a text before it answers, so the refused save is entry 0 and the accepted one
    // entry 1.
    ASSERT_EQ(Keeper::kept.size(), 2u);
    EXPECT_EQ(Keeper::kept[1], std::make_pair(path, GameStateText()));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"GAME.PLY"}));
}

// The page's copy of the saved game may be older than its storage: a load
// reads the file as the fetcher leaves it, gone included.
TEST_F(SavedGame, ALoadReadsTheFileAsItsFetcherLeavesIt) {
    GameUnderWay();
    // Static, so that the lambda below can use it without a capture.
    static std::string fetched;
    fetched = GameStateText();
    const std::string path = dir.Write("GAME.PLY", "the page's older copy\r\n");
    // An empty text stands for a saved game that is gone from the storage, and the lambda then
    // deletes the file; otherwise it overwrites the older copy before the load opens it.
    SetSavedGameFetcher([](const std::string& at) {
        if (fetched.empty())
            std::filesystem::remove(at);
        else
            std::ofstream(at, std::ios::binary) << fetched;
    });
    // Set to a wrong value, so the 3 below must come from the fetched text.
    playerCount = 0;
    EXPECT_EQ(ReadGameStateFile(path), LoadOutcome::Loaded);
    EXPECT_EQ(playerCount, 3);
    fetched.clear();
    EXPECT_EQ(ReadGameStateFile(path), LoadOutcome::Missing);
    // The hook is global and would act on later tests. No ASSERT comes before this line, so a
    // failed check does not skip it.
    SetSavedGameFetcher(nullptr);
}

// A save that opened the name and wrote to it would wait for a reader of the FIFO or change the
// file behind a link. The save must put a new regular file at the name instead.
TEST_F(SavedGame, WhateverStandsAtTheNameIsReplacedNotWrittenInto) {
    GameUnderWay();
    struct Case {
        const char* what;
        // Returns what the system call returns, 0 on success, which the test checks before it
        // saves.
        std::function<int(const std::string& path, const std::string& other)> plant;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& path, const std::string&) { return mkfifo(path.c_str(), 0644); }},
        {"a link to another file",
         [](const std::string& path, const std::string& other) { return symlink(other.c_str(), path.c_str()); }},
        {"a hard link to another file",
         [](const std::string& path, const std::string& other) { return link(other.c_str(), path.c_str()); }},
        // Names beside it that a save might once have used for its new file.
        {"a hard link planted at GAME.PLY.tmp",
         [](const std::string& path, const std::string& other) { return link(other.c_str(), (path + ".tmp").c_str()); }},
        {"a link planted at GAME.PLY.tmp",
         [](const std::string& path, const std::string& other) {
             return symlink(other.c_str(), (path + ".tmp").c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The address of c less the start of the array is the case's index, so each case has a
        // folder of its own. This works only because c is a reference into the array.
        const std::string folder = dir.File(std::to_string(&c - cases));
        std::filesystem::create_directory(folder);
        const std::string path = folder + "/GAME.PLY";
        const std::string other = folder + "/other";
        // Made before plant runs, because a hard link needs an existing file.
        std::ofstream(other) << "another file";
        ASSERT_EQ(c.plant(path, other), 0);

        EXPECT_TRUE(WriteGameStateFile(path));
        struct stat info {};
        // lstat does not follow links, so a symbolic link still standing at the name would be seen
        // as a link and fail the next check.
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(ReadBytes(path), GameStateText());
        EXPECT_EQ(ReadBytes(other), "another file");
    }
}

TEST_F(SavedGame, TwoGamesSavingAtOnceNeverMixTheirFiles) {
    const std::string path = dir.File("GAME.PLY");
    NewTwoPlayerGame();
    const std::string theirs = GameStateText();
    GameUnderWay();
    const std::string mine = GameStateText();
    // With texts of different length, 114 lines against 122, one written over the other in place
    // would leave a tail of the longer one.
    ASSERT_NE(mine.size(), theirs.size());
    constexpr int kSaves = 300;

    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // fork gave the child its own copy of the globals, so this changes nothing in the parent,
        // which goes on saving GameUnderWay.
        NewTwoPlayerGame();
        for (int i = 0; i < kSaves; ++i)
            if (!WriteGameStateFile(path)) _exit(1);
        // _exit skips the exit handlers and does not flush output buffered before the fork, so the
        // child hands over nothing but its status.
        _exit(0);
    }
    int mixed = 0, failed = 0;
    std::string seen;
    for (int i = 0; i < kSaves; ++i) {
        if (!WriteGameStateFile(path)) ++failed;
        const std::string now = ReadBytes(path);
        // After each save the file must hold one of the two texts in full, since the other process
        // may have saved in between. The first text that is neither is kept for the message.
        if (now != mine && now != theirs && ++mixed == 1) seen = now;
    }
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other game's saves failed";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(mixed, 0) << "for example:\n" << seen;
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"GAME.PLY"}));
}

TEST_F(SavedGame, ASavedFileGetsTheModeOfAPlainNewFile) {
    GameUnderWay();
    const std::string path = dir.File("GAME.PLY");
    // A mask of 022 must give 0644, 077 must give 0600 and 0 must give 0666. From the second pass
    // on GAME.PLY is already there with the mode of the pass before, and still the current mask
    // decides.
    for (mode_t mask : {022, 077, 0}) {
        SCOPED_TRACE(mask);
        const mode_t old = umask(mask);
        const bool written = WriteGameStateFile(path);
        // The mask belongs to the whole process, so it is put back before the ASSERT can leave the
        // test.
        umask(old);
        ASSERT_TRUE(written);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    }
}

TEST_F(SavedGame, TheRunnersStateGoesIntoAPipeInPlaceAndNeverWaitsForAReader) {
    GameUnderWay();
    const std::string fifo = dir.File("state");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    // Nobody reads: a failure at once, and the FIFO stays.
    EXPECT_FALSE(WriteGameStateOutput(fifo));

    // Opening a FIFO for reading waits for a writer unless O_NONBLOCK is given. The reader must be
    // open before the write, which fails at once without one.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(WriteGameStateOutput(fifo));
    // Nothing is read until the write has returned, so the text waits in the pipe. The buffer is
    // longer than the text, and one read takes it all.
    std::string received(8192, '\0');
    const ssize_t got = read(reader, received.data(), received.size());
    close(reader);
    // A failed read gives -1, which as a size would be huge; taken as 0 it makes the comparison
    // below fail plainly.
    received.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    EXPECT_EQ(received, GameStateText());

    struct stat info {};
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"state"}));

    // A file is replaced as GAME.PLY is; a link to one (/dev/stdout to a
    // file) stays, and the file it names is replaced.
    EXPECT_TRUE(WriteGameStateOutput(dir.File("state.txt")));
    EXPECT_EQ(ReadBytes(dir.File("state.txt")), GameStateText());
    std::filesystem::create_directory(dir.File("out"));
    const std::string named = dir.Write("out/named.txt", "before");
    ASSERT_EQ(symlink(named.c_str(), dir.File("link").c_str()), 0);
    // WriteGameStateFile would put a file in the link's place; this call follows the link and
    // replaces the file at its end.
    EXPECT_TRUE(WriteGameStateOutput(dir.File("link")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link")));
    EXPECT_EQ(ReadBytes(named), GameStateText());
    EXPECT_EQ(Names(dir.File("out")), (std::vector<std::string>{"named.txt"}));
}

}  // namespace
