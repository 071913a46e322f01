// Shared set-up of the rules tests: the built run directory (board, pictures,
// card texts), and seats filled with named players.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

class RulesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseGameDirectory();
        InstallGameHooks();  // F1 to the options
        transcript.clear();
    }


    static std::string Message(const std::string& l1, const std::string& l2, const std::string& l3) {
        return Tabs({"message", l1, l2, l3});
    }
    static std::string Middle(const std::string& text) { return Message("", text, ""); }

    // The transcript lines from the first one that starts with `from` on.
    std::vector<std::string> After(const std::string& from) const {
        std::vector<std::string> out;
        bool on = false;
        for (const auto& l : transcript) {
            if (!on && l.rfind(from, 0) == 0) on = true;
            if (on) out.push_back(l);
        }
        return out;
    }
};
