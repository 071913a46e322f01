// valmorada-headless: the game from the entry to the end on the scripted
// backend, for tests, benchmarks and bug reports.
#include "app/headless_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "app/runner_instruments.h"
#include "app/version.h"
#include "platform/headless/headless_platform.h"
#include "platform/png_write.h"
#include "screen/board_view.h"
#include "screen/graph.h"
#include "screen/pace.h"
#include "screen/transcript.h"
#include "state/game_events.h"
#include "state/saved_game.h"
#include "state/translation.h"

namespace {

constexpr const char* kProgram = "valmorada-headless";
// No script a person writes comes near this; a larger one (an endless device,
// a wrong file) is refused before it is held in memory.
constexpr std::size_t kMaxKeyScriptBytes = 16u << 20;

// Several limits in this text are held by code elsewhere in the file: card numbers by ParseCards,
// dice faces by ParseDice, seats by ParseOptions and the 16 MiB by kMaxKeyScriptBytes. A change to
// one needs the other changed too.
constexpr const char* kUsage =
    "usage: valmorada-headless [--dir DIR] [--seed N] [--keys FILE|-] [--transcript FILE|-]\n"
    "                          [--screenshot FILE.png] [--state FILE] [--dice LIST] [--cards LIST]\n"
    "                          [--max-turns N] [--speed normal|fast|fastest] [--lang CODE]\n"
    "                          [--level SEAT=LEVEL] [--view classic|modern] [--words]\n"
    "\n"
    "Runs Valmorada from a key script on a virtual clock (every delay passes at once).\n"
    "\n"
    "  --dir DIR          run in DIR (data files read from it, GAME.PLY written to it)\n"
    "  --seed N           seed of the random generator (default 1)\n"
    "  --keys FILE        the key script; - is standard input; without it no key is pressed\n"
    "  --transcript FILE  write one tab-separated line per event; - is standard output\n"
    "  --screenshot FILE  at the end, write the shown page as a 640 x 350 PNG\n"
    "  --state FILE       at the end, write the game state in the saved-game format\n"
    "  --dice LIST        faces of the next throws, e.g. 35,66,12; then the generator\n"
    "  --cards LIST       card numbers 1..38 of the next draws, e.g. 2,30; then the generator\n"
    "  --max-turns N      stop when turn N + 1 would begin\n"
    "  --speed PACE       the computers' pace: normal (default), fast or fastest (F3 changes\n"
    "                     it for the run; nothing is kept)\n"
    "  --lang CODE        play in the language of DIR's lang/CODE.txt (default en, English)\n"
    "  --level SEAT=LEVEL the level seat 1..6 plays at whenever a computer plays it:\n"
    "                     classic (the game's own, the default), easy or strong; for a new\n"
    "                     game and a loaded one alike; once for each seat to set\n"
    "  --view VIEW        the screen: classic (default), as the game always had it, or\n"
    "                     modern, with owners, offices, cash and every token in view\n"
    "  --words            write the open dialog in words (panel lines) and what is said\n"
    "                     (say lines), as the page shows and says them\n"
    "  --help             show this text\n"
    "  --version          print the version\n"
    "\n"
    "Key script: tokens separated by blanks; # starts a comment to the end of the line.\n"
    "  ENTER ESC TAB BS SPACE UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL F1..F10 (any case)\n"
    "  \"text\"     types each character (\\\" is a quote, \\\\ a backslash)\n"
    "  code:N     the code N (0..255)      ext:N     an extended key, 0 then N\n"
    "  CLOSE      the window's close button: the options menu during a game,\n"
    "             the end of the program before or after one, or when pressed again\n"
    "  click:X,Y  a click at page coordinates X 0..639, Y 0..349, delivered like a key;\n"
    "  rclick:X,Y a right click; a point off the page is an error in the script (exit 64)\n"
    "  wheel:N    the wheel turned N notches (-100..100, not 0; positive is down)\n"
    "  swipe:1    a finger slid across the page's screen onwards (swipe:-1 back)\n"
    "  sleep:MS   holds the next key back until MS ms after the key before it;\n"
    "             such a key also reaches timed waits (a computer player's pause)\n"
    "  A script is at most 16 MiB.\n"
    "\n"
    "Exit status: the game's own (0, 1, 2, 100, 106); 90 when the script ran out of keys\n"
    "at a wait; 91 at the turn limit; 64 for bad options or an unreadable key script;\n"
    "70 for an internal error; 74 when the screenshot, state or transcript could not be\n"
    "written.\n";

// Marks a mistake in the command line or in a file it names. Run catches it and returns
// kExitUsage; an exception of another type thrown during set-up passes on to RunHeadless and
// counts as an internal error.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes decimal digits only: no sign, no blank, no empty text. Leading zeros are allowed as long
// as there are at most 20 characters, the length of the largest 64-bit value. out is written on
// success alone, so a caller's start value survives a refusal.
bool ParseWhole(std::string_view s, unsigned long long max, unsigned long long& out) {
    if (s.empty() || s.size() > 20) return false;
    unsigned long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        const unsigned d = static_cast<unsigned>(c - '0');
        // Asked before multiplying, since an unsigned overflow wraps without notice. With v =
        // 1844674407370955161 the digit 5 passes and gives exactly UINT64_MAX, while 6 lowers the
        // quotient to 1844674407370955160 and is refused.
        if (v > (UINT64_MAX - d) / 10) return false;
        v = v * 10 + d;
    }
    if (v > max) return false;
    out = v;
    return true;
}

// Keeps empty items, so "35,,66" gives three and a trailing comma adds an empty one at the end;
// ParseDice and ParseCards then refuse them instead of skipping a slip. The items point into s,
// which must outlive them.
std::vector<std::string_view> SplitCommas(std::string_view s) {
    std::vector<std::string_view> items;
    size_t start = 0;
    for (;;) {
        size_t comma = s.find(',', start);
        items.push_back(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return items;
        start = comma + 1;
    }
}

std::vector<std::pair<int, int>> ParseDice(std::string_view list) {
    std::vector<std::pair<int, int>> throws;
    for (std::string_view item : SplitCommas(list)) {
        if (item.size() != 2 || item[0] < '1' || item[0] > '6' || item[1] < '1' || item[1] > '6')
            throw UsageError("--dice: '" + std::string(item) + "' is not two faces 1..6 (e.g. 35,66,12)");
        throws.emplace_back(item[0] - '0', item[1] - '0');
    }
    return throws;
}

std::vector<int> ParseCards(std::string_view list) {
    std::vector<int> cards;
    for (std::string_view item : SplitCommas(list)) {
        unsigned long long v = 0;
        if (!ParseWhole(item, 38, v) || v < 1)
            throw UsageError("--cards: '" + std::string(item) + "' is not a card number 1..38");
        cards.push_back(static_cast<int>(v));
    }
    return cards;
}

// False when the input holds more than kMaxKeyScriptBytes.
bool ReadAll(FILE* fp, std::string& text) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        // The test comes before the append: text never exceeds the limit, so the subtraction
        // cannot wrap, and a script of exactly 16 MiB still passes.
        if (n > kMaxKeyScriptBytes - text.size()) return false;
        text.append(buf, n);
    }
    return true;
}

std::string ReadKeyScript(const std::string& path) {
    const std::string name = path == "-" ? "standard input" : path;
    FILE* fp = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (!fp) throw UsageError("--keys: cannot read " + path + ": " + std::strerror(errno));
    std::string text;
    const bool whole = ReadAll(fp, text);
    // The error flag and errno are both taken before fclose, which ends the stream and may change
    // errno.
    const bool failed = std::ferror(fp);
    const int err = errno;
    if (fp != stdin) std::fclose(fp);
    if (!whole) throw UsageError("--keys: " + name + " is larger than 16 MiB");
    if (failed) throw UsageError("--keys: cannot read " + name + ": " + std::strerror(err));
    return text;
}

// An output written at the end must not fail after a long run for a reason
// that can be seen now: its folder must exist and be writable.
std::string CheckOutputPath(const char* option, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The result is absolute because Run changes into --dir before these files are written:
    // "out.png" given in /a stays /a/out.png whatever folder the game runs in.
    fs::path p = fs::absolute(path, ec);
    if (ec || path.empty()) throw UsageError(std::string(option) + ": bad file name '" + path + "'");
    fs::path dir = p.parent_path();
    if (!fs::is_directory(dir, ec) || access(dir.c_str(), W_OK) != 0)
        throw UsageError(std::string(option) + ": cannot write into " + dir.string());
    if (fs::is_directory(p, ec)) throw UsageError(std::string(option) + ": " + path + " is a folder");
    if (fs::exists(p, ec) && access(p.c_str(), W_OK) != 0)
        throw UsageError(std::string(option) + ": cannot write " + path);
    return p.string();
}

// What the command line asked for. Run moves headless and instruments out into the objects that
// play the game, so after that point only the other fields may be read.
struct Options {
    std::string dir;
    std::string keysPath;
    std::string transcriptPath;
    std::string screenshotPath;
    std::string statePath;
    HeadlessOptions headless;
    RunnerInstrumentOptions instruments;
    ComputerSpeed speed = ComputerSpeed::Normal;
    std::string language = "en";
    BoardView view = BoardView::Classic;
    bool help = false;
    bool version = false;
};

// Throws UsageError at the first argument it cannot accept. No file is opened here; paths, key
// script and language are checked by Run. A repeated option overwrites its earlier value, except
// --level, which adds an entry for each use. --help and --version only set a flag, so a bad option
// after them is still reported.
Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            o.help = true;
            continue;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        if (arg == "--words") {
            o.headless.words = true;
            continue;
        }
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // Cut at the first '=' only, so --level=2=strong keeps 2=strong as its value. A flag
            // such as --help=x was not matched above, loses its tail here and is refused below as
            // unknown.
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg.resize(eq);
                inlineValue = true;
            }
        }
        // This list and the chain of branches below must agree: a name only in the chain would be
        // refused as unknown, and a name only here would be accepted and do nothing.
        static const char* const kWithValue[] = {"--dir",   "--seed", "--keys",  "--transcript", "--screenshot",
                                                 "--state", "--dice", "--cards", "--max-turns", "--speed",
                                                 "--lang", "--level", "--view"};
        bool known = false;
        for (const char* name : kWithValue) known = known || arg == name;
        if (!known) throw UsageError("unknown option '" + std::string(argv[i]) + "' (see --help)");
        if (!inlineValue) {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value (see --help)");
            value = argv[++i];
        }
        // An empty value would silently turn the option off.
        if (value.empty()) throw UsageError(arg + ": the value is empty (see --help)");
        if (arg == "--dir") {
            o.dir = value;
        } else if (arg == "--seed") {
            unsigned long long v = 0;
            if (!ParseWhole(value, UINT64_MAX, v))
                throw UsageError("--seed: '" + value + "' is not a whole number");
            o.headless.seed = v;
        } else if (arg == "--keys") {
            o.keysPath = value;
        } else if (arg == "--transcript") {
            o.transcriptPath = value;
        } else if (arg == "--screenshot") {
            o.screenshotPath = value;
        } else if (arg == "--state") {
            o.statePath = value;
        } else if (arg == "--dice") {
            o.instruments.dice = ParseDice(value);
        } else if (arg == "--cards") {
            o.instruments.cards = ParseCards(value);
        } else if (arg == "--max-turns") {
            unsigned long long v = 0;
            // A ceiling of 1000000000 fits a long even where that has 32 bits, so the cast below
            // keeps the number.
            if (!ParseWhole(value, 1'000'000'000ULL, v))
                throw UsageError("--max-turns: '" + value + "' is not a whole number 0..1000000000");
            o.instruments.maxTurns = static_cast<long>(v);
        } else if (arg == "--level") {
            const std::size_t eq = value.find('=');
            unsigned long long seat = 0;
            ComputerLevel level{};
            // The order of the tests matters: without an '=' the rest is not evaluated, so eq is a
            // real position in both substr calls. For "3=strong" the seat comes from "3" and the
            // level from "strong"; seat 0 gets through ParseWhole and is stopped by the extra
            // test.
            if (eq == std::string::npos || !ParseWhole(std::string_view(value).substr(0, eq), 6, seat) || seat < 1 ||
                !LevelFromWord(value.substr(eq + 1), level))
                throw UsageError("--level: '" + value + "' is not SEAT=LEVEL, a seat 1..6 and classic, easy or strong");
            o.instruments.levels.emplace_back(static_cast<int>(seat), level);
        } else if (arg == "--speed") {
            const auto speed = ComputerSpeedFromWord(value);
            if (!speed) throw UsageError("--speed: '" + value + "' is not normal, fast or fastest");
            o.speed = *speed;
        } else if (arg == "--lang") {
            o.language = value;
        } else if (arg == "--view") {
            const auto view = BoardViewFromWord(value);
            if (!view) throw UsageError("--view: '" + value + "' is not classic or modern");
            o.view = *view;
        }
    }
    return o;
}

// Works in three stages. The options and the files they name are checked first, so that a bad
// command line ends with kExitUsage before the game starts. Then the game runs, and a normal
// return, a ProgramExit or an exception gives the code. Last come the screenshot, the state and
// the transcript's end, which are attempted even after an internal error in the game.
int Run(int argc, char** argv) {
    Options o;
    FILE* transcriptFile = nullptr;
    try {
        o = ParseOptions(argc, argv);
        if (o.help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (o.version) {
            std::printf("%s %s\n", kProgram, kVersion);
            return 0;
        }
        // Every file named on the command line is taken from where the runner
        // was started, before --dir moves it.
        if (!o.keysPath.empty()) o.headless.keys = ReadKeyScript(o.keysPath);
        if (!o.screenshotPath.empty()) o.screenshotPath = CheckOutputPath("--screenshot", o.screenshotPath);
        if (!o.statePath.empty()) o.statePath = CheckOutputPath("--state", o.statePath);
        try {
            // The parsed keys are dropped: this call is here for its exception, which becomes a
            // usage error with the script's name in front.
            ParseKeyScript(o.headless.keys);
        } catch (const std::runtime_error& e) {
            throw UsageError(o.keysPath + ": " + e.what());
        }
        // A bad folder is reported before the transcript file is made.
        struct stat dirInfo {};
        // Only a path that exists and is no folder stops here. When stat fails, this test lets it
        // pass and the access call below reports the reason through errno.
        if (!o.dir.empty() && stat(o.dir.c_str(), &dirInfo) == 0 && !S_ISDIR(dirInfo.st_mode))
            throw UsageError("--dir: " + o.dir + " is not a folder");
        if (!o.dir.empty() && access(o.dir.c_str(), X_OK) != 0)
            throw UsageError("--dir: cannot enter " + o.dir + ": " + std::strerror(errno));
        if (o.transcriptPath == "-") {
            transcriptFile = stdout;
        } else if (!o.transcriptPath.empty()) {
            // Opened before chdir, so a relative name counts from the starting folder. Mode w
            // empties an existing file, so the checks above have to come first.
            transcriptFile = std::fopen(o.transcriptPath.c_str(), "w");
            if (!transcriptFile)
                throw UsageError("--transcript: cannot write " + o.transcriptPath + ": " + std::strerror(errno));
        }
        if (!o.dir.empty() && chdir(o.dir.c_str()) != 0)
            throw UsageError("--dir: cannot enter " + o.dir + ": " + std::strerror(errno));
        // The language's file lies in the run directory.
        std::string why;
        if (!SetLanguage(o.language, &why)) throw UsageError("--lang: " + why);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return kExitUsage;
    }

    if (transcriptFile) {
        // Write errors are not looked at here; the stream remembers them and ferror asks at the
        // end. The FILE pointer is captured by value and must stay open until the exit line is
        // written.
        o.headless.transcript = [transcriptFile](const std::string& line) {
            std::fwrite(line.data(), 1, line.size(), transcriptFile);
            std::fputc('\n', transcriptFile);
        };
        // Platform and instruments share one output, so their lines keep the order in which they
        // happen. This copy has to be made before o.headless is moved from.
        o.instruments.transcript = o.headless.transcript;
    }
    // Platform and instruments are declared outside the try block, so they outlive the game: the
    // exit line below still goes through instruments.
    HeadlessPlatform platform(std::move(o.headless));
    RunnerInstruments instruments(std::move(o.instruments));

    int code = 0;
    try {
        const ScopedInstruments installed(&instruments);
        // What happened, among what the screen showed.
        const ListenToEvents events(TranscribeEvent);
        SetComputerSpeed(o.speed);
        SetBoardView(o.view);
        code = RunProgram(platform);
    } catch (const ProgramExit& e) {
        code = e.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: internal error: %s\n", kProgram, e.what());
        code = kExitInternalError;
    }

    // Two numbers from here on: code is how the game ended and goes into the transcript, exitCode
    // is what the process returns. If a game ends with 0 and the screenshot fails, the transcript
    // says exit 0 and the process reports kExitOutputFailed.
    int exitCode = code;
    if (!o.screenshotPath.empty() &&
        !WritePalettePng(o.screenshotPath, PagePixels(GetVisualPage()), kScreenWidth, kScreenHeight)) {
        std::fprintf(stderr, "%s: cannot write the screenshot %s\n", kProgram, o.screenshotPath.c_str());
        exitCode = kExitOutputFailed;
    }
    if (!o.statePath.empty()) {
        // written stays false when WriteGameStateOutput throws, so an exception and a plain
        // refusal end in the same message and status; the exception's own text is printed before
        // it.
        bool written = false;
        try {
            written = WriteGameStateOutput(o.statePath);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: internal error: %s\n", kProgram, e.what());
        }
        if (!written) {
            std::fprintf(stderr, "%s: cannot write the game state %s\n", kProgram, o.statePath.c_str());
            exitCode = kExitOutputFailed;
        }
    }
    // Comes before the flush, so that a failure to write this last line is noticed too.
    instruments.transcript("exit\t" + std::to_string(code));
    if (transcriptFile) {
        // fflush pushes out what is still buffered, where a full disk may first show; ferror finds
        // a write that failed earlier in the run.
        if (std::fflush(transcriptFile) != 0 || std::ferror(transcriptFile)) {
            std::fprintf(stderr, "%s: cannot write the transcript\n", kProgram);
            exitCode = kExitOutputFailed;
        }
        if (transcriptFile != stdout) std::fclose(transcriptFile);
    }
    return exitCode;
}

}  // namespace

int RunHeadless(int argc, char** argv) {
    // What escapes before the game starts or after it ends (the game's own
    // faults are caught inside RunProgram) is reported the same way.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: internal error: %s\n", kProgram, e.what());
        return kExitInternalError;
    }
}
