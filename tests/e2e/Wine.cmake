# The whole-program checks of the Windows build (included by CMakeLists.txt here): the checks of the
# table's win32 column, through the same harness, against the Windows program under Wine in Xvfb
# with openbox.
#
# The checks' X helpers (the window manager's close, the bell counter, the grab query) are Linux
# programs: they come from a Linux build of this tree, which ./test makes first in ./build. Without
# one the checks are not registered, and the Windows build goes on without them
# (PELZUNY_E2E_LINUX_BUILD, tests/e2e/CMakeLists.txt).
if(NOT EXISTS ${PELZUNY_E2E_LINUX_BUILD}/CMakeCache.txt)
  message(STATUS "No Linux build in ${PELZUNY_E2E_LINUX_BUILD} (PELZUNY_E2E_LINUX_BUILD): "
    "the whole-program checks under Wine are not registered")
  return()
endif()
set(helpers ${PELZUNY_E2E_LINUX_BUILD}/tests/e2e)

# The Wine prefix every check copies its own from (harness_wine.sh, e2e_start_wine), made once per
# build folder while building and never run in afterwards; made anew for another Wine release
# (whose wine.inf is newer).
set(wine_template ${CMAKE_BINARY_DIR}/wine-e2e-template)
set(wine_inf /usr/share/wine/wine.inf)
if(NOT EXISTS ${wine_inf})
  set(wine_inf "")
endif()
add_custom_command(OUTPUT ${wine_template}/.pelzuny-ready
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${wine_template}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${wine_template}
  DEPENDS ${wine_inf}
  COMMENT "Making the Wine prefix the whole-program checks copy theirs from")
add_custom_target(wine_e2e_template ALL DEPENDS ${wine_template}/.pelzuny-ready)

# What the checks may ask of the build under test (harness.sh, e2e_build_is): the native Windows
# backend, under Wine.
set(E2E_ENVIRONMENT "PELZUNY_E2E_BUILD=win32 wine" "PELZUNY_E2E_WINE_TEMPLATE=${wine_template}"
  "E2E_HELPERS=${helpers}")

# The table's names in this build: the Windows programs run through wine-program.sh, in the check's
# own Wine prefix; the helpers and the program to hold the pixels to are the Linux build's.
set(wine ${CMAKE_CURRENT_SOURCE_DIR}/wine-program.sh)
set(E2E_PROGRAM_program ${wine} $<TARGET_FILE:pelzuny>)
set(E2E_PROGRAM_broken_sprite ${wine} $<TARGET_FILE:pelzuny_broken_sprite>)
set(E2E_INPUT_linux_program ${PELZUNY_E2E_LINUX_BUILD}/ui/pelzuny)
foreach(helper pointer_grabbed bell_count net_close_window press_times window_pictures)
  set(E2E_INPUT_${helper} ${helpers}/${helper})
endforeach()
pelzuny_e2e_checks_for(win32)
