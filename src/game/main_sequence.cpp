// The program's entry: drivers and fonts, the text-mode introduction, the
// start values, the graphics screen with the board and pieces, the main menu,
// and the hand-over to the turn loop.
#include <algorithm>
#include <string>

#include "base/code_page.h"
#include "base/program_exit.h"
#include "game/game.h"
#include "game/save_load.h"
#include "rules/rules.h"
#include "screen/board_screen.h"
#include "screen/board_view.h"
#include "screen/card_picture.h"
#include "screen/console.h"
#include "screen/decider.h"
#include "screen/dialogs.h"
#include "screen/graph.h"
#include "screen/hooks.h"
#include "screen/keyboard.h"
#include "screen/overlays.h"
#include "screen/pictures.h"
#include "screen/random.h"
#include "screen/reset.h"
#include "screen/sprites.h"
#include "state/board_file.h"
#include "state/card_text.h"
#include "state/format.h"
#include "state/game_state.h"
#include "state/instruments.h"
#include "state/text_lines.h"
#include "state/translation.h"

namespace {

constexpr const char* kIntroFile = "vm_intro.txt";
constexpr std::size_t kIntroLineLimit = 255;

// The failed registration's own code; the registration does not leave it
// behind in GraphResult.
int registrationError = 0;

void Register(int result, const std::string& name) {
    if (result < 0) {
        registrationError = result;
        StopOnGraphicsError(name);
    }
}

// The one player left, or 0 when the game ended otherwise (quit).
int Winner() {
    int winner = 0, left = 0;
    for (int p = 1; p <= playerCount; ++p) {
        if (players[p].icon == 0) continue;
        ++left;
        winner = p;
    }
    return left == 1 ? winner : 0;
}

// The modern view's end: once the winner's message is read, whoever is at the
// keyboard starts a new game or ends the program; the menu keeps the winner
// in view meanwhile. A game only computers ever played ends by itself, as
// ever: nobody waited for its message either.
bool NewGameAfterTheWin() {
    const int winner = Winner();
    if (!ModernView() || winner == 0 || !AHumanPlayed()) return false;
    DeciderScope nobody(kNobody);
    std::string name = players[winner].name;
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    int choice;
    do {
        menuItems[1] = Tr("Start a new game");
        menuItems[2] = Tr("Quit");
        // As wide as its title: a name of ten letters makes 24.
        const std::string title = Cut(Tr("%1 WINS THE GAME", name), 30);
        choice = RunMenu(title, menuItems, 280, 60, 2, std::max(20, static_cast<int>(title.size())), MenuF1::AsksAgain);
    } while (choice == 0);
    return choice == 1;
}

// A fresh game on the same screen: the state and the board as the start-up
// has them; the random numbers go on, so that it is another game.
void StartAfresh() {
    ResetGameState();
    ReadBoardFile();
    pictureShown = false;
    cardPictureLeft = 65;
    cardPictureTop = 50;
    PrepareBoardScreen();
}

void PlaceTokensOnSquares() {
    for (int p = 1; p <= playerCount; ++p) {
        const Player& pl = players[p];
        // A player who has left has no token on the board.
        if (pl.icon == 0 || pl.icon >= kSpriteCount) continue;
        SetTokenTarget(pl.icon, pl.position);
    }
    RedrawTokens();
}

}  // namespace

void ResetProgram() {
    ResetGameState();
    ResetScreen();
    ForgetCardTexts();
    optionsMenuAvailable = true;
    registrationError = 0;
}

void InstallGameHooks() {
    screenHooks.optionsMenu = OptionsMenu;
}

void StopOnGraphicsError(const std::string& name) {
    int code = GraphResult();
    if (code == grOk) code = registrationError;
    ConsoleWriteLine(name.substr(0, 255) + ": " + GraphErrorMsg(code));
    throw ProgramExit{kExitNoGraphics};
}

void ShowIntro() {
    ConsoleTextBackground(0);
    ConsoleTextColor(14);
    ConsoleClear();
    std::string text;
    if (!ReadWholeFile(InLanguage(kIntroFile).c_str(), text)) {
        ConsoleWriteLine(Tr("Missing : %1", kIntroFile));
    } else {
        text = CodePageFromFile(text);
        TextBuffer in{text};
        std::string line;
        while (ReadTextLine(in, line, kIntroLineLimit)) ConsoleWriteLine(line);
    }
    Delay(10000);
    ConsoleWriteLine(Tr("                       PRESS  <ENTER>  TO CONTINUE  "));
    ConsoleReadLine();
}

void InitialiseGame() {
    doublesCount = 0;
    cardPictureLeft = 65;
    cardPictureTop = 50;
    for (int i = 0; i < kSpriteCount; ++i) spriteIcon[i] = static_cast<uint16_t>(i);
    activePage = 0;
    visualPage = 1;
    Randomize();
    pictureShown = false;
    ReadBoardFile();
}

void MainSequence(const std::string& resumeFrom) {
    // Until the turn loop starts; however the program ends, the menu is
    // reachable again afterwards.
    struct OptionsAfterwards {
        ~OptionsAfterwards() { optionsMenuAvailable = true; }
    } restore;
    optionsMenuAvailable = false;
    // Before anything can open a dialog.
    InstallGameHooks();

    for (const char* driver : {"CGA", "EGA/VGA", "Herc", "AT&T", "PC 3270"})
        Register(RegisterDriver(driver), driver);
    for (const char* font : {"Gothic", "SansSerif", "Small", "Triplex"})
        Register(RegisterFont(font), font);

    // A game under way that the page kept goes on at once: its players saw
    // the introduction and the main menu when it began.
    const bool resuming = !resumeFrom.empty();
    if (!resuming) ShowIntro();
    InitialiseGame();
    currentPlayer = 1;
    rentFree = false;

    InitGraph(EGA, EGAHi, "");
    if (GraphResult() != grOk) {
        ConsoleWriteLine(Tr("No graphics available. "));
        throw ProgramExit{0};
    }

    PrepareBoardScreen();
    EnableOverlays();

    // No seat decides before the game: the keyboard chooses and sets it up.
    DeciderScope beforeTheGame(kNobody);
    bool loaded = false;
    if (resuming) {
        loaded = LoadGame(resumeFrom);
    } else {
        // The main menu can only be left by choosing an item; F1 has no
        // game to act on.
        int choice;
        do {
            menuItems[1] = Tr("Start a new game");
            menuItems[2] = Tr("Load the previous game");
            choice = RunMenu(Tr("Valmorada Dealvanegame"), menuItems, 280, 60, 2, 23, MenuF1::AsksAgain);
        } while (choice == 0);
        if (choice == 2) loaded = LoadGame();
    }
    if (loaded) PlaceTokensOnSquares();
    if (!loaded) NewGameSetup();
    // The levels a run names, for a new game and a loaded one alike.
    if (Instruments* instruments = CurrentInstruments())
        for (int seat = 1; seat <= 6; ++seat) instruments->forcedLevel(seat, gameState.levels[seat]);

    optionsMenuAvailable = true;
    beforeTheGame.End();
    PlayGame();
    while (NewGameAfterTheWin()) {
        optionsMenuAvailable = false;
        StartAfresh();
        {
            DeciderScope settingUp(kNobody);
            NewGameSetup();
        }
        optionsMenuAvailable = true;
        PlayGame();
    }

    CloseGraph();
    CloseCardsFile();
}
