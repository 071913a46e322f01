// The headless runner with the text console drawn, as the window and the page
// draw it: the reference for the page's introduction, which
// valmorada-headless keeps as console lines only. It writes the last frame
// it was given when the key script runs out.
//   console_reference DIR KEYS-FILE SCREENSHOT.png [SEED]
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/headless/headless_platform.h"
#include "platform/png_write.h"

namespace {

class ConsoleShown : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    bool showsFrames() override { return true; }
    bool consoleInWindow() override { return true; }
    void present(const uint8_t* pixels) override { frame.assign(pixels, pixels + kScreenWidth * kScreenHeight); }
    std::vector<uint8_t> frame = std::vector<uint8_t>(kScreenWidth * kScreenHeight, 0);
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: console_reference DIR KEYS-FILE SCREENSHOT.png [SEED]\n");
        return 64;
    }
    std::ifstream keys(argv[2]);
    std::stringstream script;
    script << keys.rdbuf();
    HeadlessOptions options;
    options.keys = script.str();
    if (argc == 5) options.seed = std::stoull(argv[4]);
    if (!keys || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "console_reference: cannot read %s or enter %s\n", argv[2], argv[1]);
        return 64;
    }
    ConsoleShown platform(options);
    const int code = RunProgram(platform);
    if (!WritePalettePng(argv[3], platform.frame.data(), kScreenWidth, kScreenHeight)) return 74;
    return code;
}
