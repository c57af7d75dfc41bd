# The browser program's parts (ui/CMakeLists.txt includes this on web): the program linked for the
# page with the page's side of its backend, the site a user serves (build-web/site/), and its archive.
#
# A program for the page waits for it (its input, the alert's pause, the error box's input) by
# suspending with ASYNCIFY. Every JavaScript function that suspends must be listed in
# ASYNCIFY_IMPORTS: one that is not never comes back, and the program silently stops. The layering
# test holds the list below to the functions of PageLibrary.js that suspend, exactly, so keep it on
# its one line. The stack saved while it is suspended holds the handler's frames of the alert's
# pause and of the error box, well within 64 KiB.
# It is a factory (MODULARIZE), createPelzuny, so that the page can start it again after it has
# ended. It links to .js, the page being the project's own (site/). Without EXIT_RUNTIME
# (the unit tests' option) its runtime stays when main returns: the backend tells the page it ended.
# pelzuny_web_program(<target>): links a program for the page (the program itself, or a check's
# variant of it, which the same page runs).
function(pelzuny_web_program target)
  set(asyncify_imports pelzuny_page_wait pelzuny_page_sleep)
  list(JOIN asyncify_imports "," asyncify_list)
  target_link_options(${target} PRIVATE
    -sASYNCIFY=1
    "-sASYNCIFY_IMPORTS=[${asyncify_list}]"
    -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE=1
    -sEXPORT_NAME=createPelzuny
    -sENVIRONMENT=web
    --js-library ${PELZUNY_WEB_LIBRARY})
  # The site carries the program without its debugging sections.
  target_link_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g0>)
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${PELZUNY_WEB_LIBRARY})
endfunction()
pelzuny_web_program(pelzuny)

# pelzuny_web_site(<folder> <program target> <files variable>): the site in folder: the page, its
# style and script, its manifest, the program as pelzuny.js and pelzuny.wasm, and the icons drawn
# from MAINICON (the page's own, the manifest's of 192 and 512 pixels and its maskable one on the
# desk's colour; the program shows its own pixels once it runs, the same picture); then the service
# worker (sw.js) for exactly those files, and each file's gzip and brotli copy beside it
# (platform/web/site_pack.mjs). Sets the variable to the files.
function(pelzuny_web_site site program files_variable)
  set(site_files "")
  foreach(file IN ITEMS index.html page.css page.js access.js manifest.webmanifest)
    add_custom_command(OUTPUT ${site}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${PELZUNY_WEB_SITE}/${file} ${site}/${file}
      DEPENDS ${PELZUNY_WEB_SITE}/${file}
      VERBATIM)
    list(APPEND site_files ${site}/${file})
  endforeach()
  # The desk's colour (page.css, the manifest's colours), under the maskable icon.
  set(desk_colour "#3a6ea5")
  set(icons ${site}/pelzuny.png ${site}/pelzuny-192.png ${site}/pelzuny-512.png ${site}/pelzuny-maskable.png)
  add_custom_command(OUTPUT ${icons}
    COMMAND ${PELZUNY_NODE} ${PROJECT_SOURCE_DIR}/platform/web/icon_png.mjs
            ${PROJECT_SOURCE_DIR}/assets/icon/MAINICON.ico ${site}/pelzuny.png
            192:${site}/pelzuny-192.png 512:${site}/pelzuny-512.png
            maskable:512:${desk_colour}:${site}/pelzuny-maskable.png
    DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/icon_png.mjs ${PROJECT_SOURCE_DIR}/platform/web/png.mjs
            ${PROJECT_SOURCE_DIR}/assets/icon/MAINICON.ico
    COMMENT "Drawing the page's icons from MAINICON"
    VERBATIM)
  add_custom_command(OUTPUT ${site}/pelzuny.js ${site}/pelzuny.wasm
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${site}/pelzuny.js
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:${program}>/pelzuny.wasm ${site}/pelzuny.wasm
    DEPENDS ${program}
    VERBATIM)
  list(APPEND site_files ${icons} ${site}/pelzuny.js ${site}/pelzuny.wasm)
  # The compressed copies are named in the stamp's place: which of them there are depends on what
  # compresses smaller, and sw.js stands for them all.
  set(packers "")
  if(PELZUNY_ZOPFLI)
    list(APPEND packers --zopfli ${PELZUNY_ZOPFLI})
  endif()
  if(PELZUNY_BROTLI)
    list(APPEND packers --brotli ${PELZUNY_BROTLI})
  endif()
  add_custom_command(OUTPUT ${site}/sw.js
    COMMAND ${PELZUNY_NODE} ${PROJECT_SOURCE_DIR}/platform/web/site_pack.mjs ${site}
            ${PROJECT_SOURCE_DIR}/platform/web/service_worker.js ${packers}
    DEPENDS ${site_files} ${PROJECT_SOURCE_DIR}/platform/web/site_pack.mjs
            ${PROJECT_SOURCE_DIR}/platform/web/service_worker.js
    COMMENT "Writing the site's service worker and compressed copies"
    VERBATIM)
  list(APPEND site_files ${site}/sw.js)
  set(${files_variable} ${site_files} PARENT_SCOPE)
endfunction()

find_program(PELZUNY_NODE NAMES node nodejs REQUIRED)
# The best gzip and brotli compressors, when Debian's zopfli and brotli are installed (the web
# build's packages); without them Node's own zlib compresses the copies, a little larger.
find_program(PELZUNY_ZOPFLI NAMES zopfli)
find_program(PELZUNY_BROTLI NAMES brotli)
# The site a user serves.
set(site ${PROJECT_BINARY_DIR}/site)
pelzuny_web_site(${site} pelzuny site_files)
add_custom_target(web-site ALL DEPENDS ${site_files})

# The archive: the site's files in one folder named like the archive, with their gzip and brotli
# copies, which a static host that sends such copies (nginx's gzip_static, Caddy's precompressed)
# sends as they are.
set(zip_stem pelzuny-${PROJECT_VERSION}-web)
set(zip ${PROJECT_BINARY_DIR}/${zip_stem}.zip)
set(zip_folder ${CMAKE_CURRENT_BINARY_DIR}/zip/${zip_stem})
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_folder} ${zip}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${site} ${zip_folder}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_CURRENT_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${zip_stem}
  DEPENDS ${site_files}
  COMMENT "Packing ${zip_stem}.zip"
  VERBATIM)
add_custom_target(web-zip DEPENDS ${zip})
