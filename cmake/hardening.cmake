# An optimised build is hardened as Debian builds its packages with hardening=+all: fortified
# C library calls, the stack protector, a position-independent program, and its relocations
# read-only and bound at start-up. The flags are dpkg-buildflags' own where it is installed
# (dpkg-dev), and the same flags written out where it is not. The sanitizer, fuzzing and browser
# builds go without: the sanitizers cannot be fortified.
if(TURFDASH_SANITIZE OR TURFDASH_FUZZ OR EMSCRIPTEN OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run in the source folder, which it maps to "." in the file names the program keeps.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The optimisation and debugging information are the build type's.
    list(REMOVE_ITEM flags -g -O2)
    set(hardening_${kind} ${flags})
  endforeach()
else()
  set(hardening_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
  set(hardening_CXXFLAGS -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -fstack-protector-strong
                         -Wformat -Werror=format-security)
  set(hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()
# The build folder's name stays out of the program too, so a package built in another folder
# comes out the same.
list(APPEND hardening_CXXFLAGS -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
message(STATUS "Hardened with: ${hardening_CPPFLAGS} ${hardening_CXXFLAGS} ${hardening_LDFLAGS}")
add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
add_link_options(${hardening_LDFLAGS})
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
