# The planted includes, one probe(...) line each for planted_includes.cmake,
# written into LAYER_PROBES. The native build's tests and the page's build
# (cmake/web.cmake) both take them, each with its own layers' libraries:
#   LAYER_PROBE_APP      the target of the entries (valmorada_app, valmorada-web)
#   LAYER_PROBE_BACKEND  a backend's header that only platform/ and app/ may include
# An SDL header is probed in the native build alone: emscripten's own
# system headers hold one that no include folder can take away (layers.sh
# looks for SDL's names in the sources instead).
set(LAYER_PROBES "")
function(layer_probe name target expect code)
  set(includes "$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;>")
  set(LAYER_PROBES "${LAYER_PROBES}probe(${name} ${expect} [==[${includes}]==] [==[${code}]==])\n" PARENT_SCOPE)
endfunction()

if(NOT EMSCRIPTEN)
  layer_probe(rules_includes_sdl valmorada_game fails [=[#include <SDL.h>]=])
endif()
layer_probe(rules_includes_the_platform valmorada_game fails [=[#include "platform/platform.h"]=])
layer_probe(deals_include_the_backend valmorada_game fails [=[#include "screen/backend.h"]=])
layer_probe(game_logic_includes_its_own valmorada_game compiles [=[
#include "base/key_codes.h"
#include "computer/computer_player.h"
#include "computer/rule_constants.h"
#include "deals/deals.h"
#include "game/game.h"
#include "rules/rules.h"
#include "screen/dialogs.h"
#include "screen/graph.h"
#include "screen/keyboard.h"
#include "state/game_state.h"]=])
layer_probe(computer_includes_the_screen valmorada_computer fails [=[#include "screen/dialogs.h"]=])
layer_probe(computer_includes_the_game valmorada_computer fails [=[#include "deals/deals.h"]=])
layer_probe(computer_includes_the_platform valmorada_computer fails [=[#include "platform/platform.h"]=])
layer_probe(computer_includes_its_own valmorada_computer compiles [=[
#include "base/program_exit.h"
#include "computer/classic.h"
#include "computer/rule_constants.h"
#include "state/game_state.h"]=])
layer_probe(screen_includes_the_computer valmorada_screen fails [=[#include "computer/computer_player.h"]=])
layer_probe(screen_includes_rules valmorada_screen fails [=[#include "rules/rules.h"]=])
layer_probe(screen_includes_the_game valmorada_screen fails [=[#include "game/game.h"]=])
layer_probe(screen_includes_a_backend valmorada_screen fails "#include \"${LAYER_PROBE_BACKEND}\"")
layer_probe(screen_includes_its_own valmorada_screen compiles [=[
#include "base/key_codes.h"
#include "platform/platform.h"
#include "screen/backend.h"
#include "screen/page_kernels.h"
#include "state/instruments.h"]=])
layer_probe(state_includes_the_screen valmorada_state fails [=[#include "screen/graph.h"]=])
layer_probe(state_includes_the_platform valmorada_state fails [=[#include "platform/platform.h"]=])
layer_probe(state_includes_its_own valmorada_state compiles [=[
#include "base/program_exit.h"
#include "state/saved_game.h"]=])
layer_probe(platform_includes_the_game_state valmorada_platform fails [=[#include "state/game_state.h"]=])
layer_probe(platform_includes_the_instruments valmorada_platform fails [=[#include "state/instruments.h"]=])
layer_probe(platform_includes_the_screen valmorada_platform fails [=[#include "screen/graph.h"]=])
layer_probe(platform_includes_its_own valmorada_platform compiles "
#include \"base/key_codes.h\"
#include \"base/program_exit.h\"
#include \"${LAYER_PROBE_BACKEND}\"")
layer_probe(app_includes_every_layer ${LAYER_PROBE_APP} compiles "
#include \"app/run.h\"
#include \"base/key_codes.h\"
#include \"game/game.h\"
#include \"${LAYER_PROBE_BACKEND}\"
#include \"screen/backend.h\"
#include \"state/game_state.h\"")
