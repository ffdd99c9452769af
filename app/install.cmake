# Lays the dialog out as a desktop program: binary, desktop entry, hicolor icons and
# AppStream metainfo. Included from app/CMakeLists.txt once the pondermill target exists.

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
