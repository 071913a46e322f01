#include "app/run.h"

#include <iostream>

#include "game/game.h"
#include "screen/card_picture.h"
#include "screen/console.h"
#include "screen/graph.h"
#include "state/errors.h"

int RunProgram(Platform& platform) {
    SetPlatform(&platform);
    int code = 0;
    try {
        MainSequence();
    } catch (const ProgramExit& e) {
        code = e.code;
    } catch (const RunTimeError& e) {
        // The report comes after graphics are closed, as on the text screen.
        CloseGraph();
        CloseCardsFile();
        std::string report = RunTimeErrorReport(e);
        std::cerr << report << std::endl;
        code = e.code;
        if (!platform.consoleInWindow()) {
            platform.consoleLine(report);
        } else {
            // In the window the text screen would otherwise vanish with it:
            // leave the report up until the player has read it.
            try {
                ConsoleTextBackground(0);
                ConsoleTextColor(14);
                ConsoleWriteLine(report);
                ConsoleWriteLine("Press <ENTER> to end.");
                ConsoleReadLine();
            } catch (const ProgramExit&) {
            }
        }
    }
    NoSound();
    CloseGraph();
    CloseCardsFile();
    return code;
}
