# The browser program's parts (ui/CMakeLists.txt includes this on web): the program linked for the
# page with the page's side of its backend, the site a user serves (build-web/site/), and its archive.
#
# The program waits for the page (its input, the alert's pause, the error box) by suspending with
# ASYNCIFY. Every JavaScript function that suspends must be listed in ASYNCIFY_IMPORTS: one that is
# not never comes back, and the program silently stops. The stack saved while it is suspended
# holds the handler's frames of the alert's pause and of the error box, well within 64 KiB.
# The program is a factory (MODULARIZE), createPelzuny, so that the page can start it again after
# it has ended. It links to .js, the page being the project's own (site/). Without EXIT_RUNTIME
# (the tests' option) its runtime stays when main returns: the backend tells the page it ended.
set(asyncify_imports pelzuny_page_wait pelzuny_page_sleep pelzuny_page_error_box)
list(JOIN asyncify_imports "," asyncify_list)
target_link_options(pelzuny PRIVATE
  -sASYNCIFY=1
  "-sASYNCIFY_IMPORTS=[${asyncify_list}]"
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE=1
  -sEXPORT_NAME=createPelzuny
  -sENVIRONMENT=web
  --js-library ${PELZUNY_WEB_LIBRARY})
# The site carries the program without its debugging sections; the build folder's keeps them.
target_link_options(pelzuny PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g0>)
set_target_properties(pelzuny PROPERTIES LINK_DEPENDS ${PELZUNY_WEB_LIBRARY})

# The site: the page, its style and script, the program (pelzuny.js and pelzuny.wasm) and the icon,
# MAINICON as a PNG (the program shows its own pixels once it runs, the same picture).
set(site ${PROJECT_BINARY_DIR}/site)
set(page_files index.html page.css page.js)
set(site_files "")
foreach(file IN LISTS page_files)
  add_custom_command(OUTPUT ${site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PELZUNY_WEB_SITE}/${file} ${site}/${file}
    DEPENDS ${PELZUNY_WEB_SITE}/${file}
    VERBATIM)
  list(APPEND site_files ${site}/${file})
endforeach()
find_program(PELZUNY_NODE NAMES node nodejs REQUIRED)
add_custom_command(OUTPUT ${site}/pelzuny.png
  COMMAND ${PELZUNY_NODE} ${PROJECT_SOURCE_DIR}/platform/web/icon_png.mjs ${PROJECT_SOURCE_DIR}/assets/icon/MAINICON.ico
          ${site}/pelzuny.png
  DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/icon_png.mjs ${PROJECT_SOURCE_DIR}/assets/icon/MAINICON.ico
  COMMENT "Drawing the page's icon from MAINICON"
  VERBATIM)
add_custom_command(OUTPUT ${site}/pelzuny.js ${site}/pelzuny.wasm
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:pelzuny> ${site}/pelzuny.js
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:pelzuny>/pelzuny.wasm ${site}/pelzuny.wasm
  DEPENDS pelzuny
  VERBATIM)
list(APPEND site_files ${site}/pelzuny.png ${site}/pelzuny.js ${site}/pelzuny.wasm)
add_custom_target(web-site ALL DEPENDS ${site_files})

# The archive: the site's files in one folder named like the archive.
set(zip_stem pelzuny-${PROJECT_VERSION}-web)
set(zip ${PROJECT_BINARY_DIR}/${zip_stem}.zip)
set(zip_folder ${CMAKE_CURRENT_BINARY_DIR}/zip/${zip_stem})
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_folder} ${zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_folder}
  COMMAND ${CMAKE_COMMAND} -E copy ${site_files} ${zip_folder}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_CURRENT_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${zip_stem}
  DEPENDS ${site_files}
  COMMENT "Packing ${zip_stem}.zip"
  VERBATIM)
add_custom_target(web-zip DEPENDS ${zip})

# The program with its creature sprite missing, linked as the program is, for the browser check of
# the error box (tests/web/error_box.test.mjs serves it in the program's place on the site).
if(PELZUNY_TESTS)
  add_executable(pelzuny_broken_sprite ${PROJECT_SOURCE_DIR}/tests/e2e/BrokenSprite.cpp)
  target_link_libraries(pelzuny_broken_sprite PRIVATE pelzuny_program pelzuny_assets)
  get_target_property(program_link_options pelzuny LINK_OPTIONS)
  target_link_options(pelzuny_broken_sprite PRIVATE ${program_link_options})
  set_target_properties(pelzuny_broken_sprite PROPERTIES LINK_DEPENDS ${PELZUNY_WEB_LIBRARY})
  pelzuny_warnings(pelzuny_broken_sprite)
endif()
