# The Debian package (scripts/package): everything the install rules put under the prefix /usr,
# with the Qt and database driver packages the programs need. dpkg-shlibdeps finds the
# libraries the programs link (Qt Core, Gui, Widgets, Sql, SerialPort, libsodium, SQLite, libpq); the
# Qt database drivers they load at run time are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VELMORA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Velmora Kapı Kilit <destek@velmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hotel front-desk key card station")
# Debian wants the lines of the long description no longer than 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velmora Kapı Kilit writes and reads the transponder key cards of a hotel's\n"
    "electronic door locks on a card encoder attached to a serial port, from the\n"
    "hotel's front-office database (a database file or a PostgreSQL server).\n"
    "It contains the station velmora-station, the technician's command-line tool\n"
    "velmora-encoder, the encoder simulator velmora-encoder-sim and\n"
    "velmora-demo-home, which prepares a demo hotel.\n"
    "Every user who drives the encoder must be a member of the group dialout:\n"
    "adduser USER dialout, then log in again.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# adduser: the package tells how to put a user into the group dialout with it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, adduser")
# Qt's own buttons and dialogs in Turkish, and a font for the letters.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
