# Installing the Linux program and packaging it for Debian: the program, its
# desktop entry, its icon at each size of the icon theme, its metadata for
# software centres, its manual pages, and the copyright and change log a
# Debian package carries.
#   cmake --install <build> --prefix /usr
#   cpack -G DEB --config <build>/CPackConfig.cmake
include(GNUInstallDirs)
find_program(TARVELON_GZIP gzip REQUIRED)

set(_res ${PROJECT_SOURCE_DIR}/resources)
set(_out ${PROJECT_BINARY_DIR}/package)
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/tarvelon)

# Debian's machine-readable copyright file, with the licence's text as it is
# in LICENSE (each line indented, an empty line as " .").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _license)
string(REGEX REPLACE "\n+$" "" _license "${_license}")
string(REGEX REPLACE "\n\n" "\n.\n" _license "${_license}")
string(REGEX REPLACE "\n\n" "\n.\n" _license "${_license}")
string(REGEX REPLACE "\n" "\n " _license " ${_license}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${_license}")
set(_holder "${CMAKE_MATCH_1}")
# Debian calls this licence text "Expat"; "MIT" names several texts there.
file(WRITE ${_out}/copyright.new
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tarvelon

Files: *
Copyright: ${_holder}
License: Expat

Files: resources/fonts/ms_sans_serif.ttf
Copyright: 1993-2022 Wine project authors
License: LGPL-2.1+
Comment: The bitmap face \"MS Sans Serif\" of Wine, unchanged from Debian 12's
 package fonts-wine 8.0~repack-4 (built from the source package wine, which
 holds the face's source). The program carries it inside its executable and
 draws its 8-point texts in it.

License: Expat
${_license}

License: LGPL-2.1+
 This library is free software; you can redistribute it and/or modify it
 under the terms of the GNU Lesser General Public License as published by the
 Free Software Foundation; either version 2.1 of the License, or (at your
 option) any later version.
 .
 On Debian systems, the full text of the GNU Lesser General Public License
 version 2.1 can be found in /usr/share/common-licenses/LGPL-2.1.
")
file(COPY_FILE ${_out}/copyright.new ${_out}/copyright ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

configure_file(${_res}/changelog.in ${_out}/changelog @ONLY)
configure_file(${_res}/man/tarvelon.1.in ${_out}/man/tarvelon.1 @ONLY)
configure_file(${_res}/man/ru/tarvelon.1.in ${_out}/man/ru/tarvelon.1 @ONLY)
configure_file(${_res}/${TARVELON_APP_ID}.metainfo.xml.in
               ${_out}/${TARVELON_APP_ID}.metainfo.xml @ONLY)

# Compressed as Debian wants them: at the most, without the file's name and time.
set(_gzipped)
foreach(_file changelog man/tarvelon.1 man/ru/tarvelon.1)
  add_custom_command(OUTPUT ${_out}/${_file}.gz
    COMMAND ${TARVELON_GZIP} -9nc ${_out}/${_file} > ${_out}/${_file}.gz
    DEPENDS ${_out}/${_file} VERBATIM)
  list(APPEND _gzipped ${_out}/${_file}.gz)
endforeach()

add_custom_target(package_files ALL DEPENDS ${_gzipped})

install(TARGETS tarvelon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_res}/${TARVELON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_out}/${TARVELON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The theme's icons, drawn by the script that draws MAINICON.
install(DIRECTORY ${_res}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${_out}/man/tarvelon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_out}/man/ru/tarvelon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${_out}/copyright ${_out}/changelog.gz DESTINATION ${_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one window whose controls act on a piece of text")
set(CPACK_PACKAGE_DESCRIPTION "A small program for learners: a button, a text field, a colour list,
spin buttons, a slider, check boxes and radio buttons each change how a
label on the window looks and where it stands. All its texts are Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries come from what the program links (dpkg-shlibdeps); the
# stand-in typeface is read at run time (the bitmap face is built in, since
# not every release has a package of it).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
