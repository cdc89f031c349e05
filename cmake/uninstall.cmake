# SPDX-License-Identifier: GPL-3.0-or-later
# `make uninstall`: removes what the installs from this build to $DESTDIR
# and CMAKE_INSTALL_PREFIX put there, as their record says
# (install-record.cmake): each file, then each folder they made that is
# empty now, deepest first. Nothing else is touched: not a file put beside
# them since, nor a folder that was there before (share/icons/hicolor, bin).
#   cmake -DCMAKE_INSTALL_PREFIX=PREFIX -DKIBO_RECORD_DIR=BUILD/installs -P uninstall.cmake

include("${CMAKE_CURRENT_LIST_DIR}/install-place.cmake")
kibo_install_place(root record)

if(NOT EXISTS "${record}")
  set(known)
  file(GLOB others "${KIBO_RECORD_DIR}/*.txt")
  foreach(other ${others})
    file(STRINGS "${other}" first LIMIT_COUNT 1)
    string(REGEX REPLACE "^root " "" first "${first}")
    string(APPEND known "\n  ${first}")
  endforeach()
  if(known)
    set(known "\nThis build installed to:${known}")
  else()
    set(known "\nThis build has no install recorded.")
  endif()
  message(FATAL_ERROR "nothing was installed to ${root} from this build.${known}")
endif()

file(STRINGS "${record}" lines)
set(dirs)
foreach(line ${lines})
  if(line MATCHES "^f (.*)")
    set(file "${CMAKE_MATCH_1}")
    if(IS_SYMLINK "${file}" OR (EXISTS "${file}" AND NOT IS_DIRECTORY "${file}"))
      message(STATUS "Removing: ${file}")
      file(REMOVE "${file}")
    endif()
  elseif(line MATCHES "^d (.*)")
    list(APPEND dirs "${CMAKE_MATCH_1}")
  endif()
endforeach()

# A folder sorts after every folder inside it.
list(SORT dirs ORDER DESCENDING)
foreach(dir ${dirs})
  if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
    file(GLOB inside LIST_DIRECTORIES true "${dir}/*")
    if(inside)
      message(STATUS "Kept, not empty: ${dir}")
    else()
      message(STATUS "Removing: ${dir}/")
      file(REMOVE_RECURSE "${dir}")
    endif()
  endif()
endforeach()
file(REMOVE "${record}")
