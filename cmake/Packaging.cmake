# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout (cmake --install) and the Debian package (cpack -G DEB).
#
#   bin/                                  quelvard-mouse, quelvardctl (app/CMakeLists.txt)
#   share/quelvard-mouse/                 skins/, Icon.ico, IconUnplug.ico (skins/), config-set.ini
#                                         kwin/quelvard-focus.js: the KWin focus route's script
#                                         (src/platform/kde/)
#   share/icons/hicolor/NxN/apps/         quelvard-mouse.png (drawn by the skin generator)
#   share/applications/                   quelvard-mouse.desktop
#   share/metainfo/                       example.quelvard.mouse.metainfo.xml
#   share/gnome-shell/extensions/<uuid>/  the GNOME Shell extension of the focus route, one
#                                         folder per variant (data/gnome-shell/)
#   share/man/man1/                       quelvard-mouse.1.gz, quelvardctl.1.gz
#   share/doc/quelvard-mouse/             README.md, copyright
#   lib/udev/rules.d/                     70-quelvard-mouse.rules
#   /etc/xdg/autostart/ (for prefix /usr, else <prefix>/etc/xdg/autostart)
#                                         quelvard-mouse.desktop: "quelvard-mouse Hide"
#
# The application finds share/quelvard-mouse/ from its own place (bin/../share); it writes
# only into $XDG_CONFIG_HOME/quelvard-mouse/ (src/core/app_paths.cpp).
include(GNUInstallDirs)
find_program(QUELVARD_GZIP gzip REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)

# The distributor's template of config.ini, in the portable build tree as installed.
configure_file(${packaging}/config-set.ini ${QUELVARD_APP_DIR}/config-set.ini COPYONLY)
install(FILES ${packaging}/config-set.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/quelvard-mouse)

install(FILES ${packaging}/desktop/quelvard-mouse.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/metainfo/example.quelvard.mouse.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The GNOME Shell extension that tells the focus route which window has the focus: the
# legacy variant (GNOME 42 to 44) and the ES-module one (45 and later), each in the folder
# its metadata.json's uuid names, as the shell wants. Enabling it is the user's step.
foreach(variant legacy esm)
  set(extension ${PROJECT_SOURCE_DIR}/data/gnome-shell/${variant})
  file(READ ${extension}/metadata.json metadata)
  string(JSON uuid GET "${metadata}" uuid)
  install(FILES ${extension}/metadata.json ${extension}/extension.js
          DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/extensions/${uuid})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${extension}/metadata.json)
endforeach()
# The licence goes with the copyright file (GPL-3+, machine-readable), which points at the
# system's own copy of the GPL's text (/usr/share/common-licenses/GPL-3); LICENSE is not
# installed beside it, as Debian wants no second copy of a common licence.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${packaging}/deb/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The package's changelog, gzipped as Debian wants it (-n: no name or time inside).
set(changelog ${CMAKE_BINARY_DIR}/package-doc/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package-doc
  COMMAND ${CMAKE_COMMAND} -E copy ${packaging}/deb/changelog ${CMAKE_BINARY_DIR}/package-doc/changelog
  COMMAND ${QUELVARD_GZIP} -9nf ${CMAKE_BINARY_DIR}/package-doc/changelog
  DEPENDS ${packaging}/deb/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(QUELVARD_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING
    "Folder of the udev rule, relative to the prefix (udev reads /usr/lib/udev/rules.d and /usr/local/lib/udev/rules.d)")
install(FILES ${packaging}/udev/70-quelvard-mouse.rules DESTINATION ${QUELVARD_UDEV_RULES_DIR})

# The autostart entry belongs in the system's configuration folder, /etc for the prefix
# /usr. That is decided when installing, not when configuring: cpack installs with its own
# prefix (<staging>/usr) whatever the build was configured with.
install(CODE "set(QUELVARD_AUTOSTART_ENTRY \"${packaging}/desktop/quelvard-mouse-autostart.desktop\")")
install(CODE [[
  if(CMAKE_INSTALL_PREFIX MATCHES "^(.*)/usr/?$")
    set(autostart "${CMAKE_MATCH_1}/etc/xdg/autostart")
  else()
    set(autostart "${CMAKE_INSTALL_PREFIX}/etc/xdg/autostart")
  endif()
  file(INSTALL DESTINATION "${autostart}" TYPE FILE RENAME quelvard-mouse.desktop
       FILES "${QUELVARD_AUTOSTART_ENTRY}")
]])

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelvard-mouse)
set(CPACK_PACKAGE_VENDOR QUELVARD)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tray application of the QUELVARD gaming mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "A tray application with a skinned window that keeps five profiles of the
QUELVARD wireless gaming mouse (button functions, macros, DPI stages,
lighting, report rate, pointer settings), writes the current one into the
mouse through its USB receiver and shows the connection and battery state.
quelvardctl, its command line, shows and edits the profiles as text. A udev
rule lets the user at the seat open the receiver.")
set(QUELVARD_DEB_MAINTAINER "QUELVARD mouse configurator developers <maintainers@quelvard.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUELVARD_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quelvard.example/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries: Qt's own catalogues, so that its file and colour dialogs follow the
# application's Chinese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/deb/postinst ${packaging}/deb/postrm
    ${packaging}/deb/conffiles)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
