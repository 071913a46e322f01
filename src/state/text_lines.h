// Text files read line by line, as the text-file reader of the time did.
#pragma once

#include <cstddef>
#include <cstdio>
#include <istream>
#include <string>
#include <string_view>

// A text already in memory, read like a stream.
struct TextBuffer {
    std::string_view data;
    std::size_t pos = 0;
    int peek() const { return pos < data.size() ? static_cast<unsigned char>(data[pos]) : EOF; }
    int get() { return pos < data.size() ? static_cast<unsigned char>(data[pos++]) : EOF; }
    void unget() { --pos; }
};

// One line: it ends at CR (a LF directly after it is skipped) or at LF; Ctrl-Z
// (code 26) or the end of the file ends the input. The first `limit` characters
// are kept, the rest of the line is skipped. False at the end of the input,
// when no line is left to read. `in` is a std::istream or a TextBuffer.
template <class Source>
bool ReadTextLine(Source& in, std::string& line, std::size_t limit) {
    constexpr int kCtrlZ = 26;
    line.clear();
    int c = in.peek();
    if (c == EOF || c == kCtrlZ) return false;
    while (true) {
        c = in.get();
        if (c == EOF) break;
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

// The whole file at path into out. False when it is no regular file or cannot
// be read.
bool ReadWholeFile(const char* path, std::string& out);
// At most limit bytes from the start of the file at path into out; more tells
// whether the file goes on past them. False as ReadWholeFile.
bool ReadFileStart(const char* path, std::size_t limit, std::string& out, bool& more);
