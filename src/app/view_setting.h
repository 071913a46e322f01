// The board's view kept in the settings file from one run to the next.
#pragma once

#include <optional>

#include "screen/board_view.h"

// Sets the view the player chose for this start (and keeps it for the next
// ones), or else the one the settings file names (app/kept_settings.h: the
// modern view without a word it knows).
void UseKeptBoardView(std::optional<BoardView> chosen = std::nullopt);
