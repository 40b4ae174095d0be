# Lists and resaves designs with corvessa-cli: a resaved design saves to the
# same XML again, and a file that is no design is refused. Run with
# -DCLI=<corvessa-cli> -DWORK=<scratch folder> -DDATA=<test data folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

include(${CMAKE_CURRENT_LIST_DIR}/../../support/cli_runner.cmake)

run_cli(0 info "${DATA}/all_elements.xml")
foreach(expected "2 card" "card 2: 名片 2" "objects: 21 (" "SYMBOL 1" "embedded fonts 1")
  string(FIND "${cli_out}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "info lacks '${expected}':\n${cli_out}")
  endif()
endforeach()

run_cli(0 resave "${DATA}/all_elements.xml" "${WORK}/first.dsn")
run_cli(0 resave "${WORK}/first.dsn" "${WORK}/second.dsn")
run_cli(0 unpack "${WORK}/first.dsn" "${WORK}/first.xml")
run_cli(0 unpack "${WORK}/second.dsn" "${WORK}/second.xml")
expect_same_files("${WORK}/first.xml" "${WORK}/second.xml"
                  "a resaved design saves differently the second time")

file(WRITE "${WORK}/other.xml" "<?xml version=\"1.0\"?>\r\n<Other/>\r\n")
run_cli(1 info "${WORK}/other.xml")
# Said once: the file is no design (of any version).
string(FIND "${cli_err}" "不是设计文件" found)
string(FIND "${cli_err}" "后来的版本" later)
if(found EQUAL -1 OR NOT later EQUAL -1)
  message(FATAL_ERROR "not the reason for the refusal:\n${cli_err}")
endif()
run_cli(1 resave "${WORK}/missing.dsn" "${WORK}/never.dsn")
if(EXISTS "${WORK}/never.dsn")
  message(FATAL_ERROR "a refused design was written")
endif()
run_cli(2 info)
