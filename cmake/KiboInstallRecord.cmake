# SPDX-License-Identifier: GPL-3.0-or-later
# A record of what each install put where, so that `make uninstall` removes
# exactly that: the files, and the folders that were not there before. One
# record for each place installed to (DESTDIR and prefix together), kept in
# the build's installs/ folder, which the user who builds makes now so that
# a `sudo make install` leaves nothing there the user cannot remove.
#
# Included before the first install rule. The folders an install may make
# are named with kibo_install_folders(); the record is taken by the first
# rule and written by the last one (added when the top folder's list ends,
# after every other install rule).

set(KIBO_INSTALL_RECORDS ${CMAKE_BINARY_DIR}/installs)
file(MAKE_DIRECTORY ${KIBO_INSTALL_RECORDS})
set(KIBO_INSTALL_FOLDERS_FILE ${CMAKE_BINARY_DIR}/install-folders.cmake)

# kibo_install_folders(DIR...): install destinations, relative to the prefix
# or absolute, whose folders an install makes when they are missing.
function(kibo_install_folders)
  set_property(GLOBAL APPEND PROPERTY KIBO_INSTALL_FOLDERS ${ARGN})
endfunction()

function(kibo_install_record_step step)
  install(CODE "
    set(KIBO_RECORD_STEP ${step})
    set(KIBO_RECORD_DIR \"${KIBO_INSTALL_RECORDS}\")
    set(KIBO_RECORD_FOLDERS_FILE \"${KIBO_INSTALL_FOLDERS_FILE}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/install-record.cmake\")
  ")
endfunction()

function(kibo_install_record_finish)
  get_property(folders GLOBAL PROPERTY KIBO_INSTALL_FOLDERS)
  list(REMOVE_DUPLICATES folders)
  file(CONFIGURE OUTPUT ${KIBO_INSTALL_FOLDERS_FILE}
    CONTENT "set(KIBO_RECORD_FOLDERS \"@folders@\")\n" @ONLY)
  kibo_install_record_step(end)
endfunction()

kibo_install_record_step(begin)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kibo_install_record_finish)
