#include "state/text_lines.h"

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
