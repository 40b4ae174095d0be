# The revision shown in the version text is read when the programs are built,
# not when the tree is configured: a commit made since shows in the next
# build. The revision lives in one small generated source, rewritten only
# when it changes, so that a new revision recompiles that file alone.
set(CORVESSA_REVISION_SOURCE ${CMAKE_BINARY_DIR}/generated/build_revision.cpp)
find_package(Git QUIET)
add_custom_target(corvessa_revision
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${CORVESSA_REVISION_SOURCE}
          "-DGIT_EXECUTABLE=${GIT_EXECUTABLE}"
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteRevision.cmake
  BYPRODUCTS ${CORVESSA_REVISION_SOURCE}
  COMMENT "Reading the source revision"
  VERBATIM)
