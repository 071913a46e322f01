// The card draw: a random card of one deck, its four lines from
// "Surprise.txt", shown in a box over the square's picture until confirmed.
#include <array>
#include <span>
#include <string>

#include "game/game.h"
#include "rules/rules.h"
#include "screen/dialogs.h"
#include "screen/graph.h"
#include "state/errors.h"
#include "state/game_state.h"
#include "state/instruments.h"
#include "state/text_lines.h"

namespace {

constexpr int kDeckSize = 19;
constexpr std::size_t kCardLineWidth = 50;
constexpr int kBoxLeft = 65, kBoxTop = 190, kBoxRight = 65 + 41 * 8, kBoxBottom = 190 + 6 * 8;
constexpr int kTextX = 69;
constexpr int kEnter = 13;
constexpr int kF1 = 59;

using CardText = std::array<std::string, 4>;

// The file is read afresh for every card, up to the card's four lines. Lines
// the file does not have are empty.
CardText ReadCardText(int card) {
    std::string data;
    if (!ReadWholeFile("Surprise.txt", data)) throw RunTimeError{kErrFileNotFound, "Surprise.txt", ""};
    TextBuffer in{data};
    CardText text;
    for (int k = 1; k <= card; ++k) {
        for (std::string& line : text) {
            ReadTextLine(in, line, kCardLineWidth);
        }
    }
    return text;
}

int PickCard(bool firstDeck) {
    int forced;
    Instruments* instruments = CurrentInstruments();
    if (instruments && instruments->forcedCard(forced) && forced >= 1 && forced <= 2 * kDeckSize) return forced;
    int r;
    do {
        r = Random(kDeckSize);
        // Positions 7 and 8 of the first deck are cards without an effect.
    } while (firstDeck && (r + 1 == 7 || r + 1 == 8));
    if (!firstDeck) r += kDeckSize;
    return r + 1;
}

void WaitForConfirmation() {
    if (players[currentPlayer].isComputer) {
        // Any key but Enter starts the pause again; F1 ends it, and the
        // options open once the card has been carried out.
        for (;;) {
            const int key = ComputerPause();
            if (key == kEnter) return;
            if (key == 0 && ReadKey() == kF1) {
                RequestOptions();
                return;
            }
        }
    }
    for (;;) {
        const int key = ReadKey();
        if (key == 0) {
            ReadKey();  // the scan code of an extended key, ignored like the rest
            continue;
        }
        if (key == kEnter) return;
    }
}

}  // namespace

void DrawCard(bool firstDeck) {
    EmptyKeyboardKeepingF1();
    const int card = PickCard(firstDeck);
    const CardText text = ReadCardText(card);

    const int previousPage = GetActivePage();
    SetActivePage(visualPage);
    std::span<uint8_t> save(popupSave, kPopupSaveSize);
    GetImage(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, save);
    SetFillStyle(SolidFill, 0);
    SetColor(11);
    Bar3D(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, 0, false);
    for (int i = 0; i < 4; ++i) OutTextXY(kTextX, kBoxTop + (i + 1) * 8, text[i]);
    SetColor(15);
    OutTextXY(kTextX, kBoxTop + 5 * 8, "        Press <ENTER> to continue. ");

    WaitForConfirmation();

    PutImage(kBoxLeft, kBoxTop, save, COPY_PUT);
    SetActivePage(previousPage);
    Transcript({"card", text[0], text[1], text[2], text[3]});

    ApplyCard(card);

    // F1 pressed during the card only now reaches the options menu.
    bool f1 = TakeOptionsRequest();
    if (KeyPressed() && ReadKey() == 0 && ReadKey() == kF1) f1 = true;
    if (f1) OptionsMenu();
}
