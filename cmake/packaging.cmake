# Installation and the Debian package.
#
#   cmake --install build --prefix P   P/bin/kovra, P/share/man/man1/kovra.1
#   cd build && cpack -G DEB           kovra_<version>_<arch>.deb with
#                                      usr/bin/kovra (stripped),
#                                      usr/share/man/man1/kovra.1.gz,
#                                      usr/share/doc/kovra/copyright,
#                                      usr/share/doc/kovra/changelog.gz;
#                                      where the Python module is built, also
#                                      python3-kovra_<version>_<arch>.deb with
#                                      usr/lib/python3/dist-packages/kovra/,
#                                      usr/share/doc/python3-kovra/copyright
#                                      and changelog.gz
#
# The version comes from project() alone: the manual page's source leaves the
# version out of its .TH line and the build writes it in (kovra.1 in the build
# folder), so doc/kovra.1 never needs editing for a release.
#
# The manual page is installed uncompressed, as `cmake --install` users and
# `man` expect. Only the package compresses it, the way Debian packages ship
# manual pages (gzip -9n: best compression, no name or time stamp in the
# header, so the same page always gives the same bytes). CPack runs this file
# a second time, as a pre-build script, after it has installed into its
# staging folder and before it builds the .deb; that run (the branch below)
# compresses the page and adds the copyright file and the changelog there.
# Nothing else differs between the package and `cmake --install`.

if(CPACK_TEMPORARY_INSTALL_DIRECTORY)
  # --- CPack pre-build run: only CPACK_* variables are known here. ---
  if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
  endif()
  # Each package is staged in a folder of its own, named by its component.
  set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/Unspecified${CPACK_PACKAGING_INSTALL_PREFIX}")
  set(page "${staged}/${CPACK_KOVRA_MAN_PAGE}")
  if(NOT EXISTS "${page}")
    message(FATAL_ERROR "kovra packaging: the manual page is missing from the staging folder: ${page}")
  endif()
  file(REMOVE "${page}.gz")
  execute_process(COMMAND "${CPACK_KOVRA_GZIP}" -9n "${page}" RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0 OR NOT EXISTS "${page}.gz")
    message(FATAL_ERROR "kovra packaging: gzip -9n failed on ${page} (${gzip_result})")
  endif()
  # Every package's copyright file and changelog, in usr/share/doc/<package>.
  set(documented "${staged}" kovra)
  list(FIND CPACK_COMPONENTS_ALL python3 python_package)
  if(python_package GREATER_EQUAL 0)
    list(APPEND documented "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/python3${CPACK_PACKAGING_INSTALL_PREFIX}" python3-kovra)
  endif()
  while(documented)
    list(POP_FRONT documented staged package)
    set(doc_dir "${staged}/${CPACK_KOVRA_DOC_ROOT}/${package}")
    # file(COPY), not file(INSTALL): CPack's DESTDIR is still set here, and
    # file(INSTALL) would put it in front of the staging folder once more.
    file(COPY "${CPACK_KOVRA_COPYRIGHT}" "${CPACK_KOVRA_CHANGELOG}" DESTINATION "${doc_dir}"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    # A native package's changelog is changelog.gz, compressed like the page.
    set(changelog "${doc_dir}/changelog")
    file(REMOVE "${changelog}.gz")
    execute_process(COMMAND "${CPACK_KOVRA_GZIP}" -9n "${changelog}" RESULT_VARIABLE gzip_result)
    if(NOT gzip_result EQUAL 0 OR NOT EXISTS "${changelog}.gz")
      message(FATAL_ERROR "kovra packaging: gzip -9n failed on ${changelog} (${gzip_result})")
    endif()
  endwhile()
  return()
endif()

# --- Configure run. ---
include(GNUInstallDirs)

# Writes TEXT to FILE unless FILE already holds it, so that an unchanged
# file keeps its time stamp and nothing is rebuilt or reinstalled for it.
function(kovra_write_if_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

install(TARGETS kovra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page with the project version in its footer. configure_file()
# would need @VAR@ markers in the source, which `man -l doc/kovra.1` would
# show; so the .TH line's fourth field "KOVRA" becomes "KOVRA <version>" here,
# and a change to the source reconfigures.
set(kovra_man_source "${PROJECT_SOURCE_DIR}/doc/kovra.1")
set(kovra_man_page "${PROJECT_BINARY_DIR}/kovra.1")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${kovra_man_source}")
file(READ "${kovra_man_source}" kovra_man_text)
string(REGEX REPLACE "(\n\\.TH KOVRA 1 [^ \n]+ )KOVRA( )" "\\1\"KOVRA ${PROJECT_VERSION}\"\\2"
       kovra_man_versioned "\n${kovra_man_text}")
if(kovra_man_versioned STREQUAL "\n${kovra_man_text}")
  message(FATAL_ERROR "doc/kovra.1: no line '.TH KOVRA 1 <date> KOVRA ...' to put the version into")
endif()
string(SUBSTRING "${kovra_man_versioned}" 1 -1 kovra_man_versioned)
kovra_write_if_changed("${kovra_man_page}" "${kovra_man_versioned}")
install(FILES "${kovra_man_page}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's copyright file, for the package only, in Debian's machine-readable
# format: holder, year and licence text come from LICENSE (the MIT licence,
# which Debian's format calls Expat), so that the two never disagree.
set(kovra_license_file "${PROJECT_SOURCE_DIR}/LICENSE")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${kovra_license_file}")
file(READ "${kovra_license_file}" kovra_license_text)
if(NOT kovra_license_text MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE: not 'MIT License', an empty line, 'Copyright (c) <year> <holder>', the terms")
endif()
set(kovra_copyright_holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" kovra_license_terms)
# Each line of the terms one blank in, an empty line as " .".
string(REGEX REPLACE "\n\n" "\n.\n" kovra_license_terms "${kovra_license_terms}")
string(REGEX REPLACE "\n" "\n " kovra_license_terms " ${kovra_license_terms}")
set(kovra_copyright "${PROJECT_BINARY_DIR}/copyright")
kovra_write_if_changed("${kovra_copyright}"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kovra
Upstream-Contact: KOVRA maintainers <kovra@example.org>

Files: *
Copyright: ${kovra_copyright_holder}
License: Expat
Comment: The MIT licence, as in the file LICENSE of the source.

License: Expat
${kovra_license_terms}
")

# The Debian changelog, for the package only; its latest entry must name the
# project version.
set(kovra_changelog "${PROJECT_SOURCE_DIR}/doc/changelog")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${kovra_changelog}")
file(STRINGS "${kovra_changelog}" kovra_changelog_first LIMIT_COUNT 1)
if(NOT kovra_changelog_first MATCHES "^kovra \\(${PROJECT_VERSION}\\) ")
  message(WARNING "doc/changelog: the latest entry is '${kovra_changelog_first}', "
                  "not for version ${PROJECT_VERSION}: add an entry before packaging")
endif()

find_program(KOVRA_GZIP gzip)
if(NOT KOVRA_GZIP)
  message(WARNING "gzip not found: `cpack -G DEB` will fail (the package needs the manual page compressed)")
endif()

set(CPACK_PACKAGE_NAME "kovra")
set(CPACK_PACKAGE_VENDOR "KOVRA maintainers")
set(CPACK_PACKAGE_CONTACT "KOVRA maintainers <kovra@example.org>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# An empty CPACK_PACKAGE_DESCRIPTION_SUMMARY, which CPack would otherwise put
# in front of every package's description: each begins with its own summary.
set(kovra_summary "convert Egyptian civil dates to Julian and Gregorian dates")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_DESCRIPTION
"KOVRA asks for a date of the ancient Egyptian civil calendar (month and day)
and a Julian year between 4300 B.C. and 2200 A.D., and tells on which Julian
date that Egyptian date falls in that year and which proleptic Gregorian date
the same day is. The 365-day Egyptian year wanders through the Julian year by
one day every four years; the program counts it from a fixed correspondence.
Without arguments it is an interactive console program that reads its answers
a line at a time, typed at a terminal or fed through a pipe.
Its commands convert without the dialogue, in either direction: kovra convert
gives the Julian and Gregorian dates of an Egyptian civil date, kovra egyptian
the Egyptian civil date (in the era of Nabonassar) of a Julian or Gregorian
date, each day with its Julian Day Number and weekday; one date from the
arguments or one on each line of standard input, as text, CSV or JSON.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "KOVRA maintainers <kovra@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# Read back by the pre-build run above (CPack passes on CPACK_* variables).
set(CPACK_KOVRA_MAN_PAGE "${CMAKE_INSTALL_MANDIR}/man1/kovra.1")
set(CPACK_KOVRA_DOC_ROOT "${CMAKE_INSTALL_DATAROOTDIR}/doc")
set(CPACK_KOVRA_COPYRIGHT "${kovra_copyright}")
set(CPACK_KOVRA_CHANGELOG "${kovra_changelog}")
set(CPACK_KOVRA_GZIP "${KOVRA_GZIP}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_FILE}")
# One package a component: kovra holds the program alone, python3-kovra the
# Python module (python/, its component python3); the library's component,
# and the module's for other prefixes, are installed by cmake --install only.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME "kovra")
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "${kovra_summary}\n${CPACK_PACKAGE_DESCRIPTION}")
if(KOVRA_PYTHON_MODULE)
  list(APPEND CPACK_COMPONENTS_ALL python3)
  set(CPACK_DEBIAN_PYTHON3_PACKAGE_NAME "python3-kovra")
  set(CPACK_DEBIAN_PYTHON3_PACKAGE_SECTION "python")
  # The extension is built for one interpreter's version and against NumPy's
  # binary interface, which Debian's python3-numpy provides as a virtual package.
  string(REGEX MATCH "^[0-9]+" kovra_python_major "${KOVRA_PYTHON_VERSION}")
  string(REGEX MATCH "[0-9]+$" kovra_python_minor "${KOVRA_PYTHON_VERSION}")
  math(EXPR kovra_python_next "${kovra_python_minor} + 1")
  set(kovra_numpy_abi "")
  find_program(KOVRA_DPKG_QUERY dpkg-query)
  if(KOVRA_DPKG_QUERY)
    execute_process(COMMAND "${KOVRA_DPKG_QUERY}" -W "-f=\${Provides}" python3-numpy
                    OUTPUT_VARIABLE kovra_numpy_provides ERROR_QUIET)
    string(REGEX MATCH "python3-numpy-abi[0-9]+" kovra_numpy_abi "${kovra_numpy_provides}")
  endif()
  set(CPACK_DEBIAN_PYTHON3_PACKAGE_DEPENDS
      "python3 (>= ${KOVRA_PYTHON_VERSION}), python3 (<< ${kovra_python_major}.${kovra_python_next}), python3-numpy")
  if(kovra_numpy_abi)
    string(APPEND CPACK_DEBIAN_PYTHON3_PACKAGE_DEPENDS ", ${kovra_numpy_abi}")
  endif()
  set(CPACK_DEBIAN_PYTHON3_PACKAGE_SUGGESTS "python3-pandas")
  set(CPACK_DEBIAN_PYTHON3_DESCRIPTION
"Egyptian civil dates and their calendars for Python
The Python module kovra converts dates of the ancient Egyptian civil
calendar, of the Alexandrian (Coptic), Armenian and Ethiopian years and of
the Julian and Gregorian calendars to and from the Julian Day Number, one
date or whole NumPy arrays at a time. It reads the forms in which sources
write dates (regnal years of the Canon of Kings and of the Roman emperors
among them), answers them with the records of the kovra program, lists its
tables, and converts many lines into a pandas DataFrame.")
endif()

include(CPack)
