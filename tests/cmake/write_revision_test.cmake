# cmake/WriteRevision.cmake on a checkout of its own: the revision of HEAD,
# a new one after a commit, the file left alone while the revision stays;
# "unknown" without git and in a folder that is only inside a checkout.
# Usage: cmake -DSCRIPT=... -DGIT_EXECUTABLE=... -DWORK_DIR=... -P write_revision_test.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(repo ${WORK_DIR}/checkout)
set(output ${WORK_DIR}/build_revision.cpp)
file(MAKE_DIRECTORY ${repo}/inner)

function(run_git)
  execute_process(COMMAND ${GIT_EXECUTABLE} -c user.name=Test -c user.email=test@example.invalid
                          ${ARGN}
    WORKING_DIRECTORY ${repo} OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ${ARGN} failed")
  endif()
  set(git_output "${out}" PARENT_SCOPE)
endfunction()

# The revision the script writes for `source` with `git`.
function(written_revision source git)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source} -DOUTPUT=${output}
                          -DGIT_EXECUTABLE=${git} -P ${SCRIPT}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the script failed for ${source}")
  endif()
  file(READ ${output} text)
  if(NOT text MATCHES "return \"([^\"]*)\";")
    message(FATAL_ERROR "no revision in:\n${text}")
  endif()
  set(revision "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: '${actual}', expected '${expected}'")
  endif()
endfunction()

run_git(init -q .)
run_git(commit -q --allow-empty -m first)
run_git(rev-parse --short HEAD)
set(first ${git_output})
written_revision(${repo} ${GIT_EXECUTABLE})
expect("first commit" "${revision}" "${first}")

# Unchanged, the file keeps its time, so that nothing is rebuilt.
execute_process(COMMAND touch -d "2001-01-01 00:00:00" ${output})
file(TIMESTAMP ${output} before "%s" UTC)
written_revision(${repo} ${GIT_EXECUTABLE})
file(TIMESTAMP ${output} after "%s" UTC)
expect("time of the unchanged file" "${after}" "${before}")

run_git(commit -q --allow-empty -m second)
run_git(rev-parse --short HEAD)
written_revision(${repo} ${GIT_EXECUTABLE})
expect("after a commit" "${revision}" "${git_output}")
if(revision STREQUAL first)
  message(FATAL_ERROR "the second commit has the first one's revision")
endif()

written_revision(${repo} "")
expect("without git" "${revision}" "unknown")
written_revision(${repo}/inner ${GIT_EXECUTABLE})
expect("a folder inside a checkout" "${revision}" "unknown")
message(STATUS "revisions: ${first}, then ${git_output}; unknown without a checkout")
