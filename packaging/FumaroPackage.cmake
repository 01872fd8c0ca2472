# The workstation package: `cmake --build build --target package` makes a .deb
# with the program, its skins and print layouts, the launcher, the menu entry
# and icon, and the template of the connection file. The databases go onto the
# office's server with scripts/db-install --host (docs/install.md).

# Launcher, print layouts and the template connection file (the program, its
# skins, menu entry and icon are installed by src/app).
include(GNUInstallDirs)
configure_file("${CMAKE_CURRENT_LIST_DIR}/fumaro.in" "${CMAKE_BINARY_DIR}/packaging/fumaro" @ONLY)
install(PROGRAMS "${CMAKE_BINARY_DIR}/packaging/fumaro" DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/src/worksheets/riportok/"
        DESTINATION "${FUMARO_INSTALL_PROGRAM_DIR}/riportok")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/adatbazis.ini" DESTINATION /etc/fumaro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fumaro)
set(CPACK_PACKAGE_VENDOR "Fumaro")
set(CPACK_PACKAGE_CONTACT "Fumaro <fumaro@example.hu>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kéményes munkalap-kezelő munkaállomás")
set(CPACK_PACKAGE_DESCRIPTION "Fumaro desktop client: worksheets, calendar and master data on the office's MariaDB database.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the program links, found by dpkg-shlibdeps (dpkg-dev); beside them
# what it loads at run time: the MySQL driver of Qt SQL, Qt's Hungarian texts,
# the fonts that have ő and ű, and addgroup for the secrets' group.
find_program(FUMARO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(FUMARO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps missing (dpkg-dev): the package names the libraries by hand")
  set(_libs "libqt6core6, libqt6gui6, libqt6widgets6, libqt6sql6, libqt6printsupport6, libsqlcipher0, libxlsxwriter4, libical3, libssl3, ")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "${_libs}libqt6sql6-mysql, qt6-translations-l10n, fonts-dejavu-core, adduser")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mariadb-client")
# The connection file is the office's: an upgrade keeps it.
file(WRITE "${CMAKE_BINARY_DIR}/packaging/conffiles" "/etc/fumaro/adatbazis.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${CMAKE_BINARY_DIR}/packaging/conffiles;${CMAKE_CURRENT_LIST_DIR}/postinst")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
