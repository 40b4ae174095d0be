# Shared settings for every target built from our own code.

# Warnings are errors on our own code only; third-party headers come in as
# system includes and are not affected.
function(corvessa_apply_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Woverloaded-virtual -Wshadow -Wnon-virtual-dtor -Werror)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# corvessa_library(NAME SOURCES ... [DEPS ...]): one static library per folder.
function(corvessa_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  corvessa_apply_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# corvessa_test_suite(NAME SOURCES ... [DEPS ...] [ENVIRONMENT ...]): one
# GoogleTest executable per layer; every test case becomes a CTest test, run
# with the given environment variables added.
function(corvessa_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  corvessa_apply_defaults(${name})
  target_link_libraries(${name} PRIVATE corvessa_test_main ${ARG_DEPS})
  set(environment QT_QPA_PLATFORM=offscreen ${CORVESSA_TEST_ENVIRONMENT} ${ARG_ENVIRONMENT})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${environment}"
               LABELS "${name}")
endfunction()

# Environment every test runs with, so that ctest alone behaves as the test
# command does: third-party leaks suppressed, sanitizers stop at the first fault.
set(CORVESSA_TEST_ENVIRONMENT
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# corvessa_copy_manual(TARGET FOLDER): the manual's pages and style sheet go
# to FOLDER/manual before TARGET is built, so that the help command of a
# program that was not installed finds them beside it (DataFolder()). Its
# pictures are made for the package only (packaging/CMakeLists.txt).
function(corvessa_copy_manual target folder)
  file(GLOB pages CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/docs/manual/*.html ${PROJECT_SOURCE_DIR}/docs/manual/*.css)
  set(copies)
  foreach(page ${pages})
    get_filename_component(name ${page} NAME)
    list(APPEND copies ${folder}/manual/${name})
  endforeach()
  add_custom_command(OUTPUT ${copies}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/manual
    COMMAND ${CMAKE_COMMAND} -E copy ${pages} ${folder}/manual
    DEPENDS ${pages}
    COMMENT "Copying the manual to ${folder}/manual")
  add_custom_target(${target}_manual DEPENDS ${copies})
  add_dependencies(${target} ${target}_manual)
endfunction()
