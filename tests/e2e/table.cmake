# Registers the whole-program checks of one build from the table of them, checks.table (included by
# CMakeLists.txt here; the columns are described at the table's top).
#
# pelzuny_e2e_checks_for(<build>): every row whose column <build> reads "run" becomes the test
# e2e.<test>, `bash checks.sh <check> <program command...> -- <inputs...> <arguments...>`, labelled
# e2e and run with E2E_ENVIRONMENT. The caller names, before the call, what the table's names are in
# this build: E2E_PROGRAM_<name> (the command words of a program; a wrapper may stand in front of the
# binary) and E2E_INPUT_<name> (a path). A row the build runs with a name it has not set stops the
# configuration, as does a row of the wrong shape; the rows it does not run may name anything. A build
# that sets E2E_SCENARIO_COMMAND (the page's) runs only the rows of the check "scenario", as
# `<E2E_SCENARIO_COMMAND...> <program command...> -- <inputs...> <arguments...>`; E2E_FIXTURES_REQUIRED,
# when set, names the fixtures every test of the build needs.
set(E2E_CHECKS ${CMAKE_CURRENT_LIST_DIR}/checks.sh)
set(E2E_TABLE ${CMAKE_CURRENT_LIST_DIR}/checks.table)

# Splits a row of the table into its cells, stripped, in the list named by out.
function(pelzuny_e2e_table_cells line out)
  string(REPLACE "|" ";" cells "${line}")
  set(row "")
  foreach(cell IN LISTS cells)
    string(STRIP "${cell}" cell)
    if(cell STREQUAL "")
      message(FATAL_ERROR "checks.table: an empty cell (write - for none) in: ${line}")
    endif()
    list(APPEND row "${cell}")
  endforeach()
  set(${out} "${row}" PARENT_SCOPE)
endfunction()

# The words of a cell, "-" being none.
function(pelzuny_e2e_table_words cell out)
  set(words "")
  if(NOT cell STREQUAL "-")
    separate_arguments(words UNIX_COMMAND "${cell}")
  endif()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

# Reads the table once, as it is included: E2E_TABLE_COLUMNS (the first row's names), E2E_TABLE_TESTS
# (the rows' tests, in order) and E2E_TABLE_ROW_<test> (the row's cells). A row of the wrong shape
# stops the configuration.
function(pelzuny_e2e_read_table)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${E2E_TABLE})
  file(STRINGS ${E2E_TABLE} lines)
  set(header "")
  set(tests "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    pelzuny_e2e_table_cells("${line}" row)
    if(NOT header)
      set(header "${row}")
      list(LENGTH header width)
      list(FIND header test at_test)
      if(at_test LESS 0)
        message(FATAL_ERROR "checks.table: no column \"test\"")
      endif()
      continue()
    endif()
    list(LENGTH row cells)
    if(NOT cells EQUAL width)
      message(FATAL_ERROR "checks.table: ${cells} cells where the first row has ${width}: ${line}")
    endif()
    list(GET row ${at_test} test)
    list(APPEND tests ${test})
    set(E2E_TABLE_ROW_${test} "${row}" PARENT_SCOPE)
  endforeach()
  set(E2E_TABLE_COLUMNS "${header}" PARENT_SCOPE)
  set(E2E_TABLE_TESTS "${tests}" PARENT_SCOPE)
endfunction()
pelzuny_e2e_read_table()

# pelzuny_e2e_table_cell(<test> <column> <out>): the cell of the table's row of <test> in <column>;
# also for a build that runs a check its own way and keeps to the row's arguments (the browser's soak).
function(pelzuny_e2e_table_cell test column out)
  if(NOT DEFINED E2E_TABLE_ROW_${test})
    message(FATAL_ERROR "checks.table: no row \"${test}\"")
  endif()
  list(FIND E2E_TABLE_COLUMNS ${column} at)
  if(at LESS 0)
    message(FATAL_ERROR "checks.table: no column \"${column}\"")
  endif()
  list(GET E2E_TABLE_ROW_${test} ${at} cell)
  set(${out} "${cell}" PARENT_SCOPE)
endfunction()

function(pelzuny_e2e_checks_for build)
  foreach(test IN LISTS E2E_TABLE_TESTS)
    foreach(column check program inputs arguments options ${build})
      pelzuny_e2e_table_cell(${test} ${column} ${column})
    endforeach()
    if(NOT ${build} STREQUAL "run")
      continue()
    endif()

    if(NOT DEFINED E2E_PROGRAM_${program})
      message(FATAL_ERROR "checks.table: e2e.${test}: the ${build} build has no program \"${program}\"")
    endif()
    set(inputs_here "")
    pelzuny_e2e_table_words("${inputs}" names)
    foreach(name IN LISTS names)
      if(NOT DEFINED E2E_INPUT_${name})
        message(FATAL_ERROR "checks.table: e2e.${test}: the ${build} build has no input \"${name}\"")
      endif()
      list(APPEND inputs_here ${E2E_INPUT_${name}})
    endforeach()
    pelzuny_e2e_table_words("${arguments}" words)
    if(DEFINED E2E_SCENARIO_COMMAND)
      # A build without an X server runs the scenarios alone, through its own driver.
      if(NOT check STREQUAL "scenario")
        message(FATAL_ERROR "checks.table: e2e.${test}: the ${build} build runs scenarios only, not \"${check}\"")
      endif()
      add_test(NAME e2e.${test}
        COMMAND ${E2E_SCENARIO_COMMAND} ${E2E_PROGRAM_${program}} -- ${inputs_here} ${words})
    else()
      add_test(NAME e2e.${test}
        COMMAND bash ${E2E_CHECKS} ${check} ${E2E_PROGRAM_${program}} -- ${inputs_here} ${words})
    endif()

    set(timeout 300)
    # The test's own name, for a check's artefacts kept under E2E_ARTIFACTS_UNDER (harness.sh).
    set(environment ${E2E_ENVIRONMENT} "E2E_TEST=e2e.${test}")
    pelzuny_e2e_table_words("${options}" words)
    foreach(option IN LISTS words)
      if(option MATCHES "^timeout=([0-9]+)$")
        set(timeout ${CMAKE_MATCH_1})
      elseif(option MATCHES "^artifacts=([A-Za-z0-9_.-]+)$")
        list(APPEND environment "E2E_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/${CMAKE_MATCH_1}")
      else()
        message(FATAL_ERROR "checks.table: e2e.${test}: no option \"${option}\"")
      endif()
    endforeach()
    set_tests_properties(e2e.${test} PROPERTIES LABELS e2e TIMEOUT ${timeout} SKIP_RETURN_CODE 77
      ENVIRONMENT "${environment}")
    if(E2E_FIXTURES_REQUIRED)
      set_tests_properties(e2e.${test} PROPERTIES FIXTURES_REQUIRED "${E2E_FIXTURES_REQUIRED}")
    endif()
  endforeach()
endfunction()
