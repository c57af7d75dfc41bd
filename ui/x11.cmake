# The Linux program's installation (ui/CMakeLists.txt includes this on x11).
install(TARGETS pelzuny RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Desktop integration: `cmake --install` also puts a menu entry in share/applications/, the
# icons of every size (drawn by tools/make_pictures.py, not embedded) in the hicolor theme, the
# AppStream metainfo in share/metainfo/ and the manual page in section 6. The Debian package
# sets CMAKE_INSTALL_BINDIR to games.
#
# The menu entry starts the program by its full installed path, so it works wherever the
# program lands (/usr/games is not on every PATH, ~/.local/bin neither). The path is known
# only when installing, since `cmake --install --prefix` may change the prefix then.
install(CODE "
  set(exec \"${CMAKE_INSTALL_BINDIR}/pelzuny\")
  if(NOT IS_ABSOLUTE \"\${exec}\")
    set(exec \"\${CMAKE_INSTALL_PREFIX}/\${exec}\")
  endif()
  configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/desktop/pelzuny.desktop.in\"
                 \"${CMAKE_CURRENT_BINARY_DIR}/pelzuny.desktop\" @ONLY)
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pelzuny.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon sizes are listed once, for the install, the picture generator and the checks.
file(STRINGS desktop/icon-sizes.txt icon_size_lines REGEX "^[0-9]")
string(REPLACE " " ";" icon_sizes "${icon_size_lines}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS desktop/icon-sizes.txt)
foreach(size IN LISTS icon_sizes)
  install(FILES desktop/icons/pelzuny-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pelzuny.png)
endforeach()
install(FILES desktop/io.github.pelzuny.Pelzuny.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/docs/pelzuny.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
