# The Debian package, built by scripts/package (cpack in a release tree):
# tarvik_<version>_amd64.deb installing under /usr. The libraries it needs
# are read from the programs by dpkg-shlibdeps; the fonts and the country
# file (hamradio-files: the country line of a callsign), which no program
# links, are named here. Without the country file the programs still run,
# without that line.

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvik RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tarvik developers")
set(CPACK_PACKAGE_CONTACT "The Tarvik developers <tarvik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "radio amateur callsign lookups and station lists")
# CPack puts the summary first and indents the lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tarvik is a desktop companion for radio amateurs who exchange pictures over
the air with an SSTV program. It looks callsigns up in web callbooks, reads
the holder's name, address, country and position, downloads the station's
photo and computes distance and bearing from the own station. Stations are
kept in five named lists that are sorted, marked, drawn on maps, copied,
printed and pasted into the SSTV program.

tarvik-cli gives the lists, maps, locators and lookups to scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tarvik.github.io/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, hamradio-files")
# Setup > Help and web pages open in the desktop's own programs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)

include(CPack)
