# SPDX-License-Identifier: GPL-3.0-or-later
if(QUELVARD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Code that takes memory around the heap (pixel memory) leaves it to the checked heap.
  add_compile_definitions(QUELVARD_SANITIZE=1)
endif()

# libFuzzer targets: quelvard_fuzz_target(name source... LIBS lib... CORPUS dir)
# Each target is also registered as a ctest that replays its seed corpus once.
function(quelvard_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT QUELVARD_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  quelvard_warnings(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS} quelvard::platform_native)
  if(F_CORPUS)
    add_test(NAME fuzz_replay_${name}
             COMMAND ${name} -runs=0 ${F_CORPUS})
    set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()
