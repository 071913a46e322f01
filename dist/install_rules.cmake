# valmorada_install(): the install rules of one layout of the installed game.
#
#   BINDIR       the launcher and the runner
#   PROGRAMDIR   the window program, which only the launcher starts
#   GAMEDATADIR  the data files and pictures
#   DATAROOTDIR  where applications/ and icons/ go
#   MANDIR       the manual pages of section 6
#   GZIP_MAN     compress the manual pages
#   COMPONENT    install only when this component is asked for by name; without
#                it the rules are those of a plain `cmake --install`
#
# Directories are relative to the prefix, or absolute.
function(valmorada_install)
  cmake_parse_arguments(PARSE_ARGV 0 arg "GZIP_MAN"
    "COMPONENT;BINDIR;PROGRAMDIR;GAMEDATADIR;DATAROOTDIR;MANDIR" "")
  set(part)
  set(layout plain)
  if(arg_COMPONENT)
    set(part COMPONENT ${arg_COMPONENT} EXCLUDE_FROM_ALL)
    set(layout ${arg_COMPONENT})
  endif()

  install(TARGETS valmorada-headless RUNTIME DESTINATION ${arg_BINDIR} ${part})
  # The run directory as built, never the one played in.
  install(DIRECTORY ${VALMORADA_GAME_FILES_DIR}/ DESTINATION ${arg_GAMEDATADIR} ${part})
  if(VALMORADA_WINDOW)
    install(TARGETS valmorada RUNTIME DESTINATION ${arg_PROGRAMDIR} ${part})
    foreach(size ${VALMORADA_ICON_SIZES})
      if(size EQUAL 48)
        set(icon ${CMAKE_BINARY_DIR}/dist/valmorada.png)
      else()
        set(icon ${CMAKE_BINARY_DIR}/dist/valmorada-${size}.png)
      endif()
      install(FILES ${icon} DESTINATION ${arg_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
              RENAME valmorada.png ${part})
    endforeach()
  endif()

  # The launcher, the desktop entry and the manual pages name the installed
  # paths, so they are written when installing, for the prefix given then.
  set(window OFF)
  if(VALMORADA_WINDOW)
    set(window ON)
  endif()
  set(gzip OFF)
  if(arg_GZIP_MAN)
    set(gzip ON)
  endif()
  install(CODE "set(VALMORADA_DIST_SOURCE [==[${CMAKE_SOURCE_DIR}/dist]==])
set(VALMORADA_DIST_BINARY [==[${CMAKE_BINARY_DIR}/dist/${layout}]==])
set(VALMORADA_VERSION [==[${PROJECT_VERSION}]==])
set(VALMORADA_WINDOW ${window})
set(VALMORADA_GZIP_MAN ${gzip})
set(VALMORADA_BINDIR [==[${arg_BINDIR}]==])
set(VALMORADA_PROGRAMDIR [==[${arg_PROGRAMDIR}]==])
set(VALMORADA_GAMEDATADIR [==[${arg_GAMEDATADIR}]==])
set(VALMORADA_DATAROOTDIR [==[${arg_DATAROOTDIR}]==])
set(VALMORADA_MANDIR [==[${arg_MANDIR}]==])
include([==[${CMAKE_SOURCE_DIR}/dist/install.cmake]==])" ${part})
endfunction()
