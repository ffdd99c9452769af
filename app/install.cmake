# Lays the dialog out as a desktop program (binary, desktop entry, hicolor icons,
# AppStream metainfo) and packages the whole project as a .deb with CPack.
# Included from app/CMakeLists.txt once the pondermill target exists.

set(pondermill_resources ${CMAKE_CURRENT_LIST_DIR}/resources)

install(TARGETS pondermill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install, as CPack's, also drops the compiler's notes (.comment), as Debian
# strips its packages' programs. pondermill-say is installed by then.
set(installed_programs pondermill)
if(TARGET pondermill-say)
  list(APPEND installed_programs pondermill-say)
endif()
foreach(program IN LISTS installed_programs)
  install(CODE "set(objcopy \"${CMAKE_OBJCOPY}\")\nset(program \"${CMAKE_INSTALL_BINDIR}/${program}\")")
  install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND "${objcopy}" --remove-section=.comment "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
  ]])
endforeach()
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
# The package's files are dated by SOURCE_DATE_EPOCH, which CPack reads when it runs: it is
# the release's time, so that every build of a release gives the same package.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cpack_project_config.cmake
  "set(ENV{SOURCE_DATE_EPOCH} ${PONDERMILL_RELEASE_TIMESTAMP})\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_project_config.cmake)
include(CPack)

# The package, built from what it holds. CPack gives the archive's own members (the control
# and data archives) the modes its umask leaves, so it runs under the usual one: the
# package is then the same whatever the umask of whoever builds it.
add_custom_target(deb
  COMMAND sh -c "umask 022 && exec \"$0\" -G DEB" ${CMAKE_CPACK_COMMAND}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  VERBATIM)
add_dependencies(deb ${installed_programs} man_pages package_changelog)
