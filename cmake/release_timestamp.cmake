# The time of the latest release, from packaging/changelog, in seconds since 1970: every
# date that the build writes into what it makes (manual pages, compiled-in resources, the
# package) is this one, so that each build of a release gives the same files.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${changelog} -S Timestamp
  OUTPUT_VARIABLE PONDERMILL_RELEASE_TIMESTAMP OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
