# Run by `cmake --install`: writes the launcher and the desktop entry with the
# paths of this installation, which need not be the prefix the build was
# configured with (`cmake --install build --prefix ~/.local`), and installs
# them. DESTDIR is honoured by file(INSTALL); the paths written into the files
# are the final ones, without it.
#
# Set by the caller: VALMORADA_DIST_SOURCE, VALMORADA_DIST_BINARY and the
# GNUInstallDirs directories VALMORADA_BINDIR, VALMORADA_DATADIR,
# VALMORADA_LIBEXECDIR (relative to the prefix, or absolute).

function(valmorada_full_dir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# A word inside single quotes for sh.
function(valmorada_sh_quoted out text)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

valmorada_full_dir(bindir "${VALMORADA_BINDIR}")
valmorada_full_dir(datadir "${VALMORADA_DATADIR}")
valmorada_full_dir(libexecdir "${VALMORADA_LIBEXECDIR}")
set(share_dir "${datadir}/valmorada")
set(game_bin "${libexecdir}/valmorada/valmorada")
set(launcher "${bindir}/valmorada")
file(RELATIVE_PATH rel_share "${bindir}" "${share_dir}")
file(RELATIVE_PATH rel_game "${bindir}" "${game_bin}")

valmorada_sh_quoted(VALMORADA_SHARE_DIR_Q "${share_dir}")
valmorada_sh_quoted(VALMORADA_GAME_BIN_Q "${game_bin}")
valmorada_sh_quoted(VALMORADA_REL_SHARE_Q "${rel_share}")
valmorada_sh_quoted(VALMORADA_REL_GAME_Q "${rel_game}")
configure_file("${VALMORADA_DIST_SOURCE}/valmorada.in" "${VALMORADA_DIST_BINARY}/valmorada" @ONLY)

# The desktop entry names the launcher by its full path: a prefix such as
# ~/.local/bin need not be on the desktop session's PATH. Exec quotes an
# argument holding a reserved character; string values escape backslashes.
set(exec "${launcher}")
if(exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  foreach(c "\\" "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" exec "${exec}")
  endforeach()
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" tryexec "${launcher}")
if(launcher MATCHES "[\n\r]")
  message(FATAL_ERROR "The launcher's path holds a line break, which a desktop entry cannot name: ${launcher}")
endif()
set(VALMORADA_DESKTOP_EXEC "${exec}")
set(VALMORADA_DESKTOP_TRYEXEC "${tryexec}")
configure_file("${VALMORADA_DIST_SOURCE}/valmorada.desktop.in" "${VALMORADA_DIST_BINARY}/valmorada.desktop" @ONLY)

file(INSTALL "${VALMORADA_DIST_BINARY}/valmorada" DESTINATION "${bindir}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(INSTALL "${VALMORADA_DIST_BINARY}/valmorada.desktop" DESTINATION "${datadir}/applications")
