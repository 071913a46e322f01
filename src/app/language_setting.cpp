/*
 * Applies the run's language or else the kept one; a choice is written back only after SetLanguage
 * has accepted it and when it differs from the kept value.
 */
#include "app/language_setting.h"

#include <cstdio>

#include "app/kept_settings.h"
#include "state/translation.h"

void UseLanguage(const std::optional<std::string>& chosen) {
    const std::optional<std::string> code = chosen ? chosen : KeptSetting(kLanguageKey);
    if (!code) return;
    std::string why;
    if (!SetLanguage(*code, &why)) {
        std::fprintf(stderr, "valmorada: %s; the game is in English\n", why.c_str());
        SetLanguage("en");
        return;
    }
    if (chosen && KeptSetting(kLanguageKey) != *chosen) KeepSettings(SettingOwner::Language, {{kLanguageKey, *chosen}});
}
