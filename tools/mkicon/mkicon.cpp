// The desktop icon files: the program's icon (screen/program_icon.h) as a PNG.
//
//   mkicon GAME_DIR OUT.png [--scale N]
//
// reads GAME_DIR/icons.pix and GAME_DIR/iconmask.pix and writes a
// 48N x 48N picture. A missing or damaged picture file is an error (exit 1);
// nothing is written then.
#include <cstdio>
#include <string>
#include <vector>

#include "screen/program_icon.h"
#include "platform/png_write.h"

namespace {

constexpr int kMaxScale = 16;

int Usage() {
    std::fprintf(stderr, "usage: mkicon GAME_DIR OUT.png [--scale N]   (N = 1..%d, a 48N x 48N icon)\n", kMaxScale);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int scale = 1;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale") {
            if (i + 1 >= args.size()) return Usage();
            const std::string& n = args[++i];
            if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos) return Usage();
            scale = std::stoi(n);
            if (scale < 1 || scale > kMaxScale) return Usage();
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2 || files[0].empty() || files[1].empty()) return Usage();
    try {
        const IconPicture icon = MakeIcon(files[0], scale);
        if (!WritePalettePng(files[1], icon.px.data(), icon.w, icon.h)) throw IconError{"cannot write " + files[1]};
    } catch (const IconError& e) {
        std::fprintf(stderr, "mkicon: %s\n", e.what());
        return 1;
    }
    return 0;
}
