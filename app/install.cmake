# Lays the dialog out as a desktop program: binary, desktop entry, the session bus's service
# file, hicolor icons and AppStream metainfo. Included from app/CMakeLists.txt once the
# pondermill target exists.

set(pondermill_resources ${CMAKE_CURRENT_LIST_DIR}/resources)

install(TARGETS pondermill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${pondermill_resources}/${PONDERMILL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The desktop entry is D-Bus activatable: a launcher asks the running copy to come forward,
# or the bus starts the program, by this file.
configure_file(${pondermill_resources}/${PONDERMILL_APP_ID}.service.in ${PONDERMILL_APP_ID}.service @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PONDERMILL_APP_ID}.service
  DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services)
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
