# The revision shown in the version text: the git revision when the tree is a
# checkout, "unknown" otherwise.
find_package(Git QUIET)
set(CORVESSA_REVISION "unknown")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE _rev OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _rc ERROR_QUIET)
  if(_rc EQUAL 0 AND _rev)
    set(CORVESSA_REVISION "${_rev}")
  endif()
endif()
