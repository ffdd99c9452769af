# Lays the search provider out where the desktops look: the program in libexec, as only the
# session bus starts it, the bus's service file that starts it, GNOME Shell's provider file
# (which names the window's desktop entry, whose icon and name the shell shows the results
# under) and KRunner's runner file. Included from provider/CMakeLists.txt.

set(provider_resources ${CMAKE_CURRENT_LIST_DIR}/resources)
set(PONDERMILL_SEARCH_PROVIDER_ID ${PONDERMILL_APP_ID}.SearchProvider)
# The object path the program serves, from its bus name as ObjectPathOf makes it.
string(REPLACE . / provider_path ${PONDERMILL_SEARCH_PROVIDER_ID})
set(PONDERMILL_SEARCH_PROVIDER_PATH /${provider_path})

install(TARGETS pondermill-search-provider RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR})
configure_file(${provider_resources}/search-provider.service.in ${PONDERMILL_SEARCH_PROVIDER_ID}.service @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PONDERMILL_SEARCH_PROVIDER_ID}.service
  DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services)
configure_file(${provider_resources}/search-provider.ini.in ${PONDERMILL_APP_ID}.search-provider.ini @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PONDERMILL_APP_ID}.search-provider.ini
  DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/search-providers)
configure_file(${provider_resources}/krunner-runner.desktop.in ${PONDERMILL_APP_ID}.krunner.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PONDERMILL_APP_ID}.krunner.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/krunner/dbusplugins)
