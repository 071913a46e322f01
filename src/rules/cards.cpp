// The card draw: a random card of one deck, its four lines from
// "Surprise.txt" (read at the first draw and kept for the game), shown in the
// card box over the square's picture until confirmed, then carried out.
#include <string>

#include "game/game.h"
#include "rules/rules.h"
#include "screen/card_box.h"
#include "screen/card_picture.h"
#include "screen/dialogs.h"
#include "screen/random.h"
#include "state/card_text.h"
#include "state/errors.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "state/instruments.h"

namespace {

constexpr int kDeckSize = 19;

// The file is read at the first card and kept for the game.
CardLines ReadCardText(int card) {
    CardLines text;
    if (!ReadCardLines(card, text)) throw RunTimeError{kErrFileNotFound, "Surprise.txt", ""};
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

}  // namespace

void DrawCard(bool firstDeck) {
    const int card = PickCard(firstDeck);
    EmitEvent({.kind = EventKind::DrewCard, .player = currentPlayer, .card = card});
    ShowCardBox(ReadCardText(card));

    ApplyCard(card);

    // F1 pressed during the card only now reaches the options menu.
    OpenOptionsIfAsked();
}

void ShowPictureAndDrawCard(int picture) {
    ShowCardPicture(picture);
    if (InDeckOnePictures(picture))
        DrawCard(true);
    else if (InDeckTwoPictures(picture))
        DrawCard(false);
}
