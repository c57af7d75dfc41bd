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

# The program with its creature sprite missing (tests/e2e/BrokenSprite.cpp), whose press on the
# board brings up the error box, in a site of its own beside the program's.
add_executable(pelzuny_broken_sprite ${PROJECT_SOURCE_DIR}/tests/e2e/BrokenSprite.cpp)
target_link_libraries(pelzuny_broken_sprite PRIVATE pelzuny_program pelzuny_assets)
set_target_properties(pelzuny_broken_sprite PROPERTIES OUTPUT_NAME pelzuny)
pelzuny_warnings(pelzuny_broken_sprite)
# A program for the page, not a unit test under Node: without the test programs' link options.
set_property(TARGET pelzuny_broken_sprite PROPERTY LINK_OPTIONS "")
pelzuny_web_program(pelzuny_broken_sprite)
pelzuny_web_site(${CMAKE_CURRENT_BINARY_DIR}/broken-site pelzuny_broken_sprite broken_site_files)
add_custom_target(web-broken-site ALL DEPENDS ${broken_site_files})

# pelzuny_web_check(<test name> <file>): one file of checks under tests/web/.
function(pelzuny_web_check name file)
  add_test(NAME e2e.${name} COMMAND ${PELZUNY_NODE} --test ${web_checks}/${file} WORKING_DIRECTORY ${web_checks})
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "PELZUNY_WEB_SITE=${PROJECT_BINARY_DIR}/site;PELZUNY_WEB_BROKEN_SITE=${CMAKE_CURRENT_BINARY_DIR}/broken-site;PELZUNY_CHROMIUM=${PELZUNY_CHROMIUM}")
endfunction()

pelzuny_web_check(web_smoke smoke.test.mjs)
