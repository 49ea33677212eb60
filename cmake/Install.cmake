# Installing the Linux program and packaging it for Debian: the program, its
# desktop entry and its icon in the icon theme, so that it shows in the
# desktop's menu.
#   cmake --install <build> --prefix /usr
#   cpack -G DEB --config <build>/CPackConfig.cmake
include(GNUInstallDirs)

install(TARGETS tarvelon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/tarvelon.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/tarvelon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelon)
set(CPACK_PACKAGE_VENDOR "Tarvelon")
set(CPACK_PACKAGE_CONTACT "Tarvelon developers <tarvelon@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one window whose controls act on a piece of text")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "one window whose controls act on a piece of text
A small program for learners: a button, a text field, a colour list,
spin buttons, a slider, check boxes and radio buttons each change how a
label on the window looks and where it stands.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries come from what the program links (dpkg-shlibdeps); the fonts
# are read at run time: the design's bitmap face and the stand-in typeface.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
