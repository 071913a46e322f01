#include "state/card_text.h"

#include <optional>

#include "base/code_page.h"
#include "state/text_lines.h"
#include "state/translation.h"

namespace {

constexpr std::size_t kCardLineWidth = 50;

// The file as it was first read: a card's text is read at every draw and at
// every F5, and the file does not change under a game.
std::optional<std::string> gCardFile;

}  // namespace

bool ReadCardLines(int card, CardText& lines) {
    if (!gCardFile) {
        std::string data;
        if (!ReadWholeFile(InLanguage("Surprise.txt").c_str(), data)) return false;
        gCardFile = CodePageFromFile(data);
    }
    TextBuffer in{*gCardFile};
    lines = {};
    for (int k = 1; k <= card; ++k) {
        for (std::string& line : lines) {
            ReadTextLine(in, line, kCardLineWidth);
        }
    }
    return true;
}

void ForgetCardTexts() { gCardFile.reset(); }
