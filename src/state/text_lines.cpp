#include "state/text_lines.h"

namespace {
constexpr int kCtrlZ = 26;
}

bool ReadTextLine(std::istream& in, std::string& line, std::size_t limit) {
    using Traits = std::char_traits<char>;
    line.clear();
    int c = in.peek();
    if (c == Traits::eof() || c == kCtrlZ) return false;
    while (true) {
        c = in.get();
        if (c == Traits::eof()) break;
        if (c == kCtrlZ) {
            in.unget();  // stays the end for the next call
            break;
        }
        if (c == '\r') {
            if (in.peek() == '\n') in.get();
            break;
        }
        if (c == '\n') break;
        if (line.size() < limit) line.push_back(static_cast<char>(c));
    }
    return true;
}
