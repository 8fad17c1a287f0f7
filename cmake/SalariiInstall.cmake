# cmake --install: the programs, the shipped common files, a menu entry with its
# icon and the manual pages. The programs find the data relative to themselves
# (bin/../share/salarii/data), so any prefix works without a setting.
include(GNUInstallDirs)

# A program run inside this build tree takes the sources' data/.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/demo/demo_installation.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS SALARII_BUILD_TREE="${CMAKE_BINARY_DIR}"
                      SALARII_BUILD_DATA="${CMAKE_SOURCE_DIR}/data")

install(TARGETS salarii salarii-cli salarii-grafic tipar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/salarii/data)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/salarii.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/salarii.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/man/salarii.1 ${CMAKE_SOURCE_DIR}/packaging/man/salarii-cli.1
              ${CMAKE_SOURCE_DIR}/packaging/man/tipar.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# cpack -G DEB: a package for /usr whose library dependencies dpkg-shlibdeps
# reads from the programs; the Qt platform plugins and a monospace font are
# loaded at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME salarii)
set(CPACK_PACKAGE_VENDOR "salarii")
set(CPACK_PACKAGE_CONTACT "salarii <salarii@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Payroll for Romanian employers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
