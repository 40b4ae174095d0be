# Runs scripts/check_layers.cmake on small planted trees and on a copy of the
# real src/ with one upward include, and expects it to pass or to fail with a
# message that names the fault.
#
#   cmake -DCHECK_SCRIPT=... -DREAL_SOURCE_DIR=... -DWORK_DIR=... -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required CHECK_SCRIPT REAL_SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "check_layers_test: ${required} is not set")
  endif()
endforeach()

# A two-library tree that passes: high includes low and itself.
function(write_sound_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/CMakeLists.txt"
    "set(CORVESSA_LAYERS\n  base/low   # the bottom\n  top/high\n)\n")
  file(WRITE "${root}/base/low/CMakeLists.txt" "")
  file(WRITE "${root}/top/high/CMakeLists.txt" "")
  file(WRITE "${root}/base/low/low.h" "#pragma once\n#include <vector>\n")
  file(WRITE "${root}/base/low/low.cpp" "#include \"base/low/low.h\"\nint f() { for (;;) {} }\n")
  file(WRITE "${root}/top/high/high.h" "#pragma once\n  #  include \"base/low/low.h\"\n")
  file(WRITE "${root}/top/high/high.cpp" "#include \"top/high/high.h\"\n")
endfunction()

# Runs the check on `root`; `expected` is empty for a pass, else a text the
# failure message must contain.
function(expect_check case root expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECK_SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${case}: expected a pass, got ${result}:\n${output}")
    endif()
    return()
  endif()
  if(result EQUAL 0)
    message(SEND_ERROR "${case}: expected a failure, the check passed:\n${output}")
    return()
  endif()
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${case}: the message lacks \"${expected}\":\n${output}")
  endif()
endfunction()

set(tree "${WORK_DIR}/planted")

write_sound_tree("${tree}")
expect_check("sound tree" "${tree}" "")

write_sound_tree("${tree}")
file(APPEND "${tree}/base/low/low.cpp" "#include \"top/high/high.h\"\n")
expect_check("upward include" "${tree}"
  "base/low/low.cpp: base/low includes \"top/high/high.h\" of top/high, a higher layer")

write_sound_tree("${tree}")
file(APPEND "${tree}/top/high/high.cpp" "#include \"high.h\"\n")
expect_check("include that is no path from src/" "${tree}"
  "top/high/high.cpp: includes \"high.h\", which is no path from src/ into a listed library")

write_sound_tree("${tree}")
file(WRITE "${tree}/top/extra/CMakeLists.txt" "")
expect_check("unlisted library" "${tree}"
  "top/extra has a CMakeLists.txt but is not listed in CORVESSA_LAYERS")

write_sound_tree("${tree}")
file(REMOVE "${tree}/top/high/CMakeLists.txt")
expect_check("listed folder without a library" "${tree}"
  "top/high is listed in CORVESSA_LAYERS but has no CMakeLists.txt")

write_sound_tree("${tree}")
file(WRITE "${tree}/top/loose.cpp" "#include \"top/high/high.h\"\n")
expect_check("file outside every library" "${tree}"
  "top/loose.cpp lies in no library listed in CORVESSA_LAYERS")

# The real tree with one upward include planted into its lowest library.
set(copy "${WORK_DIR}/real")
file(REMOVE_RECURSE "${copy}")
file(COPY "${REAL_SOURCE_DIR}/" DESTINATION "${copy}")
expect_check("copy of src/" "${copy}" "")
file(APPEND "${copy}/render/colour/cmyk_colour.h" "#include \"app/cli/cli_command.h\"\n")
expect_check("copy of src/ with an upward include" "${copy}"
  "render/colour/cmyk_colour.h: render/colour includes \"app/cli/cli_command.h\" of app/cli, a higher layer")

file(REMOVE_RECURSE "${tree}" "${copy}")
