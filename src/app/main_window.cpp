// valmorada: the game in its window, played in the current directory.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/kept_settings.h"
#include "app/recording.h"
#include "app/run.h"
#include "app/language_setting.h"
#include "app/speed_setting.h"
#include "app/version.h"
#include "app/view_setting.h"
#include "platform/key_recorder.h"
#include "platform/speech.h"
#include "platform/sdl/sdl_platform.h"
#include "screen/program_icon.h"
#include "state/translation.h"

namespace {

constexpr const char* kProgram = "valmorada";

// The options and exit statuses are written out by hand here, so a change to the parsing in main
// needs the same change in this text.
constexpr const char* kUsage =
    "usage: valmorada [--record FILE] [--lang CODE] [--view classic|modern] [--speak]\n"
    "       valmorada --help | --version\n"
    "\n"
    "Valmorada, a property-trading board game for two to six players at one PC,\n"
    "humans and computer players, in a window. It plays in the current directory:\n"
    "it reads its data files and pictures there and writes the saved game GAME.PLY,\n"
    "F12 screenshots and its settings VALMORADA.CFG (window size, fullscreen, the\n"
    "computers' pace, the view) there.\n"
    "Without a display the start-up runs on the terminal.\n"
    "\n"
    "  --record FILE  write the game into FILE as it is played: a key script of the\n"
    "                 seed and every key, click and close, with the waits they need,\n"
    "                 which valmorada-headless replays (the command is at its top)\n"
    "  --lang CODE    play in another language, kept for the next start (es:\n"
    "                 Spanish; en: English, as without a setting)\n"
    "  --view VIEW    modern (the first time): owners, offices, cash and every token\n"
    "                 in view, tokens walking, notices of what happened; classic: the\n"
    "                 screen exactly as the game always had it; kept for the next runs\n"
    "  --speak        say what the game shows and what happens through the desktop's\n"
    "                 speech service (speech-dispatcher), as 'speak = yes' in\n"
    "                 VALMORADA.CFG does; silent without it\n"
    "\n"
    "Keys: Up, Down move in menus and lists; Enter chooses, confirms, closes a\n"
    "message; Esc leaves a menu or list; Space or V shows a business's card; Tab\n"
    "switches the lists of the deal screen; Backspace deletes; F1 opens the options\n"
    "(computer players, save, quit); F2 the rules; F3 the computers' pace; F4 who\n"
    "owns what; F5 what happened; Alt+Enter fullscreen on and off; F12 writes a\n"
    "screenshot; F6 says the open dialog again, F7 your cash, square and holdings,\n"
    "F8 and F9 the board's squares one by one. The mouse or a touch screen works too: click an item to choose it,\n"
    "right click for Esc, the wheel to move the cursor.\n"
    "\n"
    "Exit status: 0; 1 when a graphics driver cannot be registered; 2, 100, 106 for a\n"
    "missing or damaged data file; 64 for a bad argument; 70 for an internal error;\n"
    "74 when the recording cannot be written.\n";

// The window's size and fullscreen as the settings file kept them.
WindowChoice KeptWindowChoice() {
    WindowChoice c;
    const auto w = KeptNumber(kWindowWidthKey);
    const auto h = KeptNumber(kWindowHeightKey);
    // Neither key has a fallback, so a missing or unsound side gives nothing, and c then keeps the
    // size it was made with.
    if (w && h) {
        c.width = *w;
        c.height = *h;
    }
    // KeptSetting has already turned the file's "on", "true" or "1" into "yes", so this one
    // comparison covers them.
    c.fullscreen = KeptSetting(kFullscreenKey) == "yes";
    return c;
}

void KeepWindowChoice(const WindowChoice& c) {
    const std::string fullscreen = c.fullscreen ? "yes" : "no";
    // The table takes sides from 1 up. Without a usable size only the fullscreen key is set, and
    // the size lines in the file stay as they were. Each branch makes a single call, so the file
    // is written once.
    if (c.width > 0 && c.height > 0)
        KeepSettings(SettingOwner::Window, {{kWindowWidthKey, std::to_string(c.width)},
                                            {kWindowHeightKey, std::to_string(c.height)},
                                            {kFullscreenKey, fullscreen}});
    else
        KeepSettings(SettingOwner::Window, {{kFullscreenKey, fullscreen}});
}

// For tests: VALMORADA_FRAME_COUNT names a file that gets the number of frames
// the window drew, written at the end.
void WriteFrameCount(const SdlPlatform& platform) {
    const char* path = std::getenv("VALMORADA_FRAME_COUNT");
    // Unset and empty count the same: no file is written.
    if (!path || !*path) return;
    if (FILE* fp = std::fopen(path, "w")) {
        std::fprintf(fp, "%ld\n", platform.framesShown());
        std::fclose(fp);
    }
}

// The game, and at its end the window's size and fullscreen kept for the next
// run when the player changed them.
int Play(const std::optional<std::string>& recordTo, const std::optional<std::string>& language,
         std::optional<BoardView> view, bool speak) {
    // The recording's file first: a name that cannot be written stops the
    // program before a window opens.
    std::optional<RecordingFile> recording;
    if (recordTo) {
        recording.emplace(*recordTo);
        if (!recording->isOpen()) {
            std::fprintf(stderr, "%s: cannot write the recording %s: %s\n", kProgram, recordTo->c_str(),
                         recording->why().c_str());
            return kExitOutputFailed;
        }
    }
    // Comes before everything below that looks up a setting: the window, the pace, the language,
    // the view and the speech.
    ReadKeptSettings();
    // Kept until the end of the game, where it shows whether the player changed the window.
    const WindowChoice before = KeptWindowChoice();
    // Declared before the recorder and the speaking layer that are built on it, so it is destroyed
    // after them.
    SdlPlatform platform;
    platform.setWindowChoice(before);
    // The window shows the program's icon, drawn from the sprites of the run
    // directory as the desktop icon is; without them the window has none.
    try {
        // Only IconError is swallowed here; another exception leaves Play and ends in main's
        // handlers.
        IconPicture icon = MakeIcon(".", 2);
        platform.setIcon(icon.w, icon.h, std::move(icon.px));
    } catch (const IconError&) {
    }
    // The pace and the view must be set before the recording's header is written, because the
    // header puts both into the command that replays the game.
    UseKeptComputerSpeed();
    UseLanguage(language);
    UseKeptBoardView(view);
    // Recording, the game runs on the recording's clock (key_recorder.h).
    std::optional<RecordingPlatform> recorder;
    // The header goes in before the game runs, so that it stands above the first recorded key.
    if (recording) {
        recorder.emplace(platform, *recording);
        WriteRecordingHeader(*recorder, "valmorada --record");
    }
    // Speaking, the words go to the desktop's speech service, when it is there.
    Platform& machine = recorder ? static_cast<Platform&>(*recorder) : platform;
    // Declared ahead of speaking, which is built on it, so that the service outlives that layer.
    std::unique_ptr<SpeechService> speech;
    // Either the option or the setting is enough. The option holds for this run only, since
    // nothing here writes it to the settings. A null result leaves speaking empty, and the game
    // runs on machine directly.
    if (speak || KeptSetting(kSpeakKey) == "yes") speech = OpenDesktopSpeech();
    std::optional<SpeakingPlatform> speaking;
    if (speech) speaking.emplace(machine, *speech);
    int code = 0;
    // RunProgram turns a ProgramExit from the game into a code itself; this catches one raised
    // outside its own try block. The code after it then still runs and the window's choice is
    // kept, whereas another exception passes on to main and skips that step.
    try {
        code = speaking ? RunProgram(*speaking) : RunProgram(machine);
    } catch (const ProgramExit& e) {
        code = e.code;
    }
    const WindowChoice after = platform.windowChoice();
    // An unchanged window causes no write, so playing without touching it leaves the settings file
    // alone.
    if (after != before) KeepWindowChoice(after);
    WriteFrameCount(platform);
    return code;
}

}  // namespace

// Arguments are taken from left to right and acted on as they are reached: "--speak --help" prints
// the help, while an unknown argument before --help ends with the usage status. A repeated option
// takes its last value. Play starts only when the whole line has been accepted, so a bad argument
// opens no window and creates no recording.
int main(int argc, char** argv) {
    std::optional<std::string> recordTo, language;
    std::optional<BoardView> view;
    bool speak = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--view") {
            // A missing word and an unknown one both leave view empty and share the message below.
            // With "--view" as the last argument, i is 1 and argc 2, so argv[2] is not read as a
            // word.
            view = i + 1 < argc ? BoardViewFromWord(argv[i + 1]) : std::nullopt;
            if (!view) {
                std::fprintf(stderr, "%s: --view takes classic or modern (see --help)\n", kProgram);
                return kExitUsage;
            }
            // Steps over the view's word, which the next round would otherwise reject as an
            // unknown argument.
            ++i;
            continue;
        }
        if (arg == "--speak") {
            speak = true;
            continue;
        }
        if (arg == "--record") {
            // The count is tested first because argv[argc] is a null pointer, which the test for
            // an empty name would dereference.
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "%s: --record needs the name of a file (see --help)\n", kProgram);
                return kExitUsage;
            }
            // The increment takes the name and moves past it: in "--record a.txt --speak", i goes
            // from 1 to 2 here and the loop carries it to 3, the next option.
            recordTo = argv[++i];
            continue;
        }
        if (arg == "--lang") {
            // Only the code itself is checked here. Whether the game has that language shows later
            // in UseLanguage, which goes on in English instead of ending the program.
            if (i + 1 >= argc || !IsLanguageCode(argv[i + 1])) {
                std::fprintf(stderr, "%s: --lang needs a language's code, such as es (see --help)\n", kProgram);
                return kExitUsage;
            }
            language = argv[++i];
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s %s\n", kProgram, kVersion);
            return 0;
        }
        std::fprintf(stderr, "%s: unknown argument '%s' (see --help)\n", kProgram, argv[i]);
        return kExitUsage;
    }
    // RunProgram reports the game's own faults; this catches the rest (the
    // settings, the window's set-up) the same way.
    try {
        return Play(recordTo, language, view, speak);
    } catch (const ProgramExit& e) {
        // This exception brings its own exit status, whereas those caught below all end as an
        // internal error.
        return e.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: internal error: %s\n", kProgram, e.what());
        return kExitInternalError;
    }
}
