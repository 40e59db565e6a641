# The Debian package, built by scripts/package (cpack in a release tree):
# tarvik_<version>-<release>_amd64.deb installing under /usr, laid out as
# Debian policy wants it (lintian finds nothing to say): the copyright in the
# machine-readable form, naming the GPL by its common-licenses file and the
# map data's sources; the changelog and manual pages compressed; the
# binaries without the sections a stripped binary need not keep. The
# libraries it needs are read from the programs by dpkg-shlibdeps; the fonts
# and the country file (hamradio-files: the country line of a callsign),
# which no program links, are named here. Without the country file the
# programs still run, without that line.

set(TARVIK_DEBIAN_DIR ${CMAKE_SOURCE_DIR}/cmake/debian)
set(TARVIK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tarvik)
install(FILES ${TARVIK_DEBIAN_DIR}/copyright DESTINATION ${TARVIK_DOC_DIR})
install(FILES ${TARVIK_DEBIAN_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tarvik)

# gzip -9n: the same bytes from the same text, whenever it is built.
set(TARVIK_GZIPPED)
foreach(pair "data/man/tarvik.1|tarvik.1.gz" "data/man/tarvik-cli.1|tarvik-cli.1.gz"
             "cmake/debian/changelog|changelog.Debian.gz")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 gzipped)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/${gzipped}
        COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/${source} > ${CMAKE_BINARY_DIR}/package/${gzipped}
        DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND TARVIK_GZIPPED ${CMAKE_BINARY_DIR}/package/${gzipped})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
add_custom_target(tarvik_gzipped_docs ALL DEPENDS ${TARVIK_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/package/tarvik.1.gz ${CMAKE_BINARY_DIR}/package/tarvik-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz DESTINATION ${TARVIK_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The packaging's own revision: the version of cmake/debian/changelog's top
# entry is ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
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
set(CPACK_PRE_BUILD_SCRIPTS ${TARVIK_DEBIAN_DIR}/strip-notes.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tarvik.github.io/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, hamradio-files")
# Setup > Help and web pages open in the desktop's own programs; the shell
# completes tarvik-cli with bash-completion; the keyring keeps the data
# services' passwords through libsecret, which QtKeychain loads only when it
# asks the keyring (without it no password is kept).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, bash-completion, libsecret-1-0")

include(CPack)
