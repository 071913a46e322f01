#include "state/card_text.h"

#include <optional>

#include "state/text_lines.h"

namespace {

constexpr std::size_t kCardLineWidth = 50;

// The file as it was first read: a card's text is read at every draw and at
// every F5, and the file does not change under a game.
std::optional<std::string> gCardFile;

}  // namespace

bool ReadCardLines(int card, CardText& lines) {
    if (!gCardFile) {
        std::string data;
        if (!ReadWholeFile("Surprise.txt", data)) return false;
        gCardFile = std::move(data);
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
