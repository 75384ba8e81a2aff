# SPDX-License-Identifier: GPL-3.0-or-later
# Writes or checks README.md's command-line pages, which are made from the man page sources
# docs/man/*.1.md (the same files lowdown turns into the man pages), so that the two cannot
# drift apart. Run as a script:
#   cmake -DMODE=write|check -DSOURCE_DIR=<repository> [-DOUT=<file>] -P cmake/ManReadme.cmake
# write replaces the text between the two markers in README.md; check fails when that text
# differs and, with OUT, writes the expected text there to compare.
#
# Each page becomes "### PAGE(1)" followed by its sections, "# FILES" headings turned into
# "#### Files" (the NAME heading dropped): nothing else is changed. Written in CMake (string operations on the whole
# text, never lists, since the pages hold semicolons) so that no other tool is needed.

set(pages quelvard-mouse quelvardctl)
set(begin_marker "<!-- The command-line pages below are made from docs/man/*.1.md by cmake/ManReadme.cmake: edit those, then run `cmake --build build --target readme_command_line`. -->")
set(end_marker "<!-- End of the command-line pages. -->")

function(page_markdown page out)
  file(READ "${SOURCE_DIR}/docs/man/${page}.1.md" text)
  # Section headings: "# EXIT STATUS" -> "#### Exit status".
  string(REGEX MATCHALL "(^|\n)# [A-Z][A-Z ]*\n" headings "${text}")
  list(REMOVE_DUPLICATES headings)
  foreach(heading IN LISTS headings)
    string(STRIP "${heading}" title)
    string(SUBSTRING "${title}" 2 1 first)
    string(SUBSTRING "${title}" 3 -1 rest)
    string(TOLOWER "${rest}" rest)
    if(heading MATCHES "^\n")
      string(REPLACE "${heading}" "\n#### ${first}${rest}\n" text "${text}")
    else()
      string(REGEX REPLACE "^# [A-Z][A-Z ]*\n" "#### ${first}${rest}\n" text "${text}")
    endif()
  endforeach()
  # The page's heading takes the place of its NAME heading.
  string(REPLACE "#### Name\n\n" "" text "${text}")
  set(${out} "### ${page}(1)\n\n${text}" PARENT_SCOPE)
endfunction()

set(expected "")
foreach(page IN LISTS pages)
  page_markdown(${page} markdown)
  string(APPEND expected "\n${markdown}")
endforeach()

file(READ "${SOURCE_DIR}/README.md" readme)
string(FIND "${readme}" "${begin_marker}" begin)
string(FIND "${readme}" "${end_marker}" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "README.md lacks the command-line markers:\n${begin_marker}\n${end_marker}")
endif()
string(LENGTH "${begin_marker}" marker_length)
math(EXPR inner_begin "${begin} + ${marker_length}")
math(EXPR inner_length "${end} - ${inner_begin}")
string(SUBSTRING "${readme}" ${inner_begin} ${inner_length} current)
string(APPEND expected "\n")

if(MODE STREQUAL "write")
  if(NOT current STREQUAL expected)
    string(SUBSTRING "${readme}" 0 ${inner_begin} head)
    string(SUBSTRING "${readme}" ${end} -1 tail)
    file(WRITE "${SOURCE_DIR}/README.md" "${head}${expected}${tail}")
    message(STATUS "README.md: command-line pages written from docs/man")
  endif()
elseif(MODE STREQUAL "check")
  if(NOT current STREQUAL expected)
    if(OUT)
      file(WRITE "${OUT}" "${expected}")
      set(hint "; the expected text is in ${OUT}")
    endif()
    message(FATAL_ERROR "README.md's command-line pages differ from docs/man/*.1.md${hint}. "
                        "Edit docs/man, then run: cmake --build <build dir> --target readme_command_line")
  endif()
  message(STATUS "README.md's command-line pages match docs/man/*.1.md")
else()
  message(FATAL_ERROR "MODE must be write or check")
endif()
