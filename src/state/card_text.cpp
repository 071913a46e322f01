#include "state/card_text.h"

#include "state/text_lines.h"

namespace {

constexpr std::size_t kCardLineWidth = 50;

}  // namespace

bool ReadCardLines(int card, CardText& lines) {
    std::string data;
    if (!ReadWholeFile("Surprise.txt", data)) return false;
    TextBuffer in{data};
    lines = {};
    for (int k = 1; k <= card; ++k) {
        for (std::string& line : lines) {
            ReadTextLine(in, line, kCardLineWidth);
        }
    }
    return true;
}
