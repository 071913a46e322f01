// The card box is drawn on the shown page over the picture and keeps what it
// covers; nothing of it stays once the card is confirmed.
#include "screen/card_box.h"

#include "base/key_codes.h"
#include "screen/decider.h"
#include "screen/dialogs.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "screen/notices.h"
#include "screen/panel.h"
#include "screen/pointer.h"
#include "screen/saved_area.h"
#include "screen/transcript.h"
#include "state/translation.h"

namespace {

constexpr int kBoxLeft = 65, kBoxTop = 190, kBoxRight = 65 + 41 * 8, kBoxBottom = 190 + 6 * 8;
constexpr int kTextX = 69;

void WaitForConfirmation() {
    if (DeciderIsComputer()) {
        // Any key but Enter starts the pause again; F1 ends it, and the
        // options open once the card has been carried out.
        for (;;) {
            const int key = ComputerMessagePause();
            if (key == kKeyEnter) return;
            if (key == 0 && ReadKey() == kScanF1) {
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
        if (key == kKeyEnter) return;
    }
}

}  // namespace

void ShowCardBox(const CardLines& lines) {
    ShowPendingNotices();
    EmptyKeyboardKeepingF1();
    SetActivePage(visualPage);
    SavedArea saved(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    SetFillStyle(SolidFill, 0);
    SetColor(11);
    Bar3D(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, 0, false);
    for (int i = 0; i < 4; ++i) {
        MeasureText("card", lines[i], 40);
        OutTextXY(kTextX, kBoxTop + (i + 1) * 8, lines[i]);
    }
    SetColor(15);
    const std::string press = Tr("        Press <ENTER> to continue. ");
    MeasureText("card", press, 40);
    OutTextXY(kTextX, kBoxTop + 5 * 8, press);

    {
        DialogWords words(WaitingForEnter("card", {lines[0], lines[1], lines[2], lines[3]}));
        PointerScope pointing(ClickIsEnter);
        WaitForConfirmation();
    }

    saved.Restore();
    SetActivePage(activePage);
    Transcript({"card", DeciderField(), lines[0], lines[1], lines[2], lines[3]});
}
