/*
 * Lets a view chosen at the start win over the kept one.
 */
#include "app/view_setting.h"

#include "app/kept_settings.h"

void UseKeptBoardView(std::optional<BoardView> chosen) {
    if (chosen) {
        SetBoardView(*chosen);
        // A missing word compares unequal too, so a first choice is written and an unchanged one
        // is not.
        if (KeptSetting(kBoardViewKey) != BoardViewWord(*chosen))
            KeepSettings(SettingOwner::View, {{kBoardViewKey, BoardViewWord(*chosen)}});
        return;
    }
    if (const auto word = KeptSetting(kBoardViewKey))
        if (const auto view = BoardViewFromWord(*word)) SetBoardView(*view);
}
