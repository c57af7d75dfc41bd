# The whole-program checks of the Windows build (included by CMakeLists.txt here): the same checks,
# through the same harness, against the Windows program under Wine in Xvfb with openbox.
#
# The checks' X helpers (the window manager's close, the bell counter, the grab query) are Linux
# programs: they come from a Linux build of this tree, which ./test makes first in ./build. Without
# one the checks are not registered, and the Windows build goes on without them.
set(PELZUNY_E2E_LINUX_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
  "A Linux build of this tree, whose X helper programs the whole-program checks under Wine use")
if(NOT EXISTS ${PELZUNY_E2E_LINUX_BUILD}/CMakeCache.txt)
  message(STATUS "No Linux build in ${PELZUNY_E2E_LINUX_BUILD} (PELZUNY_E2E_LINUX_BUILD): "
    "the whole-program checks under Wine are not registered")
  return()
endif()
set(helpers ${PELZUNY_E2E_LINUX_BUILD}/tests/e2e)

# The program with a picture missing, for the error box.
add_executable(pelzuny_broken_sprite WIN32 BrokenSprite.cpp)
target_link_libraries(pelzuny_broken_sprite PRIVATE pelzuny_program pelzuny_assets)
pelzuny_warnings(pelzuny_broken_sprite)

# The Wine prefix every check copies its own from (harness.sh, e2e_start_wine), made once per build
# folder while building and never run in afterwards; made anew for another Wine release (whose
# wine.inf is newer).
set(wine_template ${CMAKE_BINARY_DIR}/wine-e2e-template)
set(wine_inf /usr/share/wine/wine.inf)
if(NOT EXISTS ${wine_inf})
  set(wine_inf "")
endif()
add_custom_command(OUTPUT ${wine_template}/.pelzuny-ready
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${wine_template}
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${wine_template}
  DEPENDS ${wine_inf}
  COMMENT "Making the Wine prefix the whole-program checks copy theirs from")
add_custom_target(wine_e2e_template ALL DEPENDS ${wine_template}/.pelzuny-ready)

# What the checks may ask of the build under test (harness.sh, e2e_build_is): the native Windows
# backend, under Wine.
set(E2E_ENVIRONMENT "PELZUNY_E2E_BUILD=win32 wine" "PELZUNY_E2E_WINE_TEMPLATE=${wine_template}")

set(wine ${CMAKE_CURRENT_SOURCE_DIR}/wine-program.sh)
set(program ${wine} $<TARGET_FILE:pelzuny>)
pelzuny_e2e_check(window window PROGRAM ${program})
pelzuny_e2e_check(drag drag PROGRAM ${program} INPUTS ${helpers}/pointer_grabbed)
pelzuny_e2e_check(minimise minimise PROGRAM ${program})
pelzuny_e2e_check(close_spot close_spot PROGRAM ${program})
pelzuny_e2e_check(wm_close_key wm_close_key PROGRAM ${program})
pelzuny_e2e_check(wm_close_message wm_close_message PROGRAM ${program} INPUTS ${helpers}/net_close_window)
pelzuny_e2e_check(close_hint hint PROGRAM ${program})
pelzuny_e2e_check(first_picture screen PROGRAM ${program} INPUTS ${PROJECT_SOURCE_DIR}/assets/form)
pelzuny_e2e_check(first_frame first_frame PROGRAM ${program} INPUTS ${helpers}/window_pictures)
set(board_picture ${PROJECT_SOURCE_DIR}/assets/rcdata/TloPlansza.jpg)
pelzuny_e2e_check(colony colony PROGRAM ${program} INPUTS ${board_picture})
pelzuny_e2e_check(view view PROGRAM ${program} INPUTS ${board_picture} ${PROJECT_SOURCE_DIR}/assets/form)
pelzuny_e2e_check(alert alert PROGRAM ${program} INPUTS ${board_picture} ${helpers}/bell_count)
pelzuny_e2e_check(double_click double_click PROGRAM ${program} INPUTS ${board_picture})
pelzuny_e2e_check(hints hints PROGRAM ${program} INPUTS ${board_picture})
pelzuny_e2e_check(activating_click activating_click PROGRAM ${program} INPUTS ${board_picture})
pelzuny_e2e_check(release_outside release_outside PROGRAM ${program} INPUTS ${board_picture})
pelzuny_e2e_check(scaled_dpi scaled PROGRAM ${program} INPUTS ${board_picture} dpi)
pelzuny_e2e_check(scaled_gdk scaled PROGRAM ${program} INPUTS ${board_picture} gdk)
pelzuny_e2e_check(scaled_own scaled PROGRAM ${program} INPUTS ${board_picture} own)
pelzuny_e2e_check(scaled_fit scaled_fit PROGRAM ${program})
pelzuny_e2e_check(error_box error_box PROGRAM ${wine} $<TARGET_FILE:pelzuny_broken_sprite>
  INPUTS ${board_picture} ${helpers}/net_close_window)

# The same pixels as the Linux program's, state by state, at scale 1 and 2. The pictures of the
# states that differ stay in the test's folder (parity/ there) with those of every state.
pelzuny_e2e_check(parity parity PROGRAM ${program} INPUTS ${PELZUNY_E2E_LINUX_BUILD}/ui/pelzuny ${board_picture})
set_property(TEST e2e.parity APPEND PROPERTY ENVIRONMENT "E2E_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/parity")
set_tests_properties(e2e.parity PROPERTIES TIMEOUT 900)
