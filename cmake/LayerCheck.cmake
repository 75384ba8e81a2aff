# The plain C++ libraries include no Qt header and no header of a particular system's
# devices or windows. This runs at configure time and fails the configuration when a
# source breaks the rule.
function(quelvard_check_layers)
  set(plain_dirs core profiles device macros skin)
  set(bad_include "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|qt[a-z]*/|linux/|windows\\.h|libudev|X11/)")
  set(offenders "")
  foreach(dir ${plain_dirs})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/src/${dir}/*.h ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    foreach(source ${sources})
      file(STRINGS ${source} hits REGEX "${bad_include}")
      if(hits)
        list(APPEND offenders "${source}: ${hits}")
      endif()
    endforeach()
  endforeach()
  if(offenders)
    string(REPLACE ";" "\n  " text "${offenders}")
    message(FATAL_ERROR "Plain C++ layers include Qt or system device/window headers:\n  ${text}")
  endif()
endfunction()
