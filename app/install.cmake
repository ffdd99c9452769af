# Lays the dialog out as a desktop program (binary, desktop entry, hicolor icons,
# AppStream metainfo) and packages the whole project as a .deb with CPack.
# Included from app/CMakeLists.txt once the pondermill target exists.

set(pondermill_resources ${CMAKE_CURRENT_LIST_DIR}/resources)

install(TARGETS pondermill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${pondermill_resources}/${PONDERMILL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pondermill_resources}/${PONDERMILL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Icon themes look icons up by the desktop entry's Icon= name, so they carry the id.
foreach(size IN ITEMS 16 32 48)
  install(FILES ${pondermill_resources}/pondermill-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${PONDERMILL_APP_ID}.png)
endforeach()
install(FILES ${pondermill_resources}/pondermill.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${PONDERMILL_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pondermill)
set(CPACK_PACKAGE_VENDOR "The Pondermill developers")
set(CPACK_PACKAGE_CONTACT "The Pondermill developers <maintainers@pondermill.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shows one randomly composed saying at a time")
# Lines of at most 80 characters, as Debian's tools expect.
set(CPACK_PACKAGE_DESCRIPTION "\
Pondermill opens a small window with a saying in it, a short sentence in
the manner of an aphorism put together at random from a built-in English
vocabulary, and a button that replaces it with the next one.
pondermill-say prints the same sayings on the command line, reproducibly
for a given start time.")
# CPack's default leaves out the fourth part of the version.
set(CPACK_PACKAGE_VERSION ${CMAKE_PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so no library dependency names them: the
# Wayland one is recommended, for a native window on Wayland desktops.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
