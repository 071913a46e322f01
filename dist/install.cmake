# Run by `cmake --install`: writes the launcher, the desktop entry and the
# manual pages with the paths of this installation, which need not be the
# prefix the build was configured with (`cmake --install build --prefix
# ~/.local`), and installs them. DESTDIR is honoured by file(INSTALL); the
# paths written into the files are the final ones, without it.
#
# Set by the caller (dist/install_rules.cmake): VALMORADA_DIST_SOURCE,
# VALMORADA_DIST_BINARY, VALMORADA_VERSION, VALMORADA_WINDOW,
# VALMORADA_GZIP_MAN and the layout's directories VALMORADA_BINDIR,
# VALMORADA_PROGRAMDIR, VALMORADA_GAMEDATADIR, VALMORADA_DATAROOTDIR,
# VALMORADA_MANDIR (relative to the prefix, or absolute).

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

# Text for roff: backslashes, hyphen-minus and quotes as roff writes them.
function(valmorada_roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "\"" "\\(dq" text "${text}")
  string(REPLACE "'" "\\(aq" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

valmorada_full_dir(bindir "${VALMORADA_BINDIR}")
valmorada_full_dir(programdir "${VALMORADA_PROGRAMDIR}")
valmorada_full_dir(share_dir "${VALMORADA_GAMEDATADIR}")
valmorada_full_dir(datarootdir "${VALMORADA_DATAROOTDIR}")
valmorada_full_dir(mandir "${VALMORADA_MANDIR}")
set(game_bin "${programdir}/valmorada")
set(launcher "${bindir}/valmorada")
foreach(dir "${bindir}" "${programdir}" "${share_dir}")
  if(dir MATCHES "[\n\r]")
    message(FATAL_ERROR "The path holds a line break, which a desktop entry and a manual page cannot name: ${dir}")
  endif()
endforeach()

# The manual pages name the data directory of this installation, in the
# example as a word for sh.
valmorada_roff(VALMORADA_MAN_DATA_DIR "${share_dir}")
set(data_arg "${share_dir}")
if(NOT data_arg MATCHES "^[-A-Za-z0-9_./+,:=@%]+$")
  valmorada_sh_quoted(data_arg "${data_arg}")
  set(data_arg "'${data_arg}'")
endif()
valmorada_roff(VALMORADA_MAN_DATA_ARG "${data_arg}")
foreach(page valmorada valmorada-headless)
  set(man "${VALMORADA_DIST_BINARY}/${page}.6")
  configure_file("${VALMORADA_DIST_SOURCE}/${page}.6.in" "${man}" @ONLY)
  if(VALMORADA_GZIP_MAN)
    # Without a name or a time in the header, the same bytes every time.
    execute_process(COMMAND gzip -9nc "${man}" OUTPUT_FILE "${man}.gz" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "gzip could not compress ${man}")
    endif()
    set(man "${man}.gz")
  endif()
  file(INSTALL "${man}" DESTINATION "${mandir}")
endforeach()

if(NOT VALMORADA_WINDOW)
  return()
endif()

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
set(VALMORADA_DESKTOP_EXEC "${exec}")
set(VALMORADA_DESKTOP_TRYEXEC "${tryexec}")
configure_file("${VALMORADA_DIST_SOURCE}/valmorada.desktop.in" "${VALMORADA_DIST_BINARY}/valmorada.desktop" @ONLY)

file(INSTALL "${VALMORADA_DIST_BINARY}/valmorada" DESTINATION "${bindir}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(INSTALL "${VALMORADA_DIST_BINARY}/valmorada.desktop" DESTINATION "${datarootdir}/applications")
