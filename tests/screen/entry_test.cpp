// The name and amount boxes: what typing gives back, what the box shows while
// it waits, and the screen put back when it closes.
#include "screen/entry.h"
#include "screen_support.h"

namespace {

class EntryTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        FlipPages();
        PaintPatterns();
        shown = CopyPage(visualPage);
        hidden = CopyPage(activePage);
    }
    void ExpectScreenRestored() {
        EXPECT_TRUE(CopyPage(visualPage) == shown) << "shown page not restored";
        EXPECT_TRUE(CopyPage(activePage) == hidden) << "hidden page touched";
        EXPECT_EQ(GetActivePage(), activePage);
    }
    Page shown, hidden;
};

TEST_F(EntryTest, NameIsCapitalisedCutAndCentred) {
    struct Case {
        const char* keys;
        const char* name;
    } cases[] = {
        {"\"bob\" ENTER", "    BOB"},
        {"ENTER", "      "},                              // a blank name: one blank, centred
        {"\"abcdefghijk\" ENTER", "ABCDEFGHIJ"},          // the eleventh letter is ignored
        {"\"abcdefghijk\" BS ENTER", " ABCDEFGHI"},       // ...and Backspace takes the tenth
        {"\"abcdefghij\" BS \"z\" ENTER", "ABCDEFGHIZ"},
        {"\"a1b.c;\" ESC TAB ENTER", "    ABC"},         // digits, punctuation, Esc, Tab ignored
        {"\" a b  \" ENTER", "    A B"},                  // leading and inner blanks stay
        {"BS BS \"x\" ENTER", "     X"},
        {"UP DOWN LEFT RIGHT DEL F1 \"jo\" ENTER", "    JO"},  // arrows type no letters
        {"sleep:0 \"a\" \"b\" ENTER", "     B"},     // the a was typed before the box opened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        transcript.clear();
        Keys(c.keys);
        EXPECT_EQ(EnterName("  "), c.name);
        EXPECT_EQ(transcript, (std::vector<std::string>{Tabs({"entry", "  ", std::string("-> ") + c.name})}));
        EXPECT_EQ(platform().keysLeft(), 0u);
        ExpectScreenRestored();
    }
}

// The font's accented letters are letters too, in capitals like the rest;
// the transcript writes them as UTF-8.
TEST_F(EntryTest, NamesTakeTheFontsAccentedLetters) {
    struct Case {
        const char* keys;
        const char* name;      // in the font's characters
        const char* written;   // as the transcript has it
    } cases[] = {
        {"\"jos\" code:130 ENTER", "   JOS\x90", "   JOS\xC3\x89"},                       // é: É
        {"code:164 code:163 code:164 \"ez\" ENTER", "   \xA5\xE9\xA5" "EZ", "   \xC3\x91\xC3\x9A\xC3\x91" "EZ"},  // ñúñ
        {"code:181 code:214 code:224 ENTER", "    \xB5\xD6\xE0", "    \xC3\x81\xC3\x8D\xC3\x93"},  // ÁÍÓ as typed
        {"\"a\" code:225 code:171 code:173 code:168 ENTER", "    A\xE1", "    A\xC3\x9F"},  // ß stays; ½ ¡ ¿ are no letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        transcript.clear();
        Keys(c.keys);
        EXPECT_EQ(EnterName("  "), c.name);
        EXPECT_EQ(transcript, (std::vector<std::string>{Tabs({"entry", "  ", std::string("-> ") + c.written})}));
    }
}

TEST_F(EntryTest, AmountTakesSixDigitsAndReadsThemAsDollars) {
    struct Case {
        const char* keys;
        double amount;
    } cases[] = {
        {"\"1234567\" ENTER", 123457},   // the seventh digit replaces the sixth
        {"\"123456\" BS ENTER", 12345},
        {"\"007\" ENTER", 7},
        {"ENTER", 0},
        {"BS BS ENTER", 0},
        {"ESC \"5\" ESC ENTER", 5},
        {"\"1a2-b3 \" UP ENTER", 123},  // letters, blanks, signs and arrows ignored
        {"\"999999\" ENTER", 999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        transcript.clear();
        Keys(c.keys);
        EXPECT_EQ(EnterAmount("PRICE OF THIS BUSINESS"), c.amount);
        EXPECT_EQ(transcript, (std::vector<std::string>{Tabs(
                                  {"entry", "PRICE OF THIS BUSINESS",
                                   "-> " + std::to_string(static_cast<long>(c.amount))})}));
        EXPECT_EQ(platform().keysLeft(), 0u);
        ExpectScreenRestored();
    }
}

TEST_F(EntryTest, BoxShowsPromptLabelHintAndTheFieldAsTyped) {
    struct Seen {
        std::string prompt, label, hint, field;
    };
    std::vector<Seen> seen;
    Page p;
    watch.onWait = [&] {
        const int v = GetVisualPage();
        p = CopyPage(v);
        seen.push_back({ReadText(v, 320 - 11 * 8, 111, 22, 15), ReadText(v, 181, 127, 14, 15),
                        ReadText(v, 221, 142, 25, 15), ReadText(v, 293, 127, 6, 1)});
    };
    Keys("\"12\" BS ENTER");
    EnterAmount("PRICE OF THIS BUSINESS");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].prompt, "PRICE OF THIS BUSINESS");
    EXPECT_EQ(seen[0].label, "Enter amount :");
    EXPECT_EQ(seen[0].hint, "Press <ENTER> when done. ");
    EXPECT_EQ(seen[0].field, "      ");
    EXPECT_EQ(seen[1].field, "1     ");
    EXPECT_EQ(seen[2].field, "12    ");
    EXPECT_EQ(seen[3].field, "1     ");
    // The field (293, 127)-(341, 135) is light cyan in the blue box with a black outline.
    EXPECT_TRUE(AllColour(p, 301, 127, 341, 135, 11));
    EXPECT_EQ(PixelOf(p, 342, 130), 1);
    EXPECT_EQ(PixelOf(p, 165, 100), 0);
    EXPECT_EQ(PixelOf(p, 475, 150), 0);
    EXPECT_TRUE(SameOutside(p, shown, 165, 100, 475, 150));
    ExpectScreenRestored();

    seen.clear();
    Keys("\"ann\" ENTER");
    EnterName("  ");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].label, "Enter name :  ");
    EXPECT_TRUE(AllColour(p, 317, 127, 373, 135, 11));              // ten places wide
    EXPECT_EQ(PixelOf(p, 374, 130), 1);
}

}  // namespace
