# Helpers of the scripts that run corvessa-cli.

# run_cli(EXPECTED_STATUS ARGS...): runs corvessa-cli (-DCLI=...) with the
# arguments, fails the script unless it ends with the expected status, and
# leaves its output in cli_out and cli_err.
function(run_cli expected_status)
  execute_process(COMMAND "${CLI}" ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "corvessa-cli ${ARGN}: status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(cli_out "${out}" PARENT_SCOPE)
  set(cli_err "${err}" PARENT_SCOPE)
endfunction()

# expect_same_files(FIRST SECOND MESSAGE): fails the script with the message
# unless the two files hold the same bytes.
function(expect_same_files first second why)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${first}" "${second}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${why}")
  endif()
endfunction()
