# Checks the libraries under src/ against the order in src/CMakeLists.txt:
#
# - every file includes only headers of its own library and of the libraries
#   before it in CORVESSA_LAYERS, and the list names every library folder;
# - when the list is grouped into bands (CORVESSA_BANDS: a library's band is
#   the first component of its folder), the bands come in that order, so that
#   a folder includes only its own band and the bands listed before it;
# - each library links exactly the libraries whose headers it includes
#   (the corvessa_ targets in its CMakeLists.txt);
# - only the libraries in CORVESSA_WIDGET_FOLDERS include or link widgets
#   (the Qt modules QtWidgets, QtPrintSupport and Qt*Widgets).
#
#   cmake -DQT_HEADERS_DIR=<Qt's include folder> [-DSOURCE_DIR=<src folder>]
#         -P scripts/check_layers.cmake
#
# A file's library is the listed folder that holds it; an included header's
# library is the listed folder of its path ("model/document/card_document.h" lies
# in model/document). Includes in angle brackets are third-party: they are checked
# only for widget headers, found by name in QT_HEADERS_DIR.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../src" ABSOLUTE)
endif()
if(NOT IS_DIRECTORY "${QT_HEADERS_DIR}")
  message(FATAL_ERROR "check_layers: QT_HEADERS_DIR (Qt's include folder) is not set or no folder")
endif()
set(list_file "${SOURCE_DIR}/CMakeLists.txt")
if(NOT EXISTS "${list_file}")
  message(FATAL_ERROR "check_layers: no ${list_file}")
endif()
file(READ "${list_file}" list_text)
string(REGEX REPLACE "#[^\n]*" "" list_code "${list_text}")

# The words of `set(<name> ...)` in src/CMakeLists.txt, in `out_var`; empty
# when it is not set there.
function(read_list name out_var)
  set(words "")
  if(list_code MATCHES "set\\(${name}([^)]*)\\)")
    string(REGEX MATCHALL "[^ \t\r\n]+" words "${CMAKE_MATCH_1}")
  endif()
  set(${out_var} "${words}" PARENT_SCOPE)
endfunction()

# The order, read from the one place it is written.
read_list(CORVESSA_LAYERS layers)
read_list(CORVESSA_BANDS bands)
read_list(CORVESSA_WIDGET_FOLDERS widget_folders)
list(LENGTH layers layer_count)
if(layer_count EQUAL 0)
  message(FATAL_ERROR "check_layers: ${list_file} sets no CORVESSA_LAYERS or an empty one")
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

# The bands: each library lies in a listed band, and no library comes after
# one of a later band.
if(bands)
  set(highest_band -1)
  foreach(layer IN LISTS layers)
    string(REGEX REPLACE "/.*" "" band "${layer}")
    list(FIND bands "${band}" band_index)
    if(band_index EQUAL -1)
      list(APPEND problems "${layer} lies in ${band}/, which is no band of CORVESSA_BANDS")
    elseif(band_index LESS highest_band)
      list(GET bands ${highest_band} highest_name)
      list(APPEND problems
        "${layer} of band ${band} is listed after a library of band ${highest_name}, a higher band")
    else()
      set(highest_band ${band_index})
    endif()
  endforeach()
endif()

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

# Sets `out_var` to whether the library at `layer` may use widgets.
function(may_use_widgets layer out_var)
  set(allowed FALSE)
  foreach(folder IN LISTS widget_folders)
    string(FIND "${layer}/" "${folder}/" at)
    if(at EQUAL 0)
      set(allowed TRUE)
    endif()
  endforeach()
  set(${out_var} ${allowed} PARENT_SCOPE)
endfunction()

# The widget modules and the names of their headers.
file(GLOB widget_modules RELATIVE "${QT_HEADERS_DIR}"
  "${QT_HEADERS_DIR}/QtPrintSupport" "${QT_HEADERS_DIR}/Qt*Widgets")
set(widget_headers "")
foreach(module IN LISTS widget_modules)
  file(GLOB module_headers RELATIVE "${QT_HEADERS_DIR}/${module}" "${QT_HEADERS_DIR}/${module}/Q*")
  list(APPEND widget_headers ${module_headers})
endforeach()
list(REMOVE_DUPLICATES widget_headers)
if(NOT "QWidget" IN_LIST widget_headers)
  message(FATAL_ERROR "check_layers: ${QT_HEADERS_DIR} holds no QtWidgets/QWidget")
endif()
list(JOIN widget_modules ", " widget_module_text)

# Sets `out_var` to whether the angle-bracket include `header` is a widget
# header: <QtWidgets>, <QtWidgets/...> or a class header such as <QDialog>.
function(is_widget_header header out_var)
  string(REGEX REPLACE "/.*" "" module "${header}")
  if(module IN_LIST widget_modules OR header IN_LIST widget_headers)
    set(${out_var} TRUE PARENT_SCOPE)
  else()
    set(${out_var} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The quoted includes, file by file; and the libraries each library uses.
foreach(layer IN LISTS layers)
  string(MAKE_C_IDENTIFIER "${layer}" key)
  set(uses_${key} "")
endforeach()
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
  string(MAKE_C_IDENTIFIER "${own_layer}" own_key)
  may_use_widgets("${own_layer}" widgets_allowed)
  # Only the include lines: other lines may hold semicolons, which CMake
  # would take for list separators.
  file(STRINGS "${SOURCE_DIR}/${source}" include_lines
    REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS include_lines)
    if(line MATCHES "<([^>]*)>")
      set(header "${CMAKE_MATCH_1}")
      if(NOT widgets_allowed)
        is_widget_header("${header}" widget)
        if(widget)
          list(APPEND problems
            "${source}: ${own_layer} includes the widget header <${header}>")
        endif()
      endif()
      continue()
    endif()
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
    elseif(NOT used EQUAL own)
      list(GET layers ${used} used_layer)
      list(APPEND uses_${own_key} "${used_layer}")
    endif()
  endforeach()
endforeach()

# The target each library's CMakeLists.txt defines, and what it links: the
# corvessa_ targets and Qt modules in its DEPS or target_link_libraries.
foreach(layer IN LISTS layers)
  if(NOT EXISTS "${SOURCE_DIR}/${layer}/CMakeLists.txt")
    continue()
  endif()
  file(READ "${SOURCE_DIR}/${layer}/CMakeLists.txt" text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(MAKE_C_IDENTIFIER "${layer}" key)
  string(REGEX MATCHALL "(corvessa_library|add_library|add_executable)\\([ \t\r\n]*[A-Za-z0-9_-]+"
    definitions "${text}")
  list(LENGTH definitions definition_count)
  if(NOT definition_count EQUAL 1)
    list(APPEND problems
      "${layer}/CMakeLists.txt defines ${definition_count} libraries or programs instead of one")
    set(target_${key} "")
    continue()
  endif()
  string(REGEX REPLACE ".*\\([ \t\r\n]*" "" target "${definitions}")
  set(target_${key} "${target}")
  set(layer_of_${target} "${layer}")
  set(links "")
  string(REGEX MATCHALL "corvessa_library\\([^)]*\\)" blocks "${text}")
  foreach(block IN LISTS blocks)
    if(block MATCHES "DEPS(.*)\\)$")
      string(REGEX MATCHALL "[^ \t\r\n]+" words "${CMAKE_MATCH_1}")
      list(APPEND links ${words})
    endif()
  endforeach()
  string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" blocks "${text}")
  foreach(block IN LISTS blocks)
    if(block MATCHES "^target_link_libraries\\([ \t\r\n]*([A-Za-z0-9_-]+)(.*)\\)$"
       AND CMAKE_MATCH_1 STREQUAL target)
      string(REGEX MATCHALL "[^ \t\r\n]+" words "${CMAKE_MATCH_2}")
      list(APPEND links ${words})
    endif()
  endforeach()
  set(links_${key} "${links}")
endforeach()

# Links against includes.
foreach(layer IN LISTS layers)
  string(MAKE_C_IDENTIFIER "${layer}" key)
  if(NOT target_${key})
    continue()
  endif()
  set(uses "${uses_${key}}")
  list(REMOVE_DUPLICATES uses)
  set(linked_layers "")
  may_use_widgets("${layer}" widgets_allowed)
  foreach(link IN LISTS links_${key})
    if(link MATCHES "^Qt6?::(.*)$")
      if(NOT widgets_allowed AND "Qt${CMAKE_MATCH_1}" IN_LIST widget_modules)
        list(APPEND problems "${layer} links ${link}, a widget module")
      endif()
    elseif(link MATCHES "^corvessa_")
      if(NOT DEFINED layer_of_${link})
        list(APPEND problems "${layer} links ${link}, which no library of CORVESSA_LAYERS defines")
        continue()
      endif()
      set(linked "${layer_of_${link}}")
      list(APPEND linked_layers "${linked}")
      if(NOT linked IN_LIST uses)
        list(APPEND problems "${layer} links ${link} of ${linked} but includes none of its headers")
      endif()
    endif()
  endforeach()
  foreach(used IN LISTS uses)
    if(NOT used IN_LIST linked_layers)
      string(MAKE_C_IDENTIFIER "${used}" used_key)
      list(APPEND problems
        "${layer} includes headers of ${used} but does not link ${target_${used_key}}")
    endif()
  endforeach()
endforeach()

if(widget_folders)
  list(JOIN widget_folders "/, " widget_text)
  set(widget_text "only ${widget_text}/ include or link widgets (${widget_module_text})")
else()
  set(widget_text "no library includes or links widgets (${widget_module_text})")
endif()
if(problems)
  list(LENGTH problems problem_count)
  list(JOIN problems "\n  " problem_text)
  string(REPLACE ";" " < " order "${layers}")
  if(bands)
    string(REPLACE ";" " < " band_order "${bands}")
    set(rule "a folder includes and links only its own band and the bands listed before it "
      "(CORVESSA_BANDS: ${band_order}); within its band, only the libraries listed before it")
  else()
    set(rule "a library includes and links only itself and the libraries listed before it")
  endif()
  string(JOIN "" rule ${rule})
  message(FATAL_ERROR "check_layers: ${problem_count} problem(s) in ${SOURCE_DIR}:\n"
    "  ${problem_text}\n"
    "The rule: ${rule}; each library links exactly the libraries whose headers it includes; "
    "${widget_text}.\n"
    "The layer order (CORVESSA_LAYERS in src/CMakeLists.txt, bottom first): ${order}")
endif()
list(LENGTH sources source_count)
message(STATUS "check_layers: ${source_count} files in ${layer_count} libraries include and link "
  "only their own and lower layers, link what they include, and ${widget_text}")
