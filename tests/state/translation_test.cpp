/*
 * Checks how texts are translated and how they are turned into the font's one-byte characters. The
 * placeholder, parsing and code page cases work on text in memory. The language cases write files
 * under lang/ and then call SetLanguage, which changes what Tr, Language, InLanguage and
 * squareNames give for the whole process. Since lang/ is found from the working directory, the
 * fixture moves into a scratch folder first and goes back to English and the old directory after
 * each case.
 */
#include "state/translation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/code_page.h"
#include "state/game_state.h"
#include "state/temp_dir.h"

namespace {

TEST(Translation, ValuesGoWhereTheTranslationPutsThem) {
    // A value is put in as it is and not searched again: with "%2" as the only value, the text's
    // own %2 becomes empty and %1 becomes the characters "%2".
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    } cases[] = {
        {"%1 Selling %2", {"ANN", "FIZZ COLA"}, "ANN Selling FIZZ COLA"},
        {"%2, vendido por %1", {"ANN", "FIZZ COLA"}, "FIZZ COLA, vendido por ANN"},
        {"%1 and %1", {"x"}, "x and x"},
        {"100% sure, %3 is not given", {"a"}, "100% sure,  is not given"},
        {"a value holding %2 stays as it is: %1", {"%2"}, "a value holding  stays as it is: %2"},
        {"ends with %", {}, "ends with %"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillIn(c.text, c.values), c.filled) << c.text;
    EXPECT_EQ(Tr("You owe $%1, You have $%2", " 1200", 7), "You owe $ 1200, You have $7");
}

TEST(Translation, TheFileIsReadIntoTheFontsLettersAndItsFaultsAreNamed) {
    // The literal with \xBF is split before "A QUI" because a hex escape takes every hex digit
    // that follows, and A is one.
    const TranslationFile file = ParseTranslation(
        "# a comment\n"
        "msgid \"Roll the dice \"\n"
        "msgstr \"Tirar los dados\"\n"
        "\n"
        "   msgid \"Say \\\"yes\\\"\"\n"
        "   msgstr \"Di \\\"sí\\\"\"   \n"
        "msgid \"UNTRANSLATED\"\n"
        "msgstr \"\"\n"
        "msgid \"TO WHO?\"\r\n"
        "msgstr \"\xC2\xBF" "A QUI\xC3\x89N?\"\r\n");
    EXPECT_TRUE(file.faults.empty()) << file.faults.front();
    EXPECT_EQ(file.texts.at("Roll the dice "), "Tirar los dados");
    EXPECT_EQ(file.texts.at("Say \"yes\""), "Di \"s\xA1\"");
    // Counted rather than fetched, since at() throws for a key that is not there.
    EXPECT_EQ(file.texts.count("UNTRANSLATED"), 0u) << "an empty translation leaves the English";
    EXPECT_EQ(file.texts.at("TO WHO?"), "\xA8" "A QUI\x90N?");

    struct Damaged {
        const char* text;
        const char* fault;
    } damaged[] = {
        {"msgid \"A\"\nmsgid \"B\"\nmsgstr \"b\"\n", "line 1: an English text without its translation"},
        {"msgstr \"b\"\n", "line 1: a translation without its English text"},
        {"msgid \"A\"\nmsgstr \"a\"\nmsgid \"A\"\nmsgstr \"b\"\n", "line 4: \"A\" translated twice"},
        {"msgid A\n", "line 1: neither msgid \"...\" nor msgstr \"...\""},
        {"msgid \"A\"\nmsgstr \"a\"b\"\nmsgstr \"a\"\n", "line 2: neither msgid \"...\" nor msgstr \"...\""},
        {"msgid \"A\"\n", "line 1: an English text without its translation"},
    };
    for (const Damaged& d : damaged) {
        const TranslationFile f = ParseTranslation(d.text);
        // Must stop here on a wrong count, or faults[0] below could read past the end of an empty
        // list.
        ASSERT_EQ(f.faults.size(), 1u) << d.text;
        EXPECT_EQ(f.faults[0], d.fault);
    }
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
        // Makes lang/ as well as lang/xx, because an ofstream creates no folders.
        std::filesystem::create_directories(dir_.File("lang/xx"));
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    }
    // Runs before dir_ is destroyed, so the process has left the scratch folder by the time it is
    // removed.
    void TearDown() override {
        SetLanguage("en");
        ASSERT_EQ(chdir(cwd_), 0);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // SetLanguage reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_.File(name)) << text; }

    TempDir dir_;
    char cwd_[4096];
};

TEST_F(LanguageTest, ALanguageShowsItsTextsAndEnglishWhereItHasNone) {
    Write("lang/xx.txt", "msgid \"START\"\nmsgstr \"SALIDA\"\nmsgid \"%1 UP\"\nmsgstr \"TURNO DE %1\"\n");
    ASSERT_TRUE(SetLanguage("xx"));
    EXPECT_EQ(Language(), "xx");
    EXPECT_EQ(Tr("%1 UP", "ANN"), "TURNO DE ANN");
    EXPECT_EQ(Tr("Roll the dice "), "Roll the dice ") << "not in the file: English";
    // The squares' names follow, in their places.
    EXPECT_EQ(squareNames[1], "SALIDA            ");
    // A square whose name the file does not translate keeps its English one.
    EXPECT_EQ(squareNames[2], "HARBOR MARKET    ");

    ASSERT_TRUE(SetLanguage("en"));
    EXPECT_EQ(Tr("%1 UP", "ANN"), "ANN UP");
    EXPECT_EQ(squareNames[1], "START             ");
}

TEST_F(LanguageTest, WithoutASoundFileTheGameStaysInEnglish) {
    // One fault is enough to refuse the whole file, and the reason then carries the path and line.
    Write("lang/bad.txt", "msgid \"START\"\n");
    struct Case {
        const char* code;
        const char* why;
    } cases[] = {
        {"none", "cannot read lang/none.txt"},
        {"bad", "lang/bad.txt, line 1: an English text without its translation"},
        {"../xx", "\"../xx\" is no language code"},
        {"", "\"\" is no language code"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(SetLanguage(c.code, &why)) << c.code;
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(Language(), "en");
        EXPECT_EQ(Tr("START"), "START");
    }
}

TEST_F(LanguageTest, TheLanguagesOwnFilesStandInForTheEnglishOnes) {
    // An empty file is a sound one without texts; SetLanguage still needs it to accept xx.
    Write("lang/xx.txt", "");
    Write("lang/xx/help.txt", "AYUDA\n");
    EXPECT_EQ(InLanguage("help.txt"), "help.txt") << "English";
    ASSERT_TRUE(SetLanguage("xx"));
    EXPECT_EQ(InLanguage("help.txt"), "lang/xx/help.txt");
    EXPECT_EQ(InLanguage("Surprise.txt"), "Surprise.txt") << "one the language lacks is the English one";
}

TEST(CodePage, TextFilesAreReadAsUtf8OrAsTheFontsOwnCharacters) {
    // \xB5 alone cannot start a UTF-8 character, so those bytes pass unchanged. The euro sign and
    // the byte-order mark are three bytes each but one character, hence a single "?".
    struct Case {
        const char* what;
        std::string bytes, text;
    } cases[] = {
        {"ASCII", "RENT $70\n", "RENT $70\n"},
        {"UTF-8", "\xC3\x81GUILA \xC2\xA1S\xC3\x8D!\n", "\xB5GUILA \xAD" "S\xD6!\n"},
        {"UTF-8 with what the font lacks", "\xE2\x82\xAC 5", "? 5"},
        {"the code page's own bytes", "\xB5GUILA\n", "\xB5GUILA\n"},
        {"a byte-order mark", "\xEF\xBB\xBFSI", "?SI"},
    };
    for (const Case& c : cases) EXPECT_EQ(CodePageFromFile(c.bytes), c.text) << c.what;
    EXPECT_EQ(Utf8FromCodePage("\xB5\xD6\xE0\xE9\x90\xA5\x9A\xAD\xA8"), "ÁÍÓÚÉÑÜ¡¿");
}

TEST(CodePage, EveryLetterHasItsCapitalWhereTheFontHasOne) {
    // Being a letter does not follow from having a capital: 0xE1 is its own capital and still a
    // letter.
    struct Case {
        int code, upper;
        bool letter;
    } cases[] = {
        {'a', 'A', true}, {'Z', 'Z', true}, {'1', '1', false}, {' ', ' ', false},
        {0xA0, 0xB5, true},  // á Á
        {0xA1, 0xD6, true},  // í Í
        {0xA2, 0xE0, true},  // ó Ó
        {0xA3, 0xE9, true},  // ú Ú
        {0x82, 0x90, true},  // é É
        {0xA4, 0xA5, true},  // ñ Ñ
        {0x81, 0x9A, true},  // ü Ü
        {0xE1, 0xE1, true},  // ß has none
        {0xAD, 0xAD, false},  // ¡
        {0x9E, 0x9E, false},  // ×
        {0xDB, 0xDB, false},  // a block
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageUpper(c.code), c.upper) << c.code;
        EXPECT_EQ(CodePageIsLetter(c.code), c.letter) << c.code;
    }
}

}  // namespace
