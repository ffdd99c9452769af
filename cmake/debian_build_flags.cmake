# Release builds are hardened the way Debian builds its packages: the flags come from
# dpkg-buildflags with every hardening feature on (stack protector, _FORTIFY_SOURCE,
# read-only relocations bound at start-up), so that the build follows Debian's choice.
# Debian's -O2 and -g are left out: the build type's -O3 is faster here, and the package is
# stripped anyway. Without dpkg-buildflags, Debian 12's flags stand in for it.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    # Run in the source folder, whose path -ffile-prefix-map then keeps out of the binaries.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all "DEB_CXXFLAGS_MAINT_STRIP=-g -O2"
        ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
else()
  set(debian_CPPFLAGS "-Wdate-time -D_FORTIFY_SOURCE=2")
  set(debian_CXXFLAGS "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -fstack-protector-strong -Wformat -Werror=format-security")
  set(debian_LDFLAGS "-Wl,-z,relro -Wl,-z,now")
endif()

separate_arguments(debian_compile_options UNIX_COMMAND "${debian_CPPFLAGS} ${debian_CXXFLAGS}")
separate_arguments(debian_link_options UNIX_COMMAND "${debian_LDFLAGS}")
add_compile_options(${debian_compile_options})
add_link_options(${debian_link_options})
list(JOIN debian_compile_options " " shown_compile_options)
list(JOIN debian_link_options " " shown_link_options)
message(STATUS "Hardening as Debian builds: ${shown_compile_options} ${shown_link_options}")
