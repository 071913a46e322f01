/*
 * Reads the two text formats the pictures are made from: art drawn as rows of hex digits, and the
 * names of the squares. LoadDirectory hands each file to LoadText, which adds finished canvases to
 * the book that Get looks them up in. LoadLabels works apart from the book and returns its own
 * table. Malformed text ends in a PicgenError that names the source.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/code_page.h"
#include "picgen.h"

namespace {

// -1 marks a character that is no colour, so kClear has to be non-negative and fit in a byte like
// the others.
int HexColour(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch == '.') return kClear;
    return -1;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

void ArtBook::LoadDirectory(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    // Directory order is unspecified. Sorting makes a name used in two files give the same error
    // on each run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        LoadText(ss.str(), f.filename().string());
    }
}

void ArtBook::LoadText(const std::string& text, const std::string& source) {
    std::istringstream in(text);
    std::string line, name;
    std::vector<std::string> rows;
    int lineNo = 0, startLine = 0;
    // Closes the open picture, at a new header, a blank line or the end of the text. With no
    // picture open it does nothing, so repeated blank lines do no harm. The first row sets the
    // width that the others must match.
    auto finish = [&]() {
        if (name.empty()) return;
        if (rows.empty()) throw PicgenError{source + ":" + std::to_string(startLine) + ": picture " + name + " is empty"};
        Canvas c(int(rows[0].size()), int(rows.size()), kClear);
        for (int y = 0; y < c.h; ++y) {
            if (int(rows[y].size()) != c.w)
                throw PicgenError{source + ": picture " + name + ": row " + std::to_string(y + 1) + " is " +
                                  std::to_string(rows[y].size()) + " wide, not " + std::to_string(c.w)};
            for (int x = 0; x < c.w; ++x) {
                int colour = HexColour(rows[y][x]);
                if (colour < 0)
                    throw PicgenError{source + ": picture " + name + ": unknown colour '" +
                                      std::string(1, rows[y][x]) + "'"};
                c.px[size_t(y) * c.w + x] = uint8_t(colour);
            }
        }
        // The book is shared by all loaded files, so a name must be unique across them, not just
        // within one.
        if (!pics_.emplace(name, std::move(c)).second) throw PicgenError{source + ": picture " + name + " twice"};
        name.clear();
        rows.clear();
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a "#" in the first column starts a comment, and it does not end the picture. An
        // indented one is taken for pixels and fails as an unknown colour.
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '=') {
            finish();
            name = Trim(line.substr(1));
            startLine = lineNo;
            if (name.empty()) throw PicgenError{source + ":" + std::to_string(lineNo) + ": picture without a name"};
            continue;
        }
        if (Trim(line).empty()) {
            finish();
            continue;
        }
        if (name.empty()) throw PicgenError{source + ":" + std::to_string(lineNo) + ": pixels outside a picture"};
        // Rows may be indented, as outer blanks are cut off. Clear pixels at the edges must
        // therefore be written as ".".
        rows.push_back(Trim(line));
    }
    // The last picture needs no blank line after it.
    finish();
}

const Canvas& ArtBook::Get(const std::string& name) const {
    auto it = pics_.find(name);
    if (it == pics_.end()) throw PicgenError{"no picture named \"" + name + "\" in the art"};
    return it->second;
}

// A line "12 CITY|COURT" gives square 12 the two name lines "CITY" and "COURT".
Labels LoadLabels(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw PicgenError{"cannot read " + path};
    Labels labels;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line).empty() || line[0] == '#') continue;
        line = CodePageFromFile(line);
        std::istringstream ls(line);
        int square = 0;
        // Without a leading number square ends up 0, which the range check below rejects.
        ls >> square;
        std::string rest;
        std::getline(ls, rest);
        rest = Trim(rest);
        if (square < 1 || square > 44 || rest.empty()) throw PicgenError{path + ": bad line \"" + line + "\""};
        std::vector<std::string> parts;
        size_t start = 0;
        // The text after the last bar is stored before the loop ends, so a name without a bar
        // gives one part and "A||B" gives an empty middle one.
        while (true) {
            size_t bar = rest.find('|', start);
            parts.push_back(rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        // A later line for the same square replaces the earlier one.
        labels[square] = parts;
    }
    // DrawSquares relies on this when it asks for the label of each square from 1 to 44.
    for (int s = 1; s <= 44; ++s)
        if (!labels.count(s)) throw PicgenError{path + ": no label for square " + std::to_string(s)};
    return labels;
}
