# SPDX-License-Identifier: GPL-3.0-or-later
# The plain C++ libraries include no Qt header, no header of a particular system's devices,
# windows or desktop (GLib, GIO) and no POSIX header: what they need from the machine comes
# through the interfaces in src/platform/. Checked twice:
#  - at compile level: quelvard_check_layers() reads every source of the plain folders at
#    configure time and fails the configuration on such an include;
#  - at link level: quelvard_check_layer_links() fails it when a plain library links a
#    platform implementation, Qt or a system library (programs pick the implementation).
set(QUELVARD_PLAIN_DIRS core app_rules profiles device switching macros skin ui/i18n ui/main_window ui/dialogs)
set(QUELVARD_PLAIN_TARGETS quelvard_core quelvard_app_rules quelvard_profiles quelvard_device quelvard_switching
    quelvard_macros quelvard_skin
    quelvard_ui_i18n quelvard_ui_main_window quelvard_ui_dialogs)

function(quelvard_check_layers)
  set(bad_include "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|qt[a-z]*/|linux/|windows\\.h|libudev|X11/|glib|gio/|unistd\\.h|fcntl\\.h|poll\\.h|dirent\\.h|sys/)")
  set(offenders "")
  foreach(dir ${QUELVARD_PLAIN_DIRS})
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
    message(FATAL_ERROR "Plain C++ layers include Qt, POSIX, GLib or system device/window headers:\n  ${text}")
  endif()
endfunction()

# What a plain library may link: the platform interfaces, the plain libraries below it, and
# the decoding library of the skin pictures.
function(quelvard_check_layer_links)
  set(allowed quelvard_platform ${QUELVARD_PLAIN_TARGETS} PkgConfig::JPEG)
  set(offenders "")
  foreach(target ${QUELVARD_PLAIN_TARGETS})
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(direct ${target} LINK_LIBRARIES)
    get_target_property(usage ${target} INTERFACE_LINK_LIBRARIES)
    foreach(lib ${direct} ${usage})
      if(lib MATCHES "NOTFOUND$")
        continue()
      endif()
      # Private dependencies of static libraries appear in the usage list as $<LINK_ONLY:x>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" name "${lib}")
      if(NOT name IN_LIST allowed)
        list(APPEND offenders "${target} links ${name}")
      endif()
    endforeach()
  endforeach()
  if(offenders)
    list(REMOVE_DUPLICATES offenders)
    string(REPLACE ";" "\n  " text "${offenders}")
    message(FATAL_ERROR "Plain C++ libraries link more than the platform interfaces:\n  ${text}")
  endif()
endfunction()
