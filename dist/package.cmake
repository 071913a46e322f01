# The Debian package, build/valmorada_VERSION_ARCH.deb (`make deb`, which runs
# `cpack -G DEB` in the build directory): the programs and files of a plain
# installation in Debian's places for a game, the copyright file and the
# changelog. Its rules are the component "deb", which a plain
# `cmake --install` leaves out and the package alone takes.
if(NOT VALMORADA_WINDOW)
  return()
endif()

set(VALMORADA_MAINTAINER "Valmorada developers <valmorada@example.org>"
  CACHE STRING "Name and address of the Debian package's maintainer")

valmorada_install(COMPONENT deb GZIP_MAN
  BINDIR games
  PROGRAMDIR lib/games/valmorada
  GAMEDATADIR share/games/valmorada
  DATAROOTDIR share
  MANDIR share/man/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION share/doc/valmorada
        COMPONENT deb EXCLUDE_FROM_ALL)
install(CODE "set(VALMORADA_CHANGELOG [==[${CMAKE_SOURCE_DIR}/CHANGELOG.md]==])
set(VALMORADA_VERSION [==[${PROJECT_VERSION}]==])
set(VALMORADA_MAINTAINER [==[${VALMORADA_MAINTAINER}]==])
set(VALMORADA_DIST_BINARY [==[${CMAKE_BINARY_DIR}/dist/deb]==])
set(VALMORADA_DOCDIR share/doc/valmorada)
include([==[${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake]==])" COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME valmorada)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VALMORADA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "property-trading board game for two to six players")
set(CPACK_PACKAGE_DESCRIPTION [=[
Valmorada is a board game for two to six players at one computer, humans
and computer players in any mix, played with the keyboard alone on a
640 x 350, 16-colour screen. On a ring of 44 squares in the city of
Valmorada the players buy businesses, build offices on whole colour groups,
collect rent, draw SURPRISE and TREASURE HUNT cards, trade with each other
and try to stay out of debtor's prison. The last player left wins.

A game can be saved and loaded again. The window can be resized or made
fullscreen and keeps the sharp pixels of the old screen. The package also
holds valmorada-headless, which plays the same game from key scripts, for
tests and bug reports.]=])

# Only the package's component, installed into the staging tree under DESTDIR
# with the prefix /usr itself, so that the paths the launcher, the desktop
# entry and the manual pages name are the installed ones.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Valmorada;deb;/")
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
include(CPack)
