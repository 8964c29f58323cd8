# Installing the two programs: `cmake --install build [--prefix DIR]`.
# Moxtn starts Vistrel from its own folder, so both go into the same bin
# folder. Desktop entries put them in the desktop menu: Moxtn through a
# launcher that starts it in its per-user start directory, Vistrel as the
# program for the report files (their type is in share/mime/packages).
include(GNUInstallDirs)

install(TARGETS moxtn vistrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The launcher finds moxtn from its own place, wherever the prefix is.
file(RELATIVE_PATH MOXTN_BIN_FROM_LAUNCHER "/${CMAKE_INSTALL_LIBEXECDIR}/moxtn" "/${CMAKE_INSTALL_BINDIR}")
configure_file(${PROJECT_SOURCE_DIR}/desktop/start-moxtn.in ${PROJECT_BINARY_DIR}/desktop/start-moxtn @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/desktop/start-moxtn DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/moxtn)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/moxtn-report.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The desktop entries name the programs by their installed paths, which
# the prefix given to the install decides.
install(CODE "
  set(MOXTN_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/moxtn/start-moxtn\")
  set(MOXTN_VISTREL \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vistrel\")
  foreach(_entry moxtn vistrel)
    set(_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/\${_entry}.desktop\")
    message(STATUS \"Installing: \${_file}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/desktop/\${_entry}.desktop.in\" \"\${_file}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_file}\")
  endforeach()
")
