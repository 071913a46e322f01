# Run when installing the package's component: writes the package's changelog
# in Debian's format from CHANGELOG.md, compressed, and installs it, so that
# the release notes are written once.
#
# CHANGELOG.md: a title and a few lines, then for each release, newest first,
# a heading `## VERSION - YYYY-MM-DD` and bullets (`- ` and lines indented by
# two blanks that go on with a bullet). The newest release must be this
# version.
#
# Set by the caller (dist/package.cmake): VALMORADA_CHANGELOG,
# VALMORADA_VERSION, VALMORADA_MAINTAINER, VALMORADA_DIST_BINARY and
# VALMORADA_DOCDIR (relative to the prefix).

file(READ "${VALMORADA_CHANGELOG}" text)
# The releases' days, newest first: a release made on the same day as older
# ones is dated a minute after each of them, as Debian's tools want every
# entry later than the one below it.
string(REGEX MATCHALL "\n## [^ \n]+ - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][ \t\r]*\n" headings "\n${text}")
set(days "")
foreach(heading IN LISTS headings)
  string(REGEX MATCH "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]" day "${heading}")
  list(APPEND days "${day}")
endforeach()
set(release 0)
set(out "")
set(version "")
set(trailer "")
set(number 0)
while(NOT text STREQUAL "")
  string(FIND "${text}" "\n" end)
  if(end EQUAL -1)
    set(line "${text}")
    set(text "")
  else()
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
  endif()
  math(EXPR number "${number} + 1")
  string(REGEX REPLACE "[ \t\r]+$" "" line "${line}")

  if(line MATCHES "^## ([^ ]+) - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
    if(version STREQUAL "" AND NOT CMAKE_MATCH_1 STREQUAL VALMORADA_VERSION)
      message(FATAL_ERROR "The newest release in ${VALMORADA_CHANGELOG} is ${CMAKE_MATCH_1}, "
                          "not this version, ${VALMORADA_VERSION}")
    endif()
    set(version "${CMAKE_MATCH_1}")
    set(day "${CMAKE_MATCH_2}")
    set(older 0)
    list(LENGTH days count)
    math(EXPR next "${release} + 1")
    foreach(index RANGE ${next} ${count})
      if(index LESS count)
        list(GET days ${index} other)
        if(other STREQUAL day)
          math(EXPR older "${older} + 1")
        endif()
      endif()
    endforeach()
    math(EXPR release "${release} + 1")
    if(older LESS 10)
      set(older "0${older}")
    endif()
    # Noon, so that the day is the same in every time zone.
    execute_process(COMMAND date -u -R -d "${day} 12:${older}:00"
                    OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${VALMORADA_CHANGELOG}:${number}: not a date: ${day}")
    endif()
    string(APPEND out "${trailer}valmorada (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${VALMORADA_MAINTAINER}  ${when}\n\n")
  elseif(version STREQUAL "" OR line STREQUAL "")
    # The title and the lines above the first release; blank lines.
  elseif(line MATCHES "^- (.*)")
    string(APPEND out "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  +(.*)")
    string(APPEND out "    ${CMAKE_MATCH_1}\n")
  else()
    message(FATAL_ERROR "${VALMORADA_CHANGELOG}:${number}: a release holds only bullets: ${line}")
  endif()
endwhile()
if(version STREQUAL "")
  message(FATAL_ERROR "${VALMORADA_CHANGELOG} names no release")
endif()
string(REGEX REPLACE "\n\n$" "\n" out "${out}${trailer}")

set(changelog "${VALMORADA_DIST_BINARY}/changelog")
file(WRITE "${changelog}" "${out}")
# Without a name or a time in the header, the same bytes every time.
execute_process(COMMAND gzip -9nc "${changelog}" OUTPUT_FILE "${changelog}.gz" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${changelog}")
endif()
file(INSTALL "${changelog}.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${VALMORADA_DOCDIR}")
