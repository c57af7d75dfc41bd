# The WebAssembly build's benchmarks (bench/CMakeLists.txt includes this on web): the limit page the
# page's start-up is measured against (measure_startup_web.sh), in a site of its own.
#
# The limit (WebLimit.cpp) decodes the program's eight pictures with the same libjpeg and puts one
# frame on a canvas. It is linked by pelzuny_web_program, with the program's own options, its
# JavaScript library added to the page's; its site is build-web/bench/limit-site/: its page
# (WebLimitPage.html as index.html), bench_web_limit.js and bench_web_limit.wasm.
set(PELZUNY_WEB_LIMIT_LIBRARY ${CMAKE_CURRENT_SOURCE_DIR}/WebLimitLibrary.js)
add_executable(bench_web_limit WebLimit.cpp LimitPictures.h)
target_link_libraries(bench_web_limit PRIVATE pelzuny_graphics pelzuny_assets)
pelzuny_warnings(bench_web_limit)
# A program for a page, not a unit test under Node: without the test programs' link options.
set_property(TARGET bench_web_limit PROPERTY LINK_OPTIONS "")
pelzuny_web_program(bench_web_limit)
# SHELL: keeps the option with its file: CMake would fold a second --js-library into the first.
target_link_options(bench_web_limit PRIVATE "SHELL:--js-library ${PELZUNY_WEB_LIMIT_LIBRARY}")
set_property(TARGET bench_web_limit APPEND PROPERTY LINK_DEPENDS ${PELZUNY_WEB_LIMIT_LIBRARY})

set(limit_site ${CMAKE_CURRENT_BINARY_DIR}/limit-site)
add_custom_command(OUTPUT ${limit_site}/index.html ${limit_site}/bench_web_limit.js ${limit_site}/bench_web_limit.wasm
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/WebLimitPage.html ${limit_site}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:bench_web_limit> ${limit_site}/bench_web_limit.js
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:bench_web_limit>/bench_web_limit.wasm
          ${limit_site}/bench_web_limit.wasm
  DEPENDS bench_web_limit ${CMAKE_CURRENT_SOURCE_DIR}/WebLimitPage.html
  VERBATIM)
add_custom_target(web-limit-site ALL DEPENDS ${limit_site}/index.html ${limit_site}/bench_web_limit.js
  ${limit_site}/bench_web_limit.wasm)
