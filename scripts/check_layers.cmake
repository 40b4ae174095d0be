# Checks that every file under src/ includes only headers of its own library
# and of the libraries before it in CORVESSA_LAYERS (src/CMakeLists.txt), and
# that the list names every library folder.
#
#   cmake [-DSOURCE_DIR=<src folder>] -P scripts/check_layers.cmake
#
# A file's library is the listed folder that holds it; an included header's
# library is the listed folder of its path ("document/card_document.h" lies
# in document). Includes in angle brackets are third-party and not checked.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../src" ABSOLUTE)
endif()
set(list_file "${SOURCE_DIR}/CMakeLists.txt")
if(NOT EXISTS "${list_file}")
  message(FATAL_ERROR "check_layers: no ${list_file}")
endif()

# The order, read from the one place it is written.
file(READ "${list_file}" list_text)
if(NOT list_text MATCHES "set\\(CORVESSA_LAYERS([^)]*)\\)")
  message(FATAL_ERROR "check_layers: ${list_file} sets no CORVESSA_LAYERS")
endif()
string(REGEX REPLACE "#[^\n]*" "" layer_text "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "[^ \t\r\n]+" layers "${layer_text}")
list(LENGTH layers layer_count)
if(layer_count EQUAL 0)
  message(FATAL_ERROR "check_layers: CORVESSA_LAYERS in ${list_file} is empty")
endif()

set(problems "")

# Every listed library has a folder with a CMakeLists, and every folder with
# a CMakeLists is listed.
foreach(layer IN LISTS layers)
  if(NOT EXISTS "${SOURCE_DIR}/${layer}/CMakeLists.txt")
    list(APPEND problems "${layer} is listed in CORVESSA_LAYERS but has no CMakeLists.txt")
  endif()
endforeach()
file(GLOB_RECURSE library_lists RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*/CMakeLists.txt")
foreach(library_list IN LISTS library_lists)
  get_filename_component(folder "${library_list}" DIRECTORY)
  if(NOT folder IN_LIST layers)
    list(APPEND problems "${folder} has a CMakeLists.txt but is not listed in CORVESSA_LAYERS")
  endif()
endforeach()

# Sets `out_var` to the position in the list of the library holding `path`
# (a path relative to src/), or -1. The longest listed folder wins.
function(layer_of path out_var)
  set(best -1)
  set(best_length 0)
  set(index 0)
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${layer}/" AND length GREATER best_length)
      set(best ${index})
      set(best_length ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out_var} ${best} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.c" "${SOURCE_DIR}/*.cpp"
  "${SOURCE_DIR}/*.h.in" "${SOURCE_DIR}/*.cpp.in")
list(SORT sources)
foreach(source IN LISTS sources)
  layer_of("${source}" own)
  if(own EQUAL -1)
    list(APPEND problems "${source} lies in no library listed in CORVESSA_LAYERS")
    continue()
  endif()
  list(GET layers ${own} own_layer)
  # Only the include lines: other lines may hold semicolons, which CMake
  # would take for list separators.
  file(STRINGS "${SOURCE_DIR}/${source}" include_lines
    REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS include_lines)
    string(REGEX MATCH "\"([^\"]*)\"" quoted "${line}")
    set(header "${CMAKE_MATCH_1}")
    layer_of("${header}" used)
    if(used EQUAL -1)
      list(APPEND problems
        "${source}: includes \"${header}\", which is no path from src/ into a listed library")
    elseif(used GREATER own)
      list(GET layers ${used} used_layer)
      list(APPEND problems
        "${source}: ${own_layer} includes \"${header}\" of ${used_layer}, a higher layer")
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems problem_count)
  list(JOIN problems "\n  " problem_text)
  string(REPLACE ";" " < " order "${layers}")
  message(FATAL_ERROR "check_layers: ${problem_count} problem(s) in ${SOURCE_DIR}:\n"
    "  ${problem_text}\n"
    "The layer order (CORVESSA_LAYERS in src/CMakeLists.txt, bottom first): ${order}")
endif()
list(LENGTH sources source_count)
message(STATUS "check_layers: ${source_count} files in ${layer_count} libraries include only their own and lower layers")
