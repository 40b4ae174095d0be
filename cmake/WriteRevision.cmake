# Writes OUTPUT, the source of BuildRevision() (base/services/version.h): the
# short git revision of SOURCE_DIR when it is a checkout and GIT_EXECUTABLE
# runs, "unknown" otherwise (a tarball, or no git). The file is written only
# when its text changes, so that an unchanged revision rebuilds nothing. A
# source tree unpacked inside another checkout is no checkout of its own.
# Usage: cmake -DSOURCE_DIR=... -DOUTPUT=... [-DGIT_EXECUTABLE=...] -P WriteRevision.cmake
set(revision "unknown")
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --short HEAD
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  string(REPLACE "\n" ";" found "${found}")
  list(LENGTH found lines)
  if(status EQUAL 0 AND lines EQUAL 2)
    list(GET found 0 top)
    list(GET found 1 short)
    file(REAL_PATH ${top} top)
    file(REAL_PATH ${SOURCE_DIR} source)
    if(top STREQUAL source AND short MATCHES "^[0-9a-f]+$")
      set(revision "${short}")
    endif()
  endif()
endif()
set(text "// Generated at build time by cmake/WriteRevision.cmake.
#include \"base/services/version.h\"

const char* BuildRevision() {
    return \"${revision}\";
}
")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")
