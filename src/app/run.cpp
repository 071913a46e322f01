#include "app/run.h"

#include <csignal>
#include <exception>
#include <iostream>

#include "base/code_page.h"
#include "game/game.h"
#include "screen/backend.h"
#include "screen/card_picture.h"
#include "screen/console.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/panel.h"
#include "state/errors.h"
#include "state/game_events.h"
#include "state/translation.h"

namespace {

// The report comes after graphics are closed, as on the text screen.
void Report(Platform& platform, const std::string& report) {
    CloseGraph();
    CloseCardsFile();
    std::cerr << Utf8FromCodePage(report) << std::endl;
    if (!platform.consoleInWindow()) {
        platform.consoleLine(report);
        return;
    }
    // In the window the text screen would otherwise vanish with it: leave the
    // report up until the player has read it.
    try {
        ConsoleTextBackground(0);
        ConsoleTextColor(14);
        ConsoleWriteLine(report);
        ConsoleWriteLine(Tr("Press <ENTER> to end."));
        ConsoleReadLine();
    } catch (const ProgramExit&) {
    } catch (const std::exception&) {
        // The window itself failed; the report is on standard error.
    }
}

}  // namespace

int RunProgram(Platform& platform, const std::string& resumeFrom) {
    // A limit on the size of files (ulimit -f) must fail a write as a full
    // disk does, not end the game under way: the save then says it could not
    // be made and play goes on.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    SetPlatform(&platform);
    // What happens is said, where the backend wants words (the page, speech).
    const ListenToEvents saying(SayEvent);
    int code = 0;
    try {
        MainSequence(resumeFrom);
    } catch (const ProgramExit& e) {
        code = e.code;
    } catch (const RunTimeError& e) {
        Report(platform, RunTimeErrorReport(e));
        code = e.code;
    } catch (const std::exception& e) {
        // A fault of ours (out of memory, a broken invariant): reported, not
        // left to abort the process.
        Report(platform, std::string("internal error: ") + e.what());
        code = kExitInternalError;
    }
    NoSound();
    CloseGraph();
    CloseCardsFile();
    return code;
}
