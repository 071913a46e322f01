// The game on a web page. Its run directory is the packed data at /game; the
// saved game, the settings and the game under way live in the browser's
// storage too, put back into /game at every start; the page offers to go on
// with a game under way, and to play again when the program ends.
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/kept_settings.h"
#include "app/language_setting.h"
#include "app/recording.h"
#include "app/run.h"
#include "app/speed_setting.h"
#include "app/view_setting.h"
#include "game/save_load.h"
#include "platform/web/web_platform.h"
#include "state/saved_game.h"
#include "state/settings.h"
#include "state/translation.h"

namespace {

constexpr const char* kRunDirectory = "/game";
// The game under way as its last turn began, apart from the saved game: a
// reload or a closed tab would otherwise lose all since the last F1 save.
constexpr const char* kGameUnderWayFile = "AUTOSAVE.PLY";
// Held by the tab whose game is under way: another tab opened meanwhile
// offers no game as left.
constexpr const char* kGameUnderWayLock = "valmorada: the game under way";

// Another tab of the page may have saved a game since this one loaded or
// saved: it is replaced only when the player says so.
bool KeepSavedGame(const std::string& path, const std::string& text) {
    for (;;) {
        switch (KeepInBrowserIfUnchanged(path, text)) {
            case KeepOutcome::Kept:
                WarnOnLeaving(false);
                return true;
            case KeepOutcome::Refused:
                return false;
            case KeepOutcome::ChangedElsewhere:
                if (AskOnPage(Tr("Another tab or window of this page has saved a game since this one loaded or saved. "
                                 "Replace that saved game with this one?"),
                              {Tr("Replace it"), Tr("Keep the other")}) != 0)
                    return false;
                ReplaceWhatWasFound(path);
                break;
        }
    }
}

void KeepTurnStart(const std::string& text) {
    KeepInBrowserSoon(kGameUnderWayFile, text);
    HoldOnPage(kGameUnderWayLock, true);
    WarnOnLeaving(true);
}

void GameEnded() {
    ForgetInBrowser(kGameUnderWayFile);
    HoldOnPage(kGameUnderWayLock, false);
    WarnOnLeaving(false);
}

bool IsFile(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Offered before the program starts, so that the game's own menus stay as
// they are; Esc or no answer starts as ever and keeps the game for later.
bool ContinueGameUnderWay() {
    return IsFile(kGameUnderWayFile) && !HeldByAnotherTab(kGameUnderWayLock) &&
           AskOnPage(Tr("A game was under way here when the page was left. It can go on from the start of its last turn."),
                     {Tr("Continue the game"), Tr("Start from the introduction")}) == 0;
}

// --lang CODE, as the page passes the browser's language or ?lang=CODE.
std::optional<std::string> LanguageOption(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--lang" && IsLanguageCode(argv[i + 1])) return argv[i + 1];
    return std::nullopt;
}

// --seed N, as the page passes ?seed=N: a whole number 0..2^64-1, as
// valmorada-headless takes it.
std::optional<uint64_t> SeedOption(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "--seed") continue;
        const std::string_view value = argv[i + 1];
        uint64_t seed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        // At most 20 digits, leading zeros included, as the runner takes it.
        if (error == std::errc() && end == value.data() + value.size() && !value.empty() && value.size() <= 20)
            return seed;
        std::fprintf(stderr, "valmorada: the seed '%s' is not a whole number; the clock seeds the game\n",
                     argv[i + 1]);
    }
    return std::nullopt;
}

// --view WORD, as the page passes ?view=WORD: a word the page does not know
// leaves the view that was kept.
std::optional<BoardView> ViewOption(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "--view") continue;
        if (const auto view = BoardViewFromWord(argv[i + 1])) return view;
        std::fprintf(stderr, "valmorada: the view '%s' is not classic or modern; the kept one is used\n",
                     argv[i + 1]);
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    WebPlatform platform(SeedOption(argc, argv));
    int code = kExitInternalError;
    if (chdir(kRunDirectory) == 0) {
        if (!RestoreKeptFiles(kRunDirectory, {kSavedGameFile, kSettingsFile, kGameUnderWayFile}))
            NoteOnPage(Tr("The saved game could not be read from the browser's storage: the game starts without it."));
        SetSavedGameKeeper(KeepSavedGame);
        SetSavedGameFetcher(ReadFromBrowser);
        SetGameUnderWayKeeper({KeepTurnStart, GameEnded});
        ReadKeptSettings(KeepInBrowser);
        UseKeptComputerSpeed();
        UseLanguage(LanguageOption(argc, argv));
        UseKeptBoardView(ViewOption(argc, argv));
        if (ContinueGameUnderWay()) {
            // Played on from a turn's start, which no key script reaches: no
            // recording.
            code = RunProgram(platform, kGameUnderWayFile);
        } else {
            // Recorded from the start, for the page's Save recording: the
            // game runs on the recording's clock (key_recorder.h).
            PageRecording recording;
            RecordingPlatform recorder(platform, recording);
            WriteRecordingHeader(recorder, "the page");
            code = RunProgram(recorder);
        }
    } else {
        std::fprintf(stderr, "valmorada: the game's files are missing\n");
    }
    platform.ended(code);
    return code;
}
