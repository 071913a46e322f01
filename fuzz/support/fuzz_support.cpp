/*
 * Gives fuzz targets a known world to run in and a precise report when something breaks.
 * GoodGameDir finds or builds a complete set of game files, and ScratchGameDir copies that set and
 * repairs its copy on request. Session puts a new platform and instruments into the game's globals
 * and takes them out at its end. The __cxa_throw hook saves the stack of the latest throw in
 * globals, from which LastThrowSite and LastThrowStack make text, so they must be asked before
 * anything else throws.
 */
#include "support/fuzz_support.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "game/game.h"
#include "screen/backend.h"
#include "screen/board_screen.h"
#include "screen/card_picture.h"
#include "screen/graph.h"
#include "screen/pictures.h"
#include "screen/random.h"
#include "screen/sprites.h"
#include "state/game_state.h"

namespace fs = std::filesystem;

// Every throw passes here first: its stack is kept, so that an exception that
// is caught far away (or by the runner's own last resort) still tells where
// it came from.
namespace {
constexpr int kMaxFrames = 48;
void* gThrowFrames[kMaxFrames];
// Each throw overwrites the frames of the one before. A plain rethrow goes through another runtime
// function, so the first stack survives it.
int gThrowFrameCount = 0;
}  // namespace

extern "C" void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    using Throw = void (*)(void*, std::type_info*, void (*)(void*));
    // RTLD_NEXT finds the runtime's own function behind this one; a call by name would come
    // straight back here. The static makes the lookup happen on the first throw only.
    static const Throw real = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    gThrowFrameCount = backtrace(gThrowFrames, kMaxFrames);
    real(object, type, destroy);
    __builtin_unreachable();
}

namespace fuzz {

namespace {

std::string gTempDir;

// libFuzzer's timer signals interrupt the kernel's copy now and then; an
// interrupted copy is started again rather than taken for a finding.
void CopyFile(const fs::path& from, const fs::path& to) {
    for (;;) {
        std::error_code ec;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (!ec) return;
        // Only an interruption is retried; a full disk or a missing source ends the loop by
        // throwing. overwrite_existing lets the retry replace a half-written copy.
        if (ec != std::errc::interrupted) throw fs::filesystem_error("cannot copy file", from, to, ec);
    }
}

// Standard error as it was at start-up: a target may close or silence the
// game's own, and a failed check must still be heard.
const int gReportFd = ::dup(2);

// Runs as an exit handler, so errors go into ec, since an exception leaving such a handler would
// end the process by std::terminate. Fail aborts and skips it, which leaves the folder behind.
void RemoveTempDir() {
    if (gTempDir.empty()) return;
    std::error_code ec;
    fs::remove_all(gTempDir, ec);
}

bool Complete(const std::string& dir) {
    std::error_code ec;
    for (const std::string& name : GameFileNames())
        if (!fs::is_regular_file(fs::path(dir) / name, ec) || fs::file_size(fs::path(dir) / name, ec) == 0)
            return false;
    return true;
}

// --- A run directory of our own, for when the build has no pictures yet ---

std::string Record(std::size_t recordSize, int x2, int y2) {
    std::vector<uint8_t> block(recordSize, 0);
    GetImage(0, 0, x2, y2, block);
    return std::string(block.begin(), block.end());
}

void Fill(int x1, int y1, int x2, int y2, int colour) {
    SetFillStyle(SolidFill, colour);
    Bar(x1, y1, x2, y2);
}

void Clear() { Fill(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0); }

void MakePictures(const std::string& dir) {
    // The drawing calls work on the graphics layer that a Session opens, so it has to live until
    // the last Record.
    Session session;
    SetActivePage(0);

    // The board halves: a ring of coloured squares around a green field.
    for (int half = 0; half < 2; ++half) {
        Clear();
        Fill(0, 0, 639, 174, 2);
        // Eleven squares 57 pixels wide at steps of 58: the last runs from 580 to 636, inside the
        // 640 columns. The colour stays in 1..15 and so differs from the cleared page's 0.
        for (int i = 0; i < 11; ++i) Fill(i * 58, half ? 120 : 0, i * 58 + 56, half ? 174 : 54, 1 + (i + half) % 15);
        SetColor(15);
        OutTextXY(200, 80, half ? "VALMORADA" : "DEALVANEGAME");
        WriteFile(dir + (half ? "/Valmor2.pix" : "/Valmor1.pix"), Record(kBoardRecordSize, 639, 174));
    }

    // Office markers 1..5, the empty marker, then their masks, 16 x 8 each.
    std::string offices;
    for (int k : {1, 2, 3, 4, 5, 0}) {
        Clear();
        Fill(0, 0, 15, 7, 8);
        for (int i = 0; i < k; ++i) Fill(i * 3, 1, i * 3 + 1, 6, 14);
        offices += Record(kOfficeRecordSize, 15, 7);
    }
    for (int k : {1, 2, 3, 4, 5, 0}) {
        Clear();
        for (int i = 0; i < k; ++i) Fill(i * 3, 1, i * 3 + 1, 6, 0);
        // The mask is 15 from column 3k on and 0 before it: k = 5 leaves only column 15 set, and k
        // = 0 sets the whole marker.
        Fill(k * 3, 0, 15, 7, 15);
        offices += Record(kOfficeRecordSize, 15, 7);
    }
    WriteFile(dir + "/offices.pix", offices);

    // Dice faces, tumbling dice and tokens, 46 x 22, each with its mask.
    std::string icons, masks;
    for (int i = 0; i < kIconCount; ++i) {
        Clear();
        const int w = i < 11 ? 21 : 45;
        Fill(1, 1, w - 1, 20, 1 + i % 15);
        SetColor(15);
        OutTextXY(4, 7, std::to_string(i));
        icons += Record(kIconRecordSize, 45, 21);
        // The mask has 0 exactly where the icon's coloured rectangle lies and 15 around it, so the
        // two rectangles must keep the same corners.
        Fill(0, 0, 45, 21, 15);
        Fill(1, 1, w - 1, 20, 0);
        masks += Record(kIconRecordSize, 45, 21);
    }
    WriteFile(dir + "/icons.pix", icons);
    WriteFile(dir + "/iconmask.pix", masks);

    // The square pictures: a frame and the picture's number.
    std::string cards;
    for (int n = 1; n <= 44; ++n) {
        Clear();
        Fill(0, 0, 207, 264, 7);
        Fill(4, 4, 203, 260, n % 16);
        SetColor(15);
        OutTextXY(90, 120, std::to_string(n));
        cards += Record(kCardRecordSize, 207, 264);
    }
    WriteFile(dir + "/cards.pix", cards);
}

std::string MakeGameDir() {
    const std::string dir = TempDir() + "/good";
    fs::create_directories(dir);
    for (const char* name : {"squares.dat", "Surprise.txt", "vm_intro.txt"})
        CopyFile(fs::path(VALMORADA_FUZZ_SEEDS) / "files" / name, fs::path(dir) / name);
    MakePictures(dir);
    return dir;
}

}  // namespace

const std::string& TempDir() {
    if (gTempDir.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "valmorada-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) Fail("cannot make a temporary folder");
        gTempDir = tmpl;
        std::atexit(RemoveTempDir);
    }
    return gTempDir;
}

void WriteFile(const std::string& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) Fail("cannot write " + path);
}

std::string WriteTempFile(const std::string& name, std::string_view data) {
    const std::string path = TempDir() + "/" + name;
    WriteFile(path, data);
    return path;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Fail(const std::string& what) {
    const std::string line = "\n*** fuzz check failed: " + what + "\n";
    const int fd = gReportFd >= 0 ? gReportFd : 2;
    [[maybe_unused]] ssize_t n = ::write(fd, line.data(), line.size());
    std::abort();
}

namespace {

std::vector<std::string> ThrowFrames() {
    std::vector<std::string> frames;
    // Frame 0 is the hook itself, so the walk starts at its caller, the place of the throw.
    for (int i = 1; i < gThrowFrameCount; ++i) {
        char buf[1024];
        // The return address points after the call; one byte back is inside it.
        __sanitizer_symbolize_pc(static_cast<char*>(gThrowFrames[i]) - 1, "%f %s:%l", buf, sizeof buf);
        frames.emplace_back(buf);
    }
    return frames;
}

bool OurSource(const std::string& frame) {
    // Frames in checked.h are passed over, so a throw from there is named after the code that
    // called it rather than giving every such fault one name.
    return frame.find("/src/") != std::string::npos && frame.find("/src/state/checked.h") == std::string::npos;
}

}  // namespace

std::string LastThrowStack() {
    std::string out;
    bool on = false;
    for (const std::string& f : ThrowFrames()) {
        // Once set, on stays set: library frames between the game's own are kept, while those
        // before the first /src/ frame are dropped. The entry point is the last line shown, which
        // cuts off the fuzzer's frames.
        on = on || f.find("/src/") != std::string::npos;
        if (on) out += "    " + f + "\n";
        if (f.find("LLVMFuzzerTestOneInput") != std::string::npos) break;
    }
    return out;
}

std::string LastThrowSite() {
    for (const std::string& f : ThrowFrames()) {
        if (!OurSource(f)) continue;
        // From "Pay() /x/src/payments.cpp:30" this keeps "payments.cpp:30".
        const std::size_t slash = f.rfind('/');
        return f.substr(slash + 1);
    }
    return "unknown";
}

bool Known(std::string_view name) {
    const char* known = std::getenv("FUZZ_KNOWN");
    if (!known || !*known) return false;
    for (std::string_view k : Split(known, ","))
        if (!k.empty() && k == name) return true;
    return false;
}

bool KnownThrowSite() { return Known(LastThrowSite()); }

void FailOnException(const char* what) {
    const std::string site = LastThrowSite();
    const std::string token = "DEDUP_TOKEN: " + site + "\n";
    [[maybe_unused]] ssize_t n = ::write(gReportFd >= 0 ? gReportFd : 2, token.data(), token.size());
    Fail(std::string("exception out of the game: ") + what + "\nthrown at " + site + "\n" + LastThrowStack());
}

const std::vector<std::string>& GameFileNames() {
    static const std::vector<std::string> names = {"squares.dat", "Surprise.txt", "vm_intro.txt",
                                                   "Valmor1.pix", "Valmor2.pix",  "offices.pix",
                                                   "icons.pix",   "iconmask.pix", "cards.pix"};
    return names;
}

const std::string& GoodGameDir() {
    static const std::string dir = [] {
        if (const char* env = std::getenv("VALMORADA_FUZZ_GAME_DIR"); env && *env) {
            // A folder named in the environment is used or refused, never silently replaced; an
            // incomplete build folder instead falls through to MakeGameDir.
            if (!Complete(env)) Fail(std::string("VALMORADA_FUZZ_GAME_DIR lacks game files: ") + env);
            return std::string(env);
        }
        if (Complete(VALMORADA_GAME_DIR)) return std::string(VALMORADA_GAME_DIR);
        return MakeGameDir();
    }();
    return dir;
}

ScratchGameDir::ScratchGameDir(const std::string& name) : path_(TempDir() + "/" + name) {
    const std::string& good = GoodGameDir();
    fs::create_directories(path_);
    for (const std::string& file : GameFileNames()) {
        CopyFile(fs::path(good) / file, fs::path(path_) / file);
        struct stat st {};
        ::stat((path_ + "/" + file).c_str(), &st);
        entries_.push_back({file, static_cast<long long>(st.st_size),
                            static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec});
    }
}

void ScratchGameDir::Restore() {
    std::set<std::string> known;
    for (const Entry& e : entries_) known.insert(e.name);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path_, ec))
        if (!known.count(entry.path().filename().string())) fs::remove_all(entry.path(), ec);
    for (Entry& e : entries_) {
        const std::string file = path_ + "/" + e.name;
        struct stat st {};
        // lstat does not follow a symbolic link, so a link put in a file's place fails S_ISREG
        // below. A file that is gone gets -1 and is copied again.
        const long long mtime = ::lstat(file.c_str(), &st) == 0
                                    ? static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec
                                    : -1;
        if (mtime == e.mtimeNs && st.st_size == e.size && S_ISREG(st.st_mode)) continue;
        // Removed first, since a folder here would make the copy fail and a link would be written
        // through.
        fs::remove_all(file, ec);
        CopyFile(fs::path(GoodGameDir()) / e.name, file);
        ::stat(file.c_str(), &st);
        // The new copy has a new time; without this update every later Restore would copy the file
        // again.
        e.size = st.st_size;
        e.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    }
}

// Holding the starting folder open lets the destructor return by descriptor, with no path that
// could have become stale.
InDirectory::InDirectory(const std::string& dir) : home_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (home_ < 0 || ::chdir(dir.c_str()) != 0) Fail("cannot enter " + dir);
}

InDirectory::~InDirectory() {
    if (::fchdir(home_) != 0) Fail("cannot return to the starting folder");
    ::close(home_);
}

Session::Session(HeadlessOptions options, RunnerInstrumentOptions instruments) {
    ResetProgram();
    // Replaces any transcript the caller set. Platform and instruments get the same function, so
    // their lines land in one vector in the order they happen; the instruments' copy must be taken
    // before options is moved from.
    options.transcript = [this](const std::string& line) { transcript.push_back(line); };
    instruments.transcript = options.transcript;
    platform_ = std::make_unique<HeadlessPlatform>(std::move(options));
    instruments_ = std::make_unique<RunnerInstruments>(std::move(instruments));
    SetPlatform(platform_.get());
    SetInstruments(instruments_.get());
    RandSeed(1);
    InitGraph(EGA, EGAHi, "");
    activePage = 0;
    visualPage = 1;
}

Session::~Session() {
    // Both closing calls run while the platform is still installed, and the pointers are cleared
    // before the members they point to are destroyed.
    CloseCardsFile();
    CloseGraph();
    SetPlatform(nullptr);
    SetInstruments(nullptr);
}

void LoadPicturesAndSprites() { PrepareBoardScreen(); }

// n separators give n + 1 parts, so "a,,b" gives "a", "" and "b", and an empty text gives one
// empty part. The parts point into text, which must outlive them; sep needs at least one
// character, since start advances by its length.
std::vector<std::string_view> Split(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

}  // namespace fuzz
