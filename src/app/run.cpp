#include "app/run.h"

#include <iostream>

#include "game/game.h"
#include "screen/card_picture.h"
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
        if (!platform.consoleInWindow()) platform.consoleLine(report);
        code = e.code;
    }
    NoSound();
    CloseGraph();
    CloseCardsFile();
    return code;
}
