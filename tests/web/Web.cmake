# The browser checks of the web build (tests/e2e/CMakeLists.txt includes this on web): node's own
# test runner drives Debian's Chromium through playwright-core against the site the build makes
# (build-web/site/), each check with a static server of its own on 127.0.0.1. One ctest test a
# file of checks (run.mjs runs it); a file whose Chromium or npm packages are missing is skipped.
# The npm packages come from the lock file (npm ci in tests/web/), as the fixture before the checks.

# The program with its creature sprite missing (pelzuny_broken_sprite, tests/e2e/CMakeLists.txt),
# whose press on the board brings up the error box, in a site of its own beside the program's.
set_target_properties(pelzuny_broken_sprite PROPERTIES OUTPUT_NAME pelzuny)
# A program for the page, not a unit test under Node: without the test programs' link options.
set_property(TARGET pelzuny_broken_sprite PROPERTY LINK_OPTIONS "")
pelzuny_web_program(pelzuny_broken_sprite)
pelzuny_web_site(${CMAKE_CURRENT_BINARY_DIR}/broken-site pelzuny_broken_sprite broken_site_files)
add_custom_target(web-broken-site ALL DEPENDS ${broken_site_files})

find_program(PELZUNY_CHROMIUM NAMES chromium PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PELZUNY_NODE NAMES node nodejs)
find_program(PELZUNY_NPM NAMES npm)
set(web_checks ${PROJECT_SOURCE_DIR}/tests/web)
if(NOT PELZUNY_NODE)
  message(STATUS "Node is missing: the browser checks are not registered")
  return()
endif()
if(NOT PELZUNY_CHROMIUM)
  set(PELZUNY_CHROMIUM /usr/bin/chromium)
endif()

if(PELZUNY_NPM)
  add_test(NAME e2e.web_packages COMMAND ${PELZUNY_NPM} ci --no-audit --no-fund WORKING_DIRECTORY ${web_checks})
  set_tests_properties(e2e.web_packages PROPERTIES LABELS e2e TIMEOUT 300 FIXTURES_SETUP web_packages)
else()
  message(STATUS "npm is missing: the browser checks run only where tests/web/ has its packages")
endif()

# pelzuny_web_check(<test name> <file> [REQUIRES <path>...] [ENVIRONMENT <name=value>...]): one file of
# checks under tests/web/; it is skipped when a path it requires is missing.
function(pelzuny_web_check name file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "REQUIRES;ENVIRONMENT")
  set(requires "")
  foreach(path IN LISTS arg_REQUIRES)
    list(APPEND requires --requires ${path})
  endforeach()
  add_test(NAME e2e.${name} COMMAND ${PELZUNY_NODE} ${web_checks}/run.mjs ${web_checks}/${file} ${requires}
    WORKING_DIRECTORY ${web_checks})
  set(environment PELZUNY_WEB_SITE=${PROJECT_BINARY_DIR}/site PELZUNY_CHROMIUM=${PELZUNY_CHROMIUM}
    PELZUNY_WEB_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/web/${name} E2E_TEST=e2e.${name} ${arg_ENVIRONMENT})
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "${environment}")
  if(PELZUNY_NPM)
    set_tests_properties(e2e.${name} PROPERTIES FIXTURES_REQUIRED web_packages)
  endif()
endfunction()

pelzuny_web_check(web_smoke smoke.test.mjs)
# The whole-program checks in the browser, a file a topic, as the X checks have theirs.
pelzuny_web_check(web_window window.test.mjs)
pelzuny_web_check(web_board board.test.mjs)
pelzuny_web_check(web_described described.test.mjs)
pelzuny_web_check(web_drag drag.test.mjs)
pelzuny_web_check(web_ratio ratio.test.mjs)
pelzuny_web_check(web_error_box error_box.test.mjs ENVIRONMENT PELZUNY_WEB_BROKEN_SITE=${CMAKE_CURRENT_BINARY_DIR}/broken-site)
pelzuny_web_check(web_touch touch.test.mjs)
pelzuny_web_check(web_turning turning.test.mjs)
pelzuny_web_check(web_zoom zoom.test.mjs)
pelzuny_web_check(web_delivery delivery.test.mjs)
pelzuny_web_check(web_offline offline.test.mjs)
pelzuny_web_check(web_page page.test.mjs)
# The page's access layer: the keyboard alone, the accessibility tree, axe-core in every state
# (the error box's on the site of the program with its sprite missing).
pelzuny_web_check(web_access access.test.mjs ENVIRONMENT PELZUNY_WEB_BROKEN_SITE=${CMAKE_CURRENT_BINARY_DIR}/broken-site)

# The same pixels as the Linux program's, state by state, at every ratio from 1 to 3: the Linux
# program of a Linux build of this tree (./test makes it first in ./build) under Xvfb, walked by
# the X checks' parity_shots (PELZUNY_E2E_LINUX_BUILD, tests/e2e/CMakeLists.txt). Skipped where
# that build or the X tools are missing.
set(linux_program ${PELZUNY_E2E_LINUX_BUILD}/ui/pelzuny)
pelzuny_web_check(web_parity parity.test.mjs REQUIRES ${linux_program} /usr/bin/Xvfb /usr/bin/openbox /usr/bin/xdotool
  ENVIRONMENT PELZUNY_LINUX_PROGRAM=${linux_program})
set_tests_properties(e2e.web_parity PROPERTIES TIMEOUT 900)

# The whole-program scenarios over the page, the rows of tests/e2e/checks.table whose web column
# reads "run" (table.cmake): tests/e2e/scenarios/run.py drives the page in Chromium through the
# soak's page driver (soak_driver.mjs). Skipped (77) when Chromium or the npm packages are missing.
set(E2E_PROGRAM_program ${PROJECT_BINARY_DIR}/site)
set(E2E_PROGRAM_broken_sprite ${CMAKE_CURRENT_BINARY_DIR}/broken-site)
set(E2E_SCENARIO_COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/scenarios/run.py --page)
set(E2E_ENVIRONMENT "PELZUNY_CHROMIUM=${PELZUNY_CHROMIUM}" "PELZUNY_NODE=${PELZUNY_NODE}"
  "PELZUNY_WEB_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/web")
if(PELZUNY_NPM)
  set(E2E_FIXTURES_REQUIRED web_packages)
endif()
pelzuny_e2e_checks_for(web)

# The seeded soak over the page: tests/e2e/soak.py with the X soak's model, event mix, summary and
# the table's arguments for its row (seed and length), driving the page in Chromium through
# soak_driver.mjs: with the mouse on a desk the X soak's screen's size (web_soak), and with one
# finger on a phone's screen at device pixel ratio 3 (web_soak_touch). Skipped (77) when Chromium
# or the npm packages are missing.
pelzuny_e2e_table_cell(soak arguments soak_arguments)
pelzuny_e2e_table_cell(soak options soak_options)
pelzuny_e2e_table_words("${soak_arguments}" soak_arguments)
set(soak_timeout 300)
if(soak_options MATCHES "timeout=([0-9]+)")
  set(soak_timeout ${CMAKE_MATCH_1})
endif()
set(soak_command /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/soak.py --page ${PROJECT_BINARY_DIR}/site
  --board ${E2E_INPUT_board_picture} --form ${E2E_INPUT_form})
add_test(NAME e2e.web_soak
  COMMAND ${soak_command} --artifacts ${CMAKE_CURRENT_BINARY_DIR}/web/web_soak ${soak_arguments}
  WORKING_DIRECTORY ${web_checks})
add_test(NAME e2e.web_soak_touch
  COMMAND ${soak_command} --artifacts ${CMAKE_CURRENT_BINARY_DIR}/web/web_soak_touch ${soak_arguments} --touch
  WORKING_DIRECTORY ${web_checks})
# The same run with its single left clicks on the window's parts made by the keyboard, through the
# page's access layer (--keys), where a key clicks what the mouse would: the same checkpoints.
add_test(NAME e2e.web_soak_keys
  COMMAND ${soak_command} --artifacts ${CMAKE_CURRENT_BINARY_DIR}/web/web_soak_keys --keys ${soak_arguments}
  WORKING_DIRECTORY ${web_checks})
foreach(soak IN ITEMS web_soak web_soak_touch web_soak_keys)
  set_tests_properties(e2e.${soak} PROPERTIES LABELS e2e TIMEOUT ${soak_timeout} SKIP_RETURN_CODE 77
    ENVIRONMENT "PELZUNY_CHROMIUM=${PELZUNY_CHROMIUM};PELZUNY_NODE=${PELZUNY_NODE};E2E_TEST=e2e.${soak}")
  if(PELZUNY_NPM)
    set_tests_properties(e2e.${soak} PROPERTIES FIXTURES_REQUIRED web_packages)
  endif()
endforeach()
