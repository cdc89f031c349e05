# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install` as its first and its last step (KIBO_RECORD_STEP
# begin or end; see KiboInstallRecord.cmake). begin notes which of the
# folders the install may make are missing; end writes the record: every
# file installed (CMake's own list of them, under $DESTDIR) and each noted
# folder that is there now. A record already kept for the same place is
# added to, so that installing twice forgets nothing the first install made.
#   KIBO_RECORD_DIR           the build's folder of records
#   KIBO_RECORD_FOLDERS_FILE  sets KIBO_RECORD_FOLDERS, the destinations

include("${CMAKE_CURRENT_LIST_DIR}/install-place.cmake")
kibo_install_place(root record)

if(KIBO_RECORD_STEP STREQUAL "begin")
  include("${KIBO_RECORD_FOLDERS_FILE}")
  set(top "$ENV{DESTDIR}/")
  kibo_tidy_path(top)
  set(KIBO_RECORD_MISSING)
  foreach(dir ${KIBO_RECORD_FOLDERS})
    if(NOT IS_ABSOLUTE "${dir}")
      set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    set(dir "$ENV{DESTDIR}${dir}")
    kibo_tidy_path(dir)
    # The destination and each folder above it, up to the prefix itself
    # (for a destination under it) or $DESTDIR (not included).
    while(NOT dir STREQUAL top AND NOT dir STREQUAL "/")
      if(NOT IS_DIRECTORY "${dir}")
        list(APPEND KIBO_RECORD_MISSING "${dir}")
      endif()
      if(dir STREQUAL root)
        break()
      endif()
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES KIBO_RECORD_MISSING)
  return()
endif()

set(files)
set(dirs)
if(EXISTS "${record}")
  file(STRINGS "${record}" lines)
  foreach(line ${lines})
    if(line MATCHES "^f (.*)")
      list(APPEND files "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^d (.*)")
      list(APPEND dirs "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
foreach(file ${CMAKE_INSTALL_MANIFEST_FILES})
  set(file "$ENV{DESTDIR}${file}")
  kibo_tidy_path(file)
  list(APPEND files "${file}")
endforeach()
foreach(dir ${KIBO_RECORD_MISSING})
  if(IS_DIRECTORY "${dir}")
    list(APPEND dirs "${dir}")
  endif()
endforeach()
list(REMOVE_DUPLICATES files)
list(REMOVE_DUPLICATES dirs)

set(text "root ${root}\n")
foreach(file ${files})
  string(APPEND text "f ${file}\n")
endforeach()
foreach(dir ${dirs})
  string(APPEND text "d ${dir}\n")
endforeach()
file(WRITE "${record}.new" "${text}")
file(RENAME "${record}.new" "${record}")
