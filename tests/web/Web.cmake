# The browser checks of the web build (tests/e2e/CMakeLists.txt includes this on web): node's own
# test runner drives Debian's Chromium through playwright-core against the site the build makes
# (build-web/site/), each check with a static server of its own on 127.0.0.1. They are registered
# when Chromium and the npm packages (npm ci in tests/web/) are there.
find_program(PELZUNY_CHROMIUM NAMES chromium PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PELZUNY_NODE NAMES node nodejs)
set(web_checks ${PROJECT_SOURCE_DIR}/tests/web)
if(NOT PELZUNY_CHROMIUM OR NOT PELZUNY_NODE OR NOT EXISTS ${web_checks}/node_modules/playwright-core/package.json)
  message(STATUS "Chromium or the npm packages of tests/web/ (npm ci there) are missing: the browser checks are not registered")
  return()
endif()

# pelzuny_web_check(<test name> <file>): one file of checks under tests/web/.
function(pelzuny_web_check name file)
  add_test(NAME e2e.${name} COMMAND ${PELZUNY_NODE} --test ${web_checks}/${file} WORKING_DIRECTORY ${web_checks})
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "PELZUNY_WEB_SITE=${PROJECT_BINARY_DIR}/site;PELZUNY_CHROMIUM=${PELZUNY_CHROMIUM}")
endfunction()

pelzuny_web_check(web_smoke smoke.test.mjs)
