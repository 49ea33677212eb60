# Packaging the Windows program: a zip to unpack anywhere, and an installer
# for the current user, each with the licence.
#   cpack -G ZIP --config <build-win32>/CPackConfig.cmake
#   cpack -G NSIS --config <build-win32>/CPackConfig.cmake
set(_res ${PROJECT_SOURCE_DIR}/resources)
# Windows' Notepad of any age reads these as UTF-8 with CRLF line ends.
configure_file(${_res}/windows/README-ru.txt.in ${PROJECT_BINARY_DIR}/package/README-ru.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/package/LICENSE.txt
               COPYONLY)

install(TARGETS tarvelon_win32 RUNTIME DESTINATION .)
install(FILES ${PROJECT_BINARY_DIR}/package/LICENSE.txt
              ${PROJECT_BINARY_DIR}/package/README-ru.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Tarvelon-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tarvelon)
set(CPACK_STRIP_FILES OFF)  # the program is linked stripped
set(CPACK_MODULE_PATH ${_res}/windows)  # NSIS.template.in
set(CPACK_NSIS_DISPLAY_NAME "Тарвелон")
set(CPACK_NSIS_MUI_ICON ${_res}/MAINICON.ico)
set(CPACK_TARVELON_APP_ID ${TARVELON_APP_ID})
include(CPack)
