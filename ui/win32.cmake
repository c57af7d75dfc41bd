# The Windows program's parts (ui/CMakeLists.txt includes this on win32): the executable's
# resources (the icon MAINICON, the version information and the manifest), and the portable archive.
# A GUI program: no console window comes with it.
set_target_properties(pelzuny PROPERTIES WIN32_EXECUTABLE ON)
# The icon group: MAINICON's own 32-pixel picture and the desktop's drawings at the other sizes
# Windows shows (tools/pictures/windows_icon.py).
set(PELZUNY_ICON ${CMAKE_CURRENT_SOURCE_DIR}/pelzuny.ico)
set(PELZUNY_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/pelzuny.manifest)
configure_file(Pelzuny.rc.in ${CMAKE_CURRENT_BINARY_DIR}/Pelzuny.rc @ONLY)
target_sources(pelzuny PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Pelzuny.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/Pelzuny.rc PROPERTIES
  OBJECT_DEPENDS "${PELZUNY_ICON};${PELZUNY_MANIFEST}")

# The portable archive: the program, stripped of its symbols (the build folder keeps the program
# with them), the licence and a short read-me in Polish and English, as text files Windows' own
# editor reads (CRLF), in one folder named like the archive. The windows preset builds Release.
set(zip_stem pelzuny-${PROJECT_VERSION}-windows-x86_64)
set(zip_folder ${CMAKE_CURRENT_BINARY_DIR}/zip/${zip_stem})
configure_file(${PROJECT_SOURCE_DIR}/docs/windows/README.txt ${zip_folder}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${zip_folder}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
set(zip ${PROJECT_BINARY_DIR}/${zip_stem}.zip)
if(NOT CMAKE_STRIP)
  message(FATAL_ERROR "The Windows archive needs the toolchain's strip")
endif()
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_STRIP} --strip-all -o ${zip_folder}/pelzuny.exe $<TARGET_FILE:pelzuny>
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_CURRENT_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${zip_stem}
  DEPENDS pelzuny ${zip_folder}/README.txt ${zip_folder}/LICENSE.txt
  COMMENT "Packing ${zip_stem}.zip"
  VERBATIM)
add_custom_target(windows-zip DEPENDS ${zip})

if(PELZUNY_TESTS)
  # The executable's icon group, as Explorer reads it: every image of pelzuny.ico.
  add_test(NAME windows_icon COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/package/check_windows_icon.py
    $<TARGET_FILE:pelzuny> ${PELZUNY_ICON})
  # The archive as a user downloads it: its files, its program stripped.
  find_program(PELZUNY_OBJDUMP NAMES ${PELZUNY_MINGW_TRIPLET}-objdump objdump)
  add_test(NAME windows_zip COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/check_windows_zip.sh ${CMAKE_COMMAND}
    ${PROJECT_BINARY_DIR} ${zip} ${PELZUNY_OBJDUMP})
endif()
