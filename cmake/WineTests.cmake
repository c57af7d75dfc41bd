# What the test programs of the Windows build need around them under Wine (the toolchain's
# emulator, scripts/wine-run.sh): a Wine prefix of the build folder's own, made while the build
# goes on rather than by the first test, and its Wine server kept up from the first test to the
# last (the fixture `wine`, which every discovered test requires).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/wine-prefix/.pelzuny-ready
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
  COMMENT "Making the Wine prefix the tests run in")
add_custom_target(wine_prefix ALL DEPENDS ${CMAKE_BINARY_DIR}/wine-prefix/.pelzuny-ready)
add_test(NAME wine_server_start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --keep-server)
add_test(NAME wine_server_end COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --end-server)
set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_server_end PROPERTIES FIXTURES_CLEANUP wine)
set(PELZUNY_TEST_FIXTURES wine)
