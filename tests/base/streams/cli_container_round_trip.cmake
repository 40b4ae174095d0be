# Packs an XML file in each container form with corvessa-cli, checks the
# header, unpacks it again and compares. Run with -DCLI=<corvessa-cli>
# -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(xml "${WORK}/card.xml")
file(WRITE "${xml}" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DESIGN><NAME>名片 &amp; card</NAME></DESIGN>\r\n")

include(${CMAKE_CURRENT_LIST_DIR}/../../support/cli_runner.cmake)

foreach(mode_and_header "ba;4241" "bz;425a425a6839" "plain;3c3f786d6c" "default;4241")
  list(GET mode_and_header 0 mode)
  list(GET mode_and_header 1 header)
  set(packed "${WORK}/card-${mode}.dsn")
  if(mode STREQUAL "default")
    run_cli(0 pack "${xml}" "${packed}")
  else()
    run_cli(0 pack "${xml}" "${packed}" --mode ${mode})
  endif()
  string(LENGTH "${header}" header_digits)
  math(EXPR header_bytes "${header_digits} / 2")
  file(READ "${packed}" start LIMIT ${header_bytes} HEX)
  if(NOT start STREQUAL header)
    message(FATAL_ERROR "${mode}: file starts with ${start}, expected ${header}")
  endif()
  run_cli(0 unpack "${packed}" "${WORK}/back-${mode}.xml")
  expect_same_files("${xml}" "${WORK}/back-${mode}.xml"
                    "${mode}: unpacked XML differs from the original")
endforeach()

run_cli(2 pack "${xml}" "${WORK}/x.dsn" --mode zip)
run_cli(2 unpack "${xml}")
run_cli(1 unpack "${WORK}/missing.dsn" "${WORK}/x.xml")
file(REMOVE_RECURSE "${WORK}")
