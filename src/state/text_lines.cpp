/*
 * Reads a regular file into memory in chunks, whole or up to a limit. A read error shows only in
 * the final ferror check, so out may then hold the part read before it.
 */
#include "state/text_lines.h"

#include <algorithm>

#include "state/open_file.h"

bool ReadWholeFile(const char* path, std::string& out) {
    InputFile f = OpenRegularFileStream(path);
    if (!f) return false;
    out.clear();
    char chunk[8192];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) out.append(chunk, got);
    return !std::ferror(f.get());
}

bool ReadFileStart(const char* path, std::size_t limit, std::string& out, bool& more) {
    InputFile f = OpenRegularFileStream(path);
    if (!f) return false;
    out.clear();
    more = false;
    char chunk[8192];
    while (out.size() < limit) {
        const std::size_t got = std::fread(chunk, 1, std::min(sizeof chunk, limit - out.size()), f.get());
        if (got == 0) break;
        out.append(chunk, got);
    }
    // A file of exactly limit bytes meets EOF here, so more stays false.
    if (out.size() == limit) more = std::fgetc(f.get()) != EOF;
    return !std::ferror(f.get());
}
