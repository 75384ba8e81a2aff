# SPDX-License-Identifier: GPL-3.0-or-later
# Strict warnings for the project's own targets only (not for third-party headers).
# Warnings never break a user's or a packager's build: -Werror is an option, ON in the
# project's own test run (scripts/test) and off by default.
option(QUELVARD_WERROR "Treat compiler warnings as errors" OFF)

function(quelvard_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 at -O3 reports overlapping copies inside libstdc++'s string operator+ that cannot
  # happen (a known false -Wrestrict of that release, fixed in GCC 13); it would flag every
  # file that adds strings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(QUELVARD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
