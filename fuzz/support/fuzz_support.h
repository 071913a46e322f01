// What the fuzz targets share: a private temporary folder per process, a
// complete run directory to play in, a fresh headless backend per input, and
// a loud stop for a broken invariant (libFuzzer keeps the input that did it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner_instruments.h"
#include "platform/headless/headless_platform.h"

namespace fuzz {

// A folder of this process's own, removed when the process exits normally.
const std::string& TempDir();

// Writes data to TempDir()/name and returns the path.
std::string WriteTempFile(const std::string& name, std::string_view data);
void WriteFile(const std::string& path, std::string_view data);
std::string ReadFile(const std::string& path);

// Stops the run with a report; the input that got here is a finding.
[[noreturn]] void Fail(const std::string& what);
#define FUZZ_CHECK(cond, what)                                               \
    do {                                                                     \
        if (!(cond)) ::fuzz::Fail(std::string(#cond) + ": " + (what));       \
    } while (0)

// Where the last exception was thrown, one frame a line ("function file:line"),
// starting at the game's own code; and the first of those frames in our
// sources, which names the fault in one word ("payments.cpp:30").
std::string LastThrowStack();
std::string LastThrowSite();
// A fault already reported and not yet mended, that an exploring run is told
// to pass over: FUZZ_KNOWN="payments.cpp:30,landing.cpp:80". Never set in CI.
bool KnownThrowSite();
// The same for a fault a check names itself: FUZZ_KNOWN="picture-area".
bool Known(std::string_view name);
// Stops the run for an exception the game let out, with the stack of its
// throw and a DEDUP_TOKEN line, so that distinct faults stay apart.
[[noreturn]] void FailOnException(const char* what);

// For the harness's own checking loops: kept out of the coverage feedback.
#define FUZZ_UNTRACED __attribute__((no_sanitize("coverage")))

// A run directory holding every file the game reads: the build's own when it
// is complete, otherwise one made here (board and cards from the seed corpus,
// pictures drawn with the graphics layer). Made once per process.
const std::string& GoodGameDir();
// The names of the files in GoodGameDir().
const std::vector<std::string>& GameFileNames();

// A copy of the run directory that can be damaged freely; Restore() puts back
// every file that a run changed, added or removed, and cheaply when nothing did.
class ScratchGameDir {
public:
    explicit ScratchGameDir(const std::string& name);
    const std::string& path() const { return path_; }
    void Restore();

private:
    struct Entry {
        std::string name;
        long long size;
        long long mtimeNs;
    };
    std::string path_;
    std::vector<Entry> entries_;
};

// Works in dir for its lifetime and then returns to where the process was:
// libFuzzer reads its corpus and writes its findings by relative paths.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    int home_;
};

// A fresh game state and graphics layer on a new headless backend with the
// given keys and the runner's instruments installed, the transcript collected
// in `transcript`.
class Session {
public:
    explicit Session(HeadlessOptions options = {}, RunnerInstrumentOptions instruments = {});
    ~Session();
    HeadlessPlatform& platform() { return *platform_; }
    std::vector<std::string> transcript;

private:
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<RunnerInstruments> instruments_;
};

// The start-up's picture work, as the game does it after InitGraph, in the
// current directory: board on both pages, office markers, sprites.
void LoadPicturesAndSprites();

// Splits at every occurrence of sep.
std::vector<std::string_view> Split(std::string_view text, std::string_view sep);

}  // namespace fuzz
