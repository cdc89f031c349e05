# SPDX-License-Identifier: GPL-3.0-or-later
# The place an install goes to, as install-record.cmake and uninstall.cmake
# both name it: $DESTDIR and the prefix together, as `cmake --install` puts
# them, tidied (kibo_tidy_path), and the record kept for it in
# KIBO_RECORD_DIR.

# kibo_tidy_path(VAR): VAR's path made absolute (a relative DESTDIR is
# taken from the folder cmake runs in, as CMake does), without //, .. or a
# trailing /.
function(kibo_tidy_path var)
  get_filename_component(path "${${var}}" ABSOLUTE)
  set(${var} "${path}" PARENT_SCOPE)
endfunction()

function(kibo_install_place root_out record_out)
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  # CMake's lists cannot hold a ';', nor the record's lines a line break.
  if(root MATCHES "[;\n\r]")
    message(FATAL_ERROR "the install's place, ${root}, holds a ';' or a line break, which cannot be recorded for make uninstall")
  endif()
  kibo_tidy_path(root)
  string(MD5 key "${root}")
  set(${root_out} "${root}" PARENT_SCOPE)
  set(${record_out} "${KIBO_RECORD_DIR}/${key}.txt" PARENT_SCOPE)
endfunction()
