# Includes against the house plan fail to compile: each probe is compiled with
# the include folders of a real layer's library, as a file of that layer
# would be. A probe the plan forbids must fail on its include; one it allows
# must compile, so that a failure is the include's and not the command's.
#   cmake -DCXX=COMPILER -DWORK=DIR -DCASES=FILE -P planted_includes.cmake
# CASES calls probe(NAME compiles|fails "INCLUDE;FOLDERS" CODE) once a probe.
cmake_minimum_required(VERSION 3.22)

set(failures 0)
function(probe name expect includes code)
  set(source ${WORK}/${name}.cpp)
  file(WRITE ${source} "${code}\n")
  set(flags -std=c++20 -fsyntax-only)
  foreach(dir ${includes})
    list(APPEND flags -I${dir})
  endforeach()
  execute_process(COMMAND ${CXX} ${flags} ${source} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # GCC says "No such file or directory", clang "file not found".
  string(REGEX MATCH "No such file or directory|file not found" missing "${out}")
  if(expect STREQUAL "fails" AND rc EQUAL 0)
    message("FAIL: ${name}: compiled, but the plan forbids it:\n${code}")
  elseif(expect STREQUAL "fails" AND NOT missing)
    message("FAIL: ${name}: failed, but not for a header it cannot reach:\n${out}")
  elseif(expect STREQUAL "compiles" AND NOT rc EQUAL 0)
    message("FAIL: ${name}: the plan allows it, but it did not compile:\n${out}")
  else()
    message("ok: ${name} ${expect}")
    return()
  endif()
  math(EXPR n "${failures} + 1")
  set(failures ${n} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})
include(${CASES})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} probe(s) went against the plan")
endif()
