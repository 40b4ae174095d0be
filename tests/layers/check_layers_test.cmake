# Runs scripts/check_layers.cmake on small planted trees and on a copy of the
# real src/ with one planted fault at a time, and expects it to pass or to
# fail with a message that names the fault.
#
#   cmake -DCHECK_SCRIPT=... -DREAL_SOURCE_DIR=... -DREAL_QT_HEADERS_DIR=... -DWORK_DIR=...
#         -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required CHECK_SCRIPT REAL_SOURCE_DIR REAL_QT_HEADERS_DIR WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "check_layers_test: ${required} is not set")
  endif()
endforeach()

# A two-library tree that passes: high includes and links low and itself;
# only top/ may use widgets.
function(write_sound_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/CMakeLists.txt"
    "set(CORVESSA_LAYERS\n  base/low   # the bottom\n  top/high\n)\n"
    "set(CORVESSA_WIDGET_FOLDERS top)\n")
  file(WRITE "${root}/base/low/CMakeLists.txt"
    "corvessa_library(corvessa_low\n  SOURCES low.cpp\n  DEPS Qt6::Gui)\n")
  file(WRITE "${root}/top/high/CMakeLists.txt"
    "corvessa_library(corvessa_high SOURCES high.cpp) # DEPS corvessa_gone\n"
    "target_link_libraries(corvessa_high PUBLIC corvessa_low Qt6::Widgets)\n")
  file(WRITE "${root}/base/low/low.h" "#pragma once\n#include <vector>\n#include <QImage>\n")
  file(WRITE "${root}/base/low/low.cpp" "#include \"base/low/low.h\"\nint f() { for (;;) {} }\n")
  file(WRITE "${root}/top/high/high.h"
    "#pragma once\n  #  include \"base/low/low.h\"\n#include <QDialog>\n")
  file(WRITE "${root}/top/high/high.cpp" "#include \"top/high/high.h\"\n")
endfunction()

# Qt's include folder, cut down to a few headers of a widget module and of
# one without widgets.
set(qt "${WORK_DIR}/qt")
file(REMOVE_RECURSE "${qt}")
foreach(header QtWidgets/QWidget QtWidgets/QDialog QtPrintSupport/QPrinter QtGui/QImage)
  file(WRITE "${qt}/${header}" "")
endforeach()

# Runs the check on `root` with the Qt headers in `qt_dir`; `expected` is
# empty for a pass, else a text the failure message must contain.
function(expect_check_with case root qt_dir expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -DQT_HEADERS_DIR=${qt_dir}
                          -P ${CHECK_SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # The message is wrapped at spaces: compare with the spaces folded.
  string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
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

function(expect_check case root expected)
  expect_check_with("${case}" "${root}" "${qt}" "${expected}")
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

write_sound_tree("${tree}")
file(APPEND "${tree}/base/low/low.cpp" "#include <QDialog>\n")
expect_check("widget header outside the widget folders" "${tree}"
  "base/low/low.cpp: base/low includes the widget header <QDialog>")

write_sound_tree("${tree}")
file(APPEND "${tree}/base/low/low.h" "#include <QtPrintSupport/QPrinter>\n")
expect_check("widget module outside the widget folders" "${tree}"
  "base/low/low.h: base/low includes the widget header <QtPrintSupport/QPrinter>")

write_sound_tree("${tree}")
file(WRITE "${tree}/base/low/CMakeLists.txt" "corvessa_library(corvessa_low SOURCES low.cpp\n"
  "  DEPS Qt6::Gui\n  Qt6::Widgets)\n")
expect_check("widget module linked outside the widget folders" "${tree}"
  "base/low links Qt6::Widgets, a widget module")

write_sound_tree("${tree}")
file(WRITE "${tree}/top/high/CMakeLists.txt" "corvessa_library(corvessa_high SOURCES high.cpp)\n")
expect_check("include of a library not linked" "${tree}"
  "top/high includes headers of base/low but does not link corvessa_low")

write_sound_tree("${tree}")
file(WRITE "${tree}/top/high/high.h" "#pragma once\n")
expect_check("link to a library not included" "${tree}"
  "top/high links corvessa_low of base/low but includes none of its headers")

write_sound_tree("${tree}")
file(APPEND "${tree}/top/high/CMakeLists.txt" "target_link_libraries(corvessa_high PUBLIC corvessa_gone)\n")
expect_check("link to no listed library" "${tree}"
  "top/high links corvessa_gone, which no library of CORVESSA_LAYERS defines")

write_sound_tree("${tree}")
file(APPEND "${tree}/top/high/CMakeLists.txt" "add_executable(high_tool tool.cpp)\n")
expect_check("two targets in one library folder" "${tree}"
  "top/high/CMakeLists.txt defines 2 libraries or programs instead of one")

# The bands: named in CORVESSA_BANDS, the first component of each library.
write_sound_tree("${tree}")
file(APPEND "${tree}/CMakeLists.txt" "set(CORVESSA_BANDS base top)\n")
expect_check("sound tree in bands" "${tree}" "")

write_sound_tree("${tree}")
file(WRITE "${tree}/CMakeLists.txt"
  "set(CORVESSA_LAYERS\n  base/low\n  top/high\n  base/late\n)\n"
  "set(CORVESSA_BANDS base top)\n")
file(WRITE "${tree}/base/late/CMakeLists.txt" "corvessa_library(corvessa_late SOURCES late.cpp)\n")
expect_check("library listed after a higher band" "${tree}"
  "base/late of band base is listed after a library of band top, a higher band")
expect_check("band rule in the message" "${tree}"
  "The rule: a folder includes and links only its own band and the bands listed before it (CORVESSA_BANDS: base < top)")

write_sound_tree("${tree}")
file(APPEND "${tree}/CMakeLists.txt" "set(CORVESSA_BANDS base)\n")
expect_check("library outside every band" "${tree}"
  "top/high lies in top/, which is no band of CORVESSA_BANDS")

# The real tree with one upward include planted into its lowest library.
set(copy "${WORK_DIR}/real")
file(REMOVE_RECURSE "${copy}")
file(COPY "${REAL_SOURCE_DIR}/" DESTINATION "${copy}")
expect_check_with("copy of src/" "${copy}" "${REAL_QT_HEADERS_DIR}" "")
file(READ "${copy}/base/colour/cmyk_colour.h" sound_header)
file(APPEND "${copy}/base/colour/cmyk_colour.h" "#include \"app/cli/cli_command.h\"\n")
expect_check_with("copy of src/ with an upward include" "${copy}" "${REAL_QT_HEADERS_DIR}"
  "base/colour/cmyk_colour.h: base/colour includes \"app/cli/cli_command.h\" of app/cli, a higher layer")
file(WRITE "${copy}/base/colour/cmyk_colour.h" "${sound_header}#include <QMessageBox>\n")
expect_check_with("copy of src/ with a message box in the colour library" "${copy}"
  "${REAL_QT_HEADERS_DIR}"
  "base/colour/cmyk_colour.h: base/colour includes the widget header <QMessageBox>")

file(REMOVE_RECURSE "${tree}" "${copy}" "${qt}")
