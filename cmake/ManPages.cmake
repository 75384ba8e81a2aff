# SPDX-License-Identifier: GPL-3.0-or-later
# The man pages quelvard-mouse(1) and quelvardctl(1), written at build time from
# docs/man/<page>.1.md by lowdown (a small markdown translator Debian packages), gzipped as
# Debian wants them. README.md's command-line pages are made from the same sources
# (cmake/ManReadme.cmake); the target readme_command_line rewrites them and a test checks
# that they match.
option(QUELVARD_MAN_PAGES "Build and install the man pages (needs lowdown)" ON)

add_custom_target(readme_command_line
  COMMAND ${CMAKE_COMMAND} -DMODE=write -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/ManReadme.cmake
  COMMENT "Writing README.md's command-line pages from docs/man"
  VERBATIM)

if(NOT QUELVARD_MAN_PAGES)
  return()
endif()
find_program(QUELVARD_LOWDOWN lowdown)
if(NOT QUELVARD_LOWDOWN)
  message(FATAL_ERROR "The man pages need lowdown (scripts/bootstrap installs it); "
                      "-DQUELVARD_MAN_PAGES=OFF builds without them")
endif()

set(QUELVARD_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(man_pages "")
foreach(page quelvard-mouse quelvardctl)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.1.md)
  set(roff ${QUELVARD_MAN_DIR}/${page}.1)
  # No date in the page: the same sources give the same bytes. gzip -n keeps the name and
  # time out of the compressed file for the same reason.
  add_custom_command(
    OUTPUT ${roff} ${roff}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELVARD_MAN_DIR}
    COMMAND ${QUELVARD_LOWDOWN} -s -tman --out-no-smarty -M title=${page} -M section=1
            "-M" "source=quelvard-mouse ${PROJECT_VERSION}" -o ${roff} ${source}
    COMMAND ${QUELVARD_GZIP} -9nf --keep ${roff}
    DEPENDS ${source}
    COMMENT "Writing the man page ${page}(1)"
    VERBATIM)
  list(APPEND man_pages ${roff}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
