# The layers of the house plan, kept by the build: no target is given src/
# itself to include from. Each one gets a folder of its own in the build tree
# that holds links to the parts of src/ it may use, a whole layer ("screen")
# or a single header ("platform/platform.h"), so that an #include of anything
# else does not resolve and the file fails to compile.
#
#   valmorada_layer(TARGET ENTRY...)
function(valmorada_layer target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  # Made anew at every configure, so that an entry taken out is gone too
  # (the links are removed, never what they point to).
  file(REMOVE_RECURSE ${root})
  foreach(entry ${ARGN})
    set(source ${CMAKE_SOURCE_DIR}/src/${entry})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "valmorada_layer(${target}): no src/${entry}")
    endif()
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${root}/${entry} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
  # Debug information, assertions and the fuzzers' stacks name the headers
  # where they are, not where the links put them.
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${root}/=${CMAKE_SOURCE_DIR}/src/)
endfunction()

# What each layer may include. base/ lies below them all: the key codes and
# the program's end, which the backends make and the game reads, so every
# layer sees it. Game logic sees the computer players, the screen and the
# state but no platform; the computer players see the state alone, so that
# they decide and never show; the screen sees the platform's interface alone;
# the platform sees nothing of the game.
set(VALMORADA_STATE_SEES base state)
set(VALMORADA_PLATFORM_SEES base platform)
set(VALMORADA_SCREEN_SEES base screen state platform/platform.h)
set(VALMORADA_COMPUTER_SEES base computer state)
set(VALMORADA_GAME_SEES base game rules deals computer screen state)
set(VALMORADA_APP_SEES base app game rules deals computer screen state platform)
