# The browser edition, built with emscripten (emcmake cmake): the game on the
# page backend, written with its page into VALMORADA_WEB_SITE, a folder any
# static host can serve. The run directory and the icon are what a native
# build made (tools/ runs on the build machine), named by
# VALMORADA_WEB_NATIVE_BUILD.
set(VALMORADA_WEB_NATIVE_BUILD "" CACHE PATH "A native build directory with game-files/ and dist/")
set(VALMORADA_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page is written")
if(NOT EXISTS ${VALMORADA_WEB_NATIVE_BUILD}/game-files/squares.dat)
  message(FATAL_ERROR "VALMORADA_WEB_NATIVE_BUILD must name a native build with its run directory (make web does it)")
endif()
set(web_files ${VALMORADA_WEB_NATIVE_BUILD}/game-files)

set(web_library ${CMAKE_SOURCE_DIR}/src/platform/web/web_library.js)
set(web_keys ${CMAKE_SOURCE_DIR}/src/platform/web/key_translation.js)
set(web_pointer ${CMAKE_SOURCE_DIR}/src/platform/web/pointer.js)
set(web_panel ${CMAKE_SOURCE_DIR}/src/platform/web/panel.js)

# The game as the native build has it, a library a layer, each compiled
# against only what it may include (cmake/layers.cmake), on the page's
# backend; src/CMakeLists.txt makes the page's entry, valmorada-web.
add_compile_options(-fexceptions)
include(cmake/layers.cmake)
add_subdirectory(src)
file(GLOB_RECURSE web_data CONFIGURE_DEPENDS ${web_files}/*)
# Every wait unwinds the program to the browser and back (Asyncify); the
# functions that wait are the library's. What a wait saves of the game's
# frames has been under 600 bytes; 16 KiB leaves room to spare.
target_link_options(valmorada-web PRIVATE
  -fexceptions
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=[\"web_wait\",\"web_restore_files\",\"web_read_file\",\"web_keep_file\",\"web_ask\",\"web_held_elsewhere\"]"
  -sASYNCIFY_STACK_SIZE=16384
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  --js-library ${web_library}
  # SHELL: so that the second --pre-js is not folded into the first.
  "SHELL:--pre-js ${web_keys}"
  "SHELL:--pre-js ${web_pointer}"
  "SHELL:--pre-js ${web_panel}"
  --preload-file ${web_files}@/game)
set_target_properties(valmorada-web PROPERTIES
  OUTPUT_NAME valmorada
  RUNTIME_OUTPUT_DIRECTORY ${VALMORADA_WEB_SITE}
  LINK_DEPENDS "${web_library};${web_keys};${web_pointer};${web_panel};${web_data}"
  # Debian's emscripten finds its JavaScript optimiser's parser only there.
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The page's layers proved as the native build's are: the planted includes of
# tests/layers/, compiled by em++ with the include folders of the page's own
# libraries (make check-web runs them).
set(LAYER_PROBE_APP valmorada-web)
set(LAYER_PROBE_BACKEND platform/web/web_platform.h)
include(${CMAKE_SOURCE_DIR}/tests/layers/probes.cmake)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layer_probes.cmake CONTENT "${LAYER_PROBES}")
add_custom_target(web_layer_probes
  COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DWORK=${CMAKE_BINARY_DIR}/layer_probes
          -DCASES=${CMAKE_BINARY_DIR}/layer_probes.cmake -P ${CMAKE_SOURCE_DIR}/tests/layers/planted_includes.cmake
  VERBATIM)

# The page itself and the game's icon beside the program.
set(site_files)
foreach(f index.html style.css)
  add_custom_command(OUTPUT ${VALMORADA_WEB_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${VALMORADA_WEB_SITE}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${f})
  list(APPEND site_files ${VALMORADA_WEB_SITE}/${f})
endforeach()
# page.js with what the program's files weigh, which only their link knows:
# its loading bar counts their bytes against it.
add_custom_command(OUTPUT ${VALMORADA_WEB_SITE}/page.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web/page.js -DSITE=${VALMORADA_WEB_SITE}
    -P ${CMAKE_SOURCE_DIR}/cmake/web_page_js.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/cmake/web_page_js.cmake valmorada-web)
list(APPEND site_files ${VALMORADA_WEB_SITE}/page.js)
# The translations' texts, which hold the page's words too: the page reads
# them before the program has loaded.
file(GLOB lang_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lang/*.txt)
foreach(path ${lang_texts})
  get_filename_component(f ${path} NAME)
  add_custom_command(OUTPUT ${VALMORADA_WEB_SITE}/lang/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${path} ${VALMORADA_WEB_SITE}/lang/${f}
    DEPENDS ${path})
  list(APPEND site_files ${VALMORADA_WEB_SITE}/lang/${f})
endforeach()
add_custom_command(OUTPUT ${VALMORADA_WEB_SITE}/valmorada.png
  COMMAND ${CMAKE_COMMAND} -E copy ${VALMORADA_WEB_NATIVE_BUILD}/dist/valmorada.png ${VALMORADA_WEB_SITE}/valmorada.png
  DEPENDS ${VALMORADA_WEB_NATIVE_BUILD}/dist/valmorada.png)
add_custom_target(web_page ALL DEPENDS ${site_files} ${VALMORADA_WEB_SITE}/valmorada.png)

# Each file but the icon beside its brotli and gzip twins, for a server that
# sends them as they are (make serve-web's, or nginx's gzip_static): a ninth
# of the bytes, compressed once at the strongest setting.
find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(BROTLI_PROGRAM brotli REQUIRED)
set(site_twins)
foreach(f index.html style.css page.js valmorada.js valmorada.wasm valmorada.data)
  set(file ${VALMORADA_WEB_SITE}/${f})
  # The program's three files come from its link.
  if(f MATCHES "^valmorada[.]")
    set(made_by valmorada-web)
  else()
    set(made_by ${file})
  endif()
  add_custom_command(OUTPUT ${file}.gz ${file}.br
    COMMAND ${GZIP_PROGRAM} -9 -n -k -f ${file}
    COMMAND ${BROTLI_PROGRAM} -q 11 -k -f ${file}
    DEPENDS ${made_by})
  list(APPEND site_twins ${file}.gz ${file}.br)
endforeach()
add_custom_target(web_twins ALL DEPENDS ${site_twins})
# After the page's files: both targets hold the rule that writes page.js, and
# run side by side they wrote it at once, one deleting what the other made.
add_dependencies(web_twins web_page)
