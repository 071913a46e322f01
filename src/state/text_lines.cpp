#include "state/text_lines.h"

#include <cstdio>
#include <memory>

bool ReadWholeFile(const char* path, std::string& out) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path, "rb"), std::fclose);
    if (!f) return false;
    out.clear();
    char chunk[8192];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) out.append(chunk, got);
    return !std::ferror(f.get());
}
