# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install` for one program: writes its launcher with an Exec
# line that names the program where it is being installed (only now is the
# prefix known for sure: `cmake --install --prefix` may choose another than
# the build's) and installs it. DESTDIR is never part of the line.
#   KIBO_LAUNCHER_PROGRAM   kibo or kibo_es
#   KIBO_LAUNCHER_TEMPLATE  its .desktop.in
#   KIBO_LAUNCHER_BINDIR    where programs go (CMAKE_INSTALL_BINDIR)
#   KIBO_LAUNCHER_DIR       where launchers go (relative to the prefix, or absolute)
#   KIBO_LAUNCHER_WORK      a folder of the build to write it in

function(kibo_under_prefix out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

kibo_under_prefix(bindir "${KIBO_LAUNCHER_BINDIR}")
kibo_under_prefix(launcher_dir "${KIBO_LAUNCHER_DIR}")
set(path "${bindir}/${KIBO_LAUNCHER_PROGRAM}")
if(path MATCHES "[\n\r\t]")
  message(FATAL_ERROR "a launcher cannot name ${path}: it holds a tab or a line break")
endif()

# Exec: a path with a character that the desktop entry reserves goes in double
# quotes, with " ` $ and \ escaped inside them; a % is written twice. Then, as
# for every string of the file, each \ is written twice.
set(exec "${path}")
if(exec MATCHES "[ \"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" KIBO_EXEC "${exec}")
string(REPLACE "\\" "\\\\" KIBO_TRY_EXEC "${path}")

set(launcher "${KIBO_LAUNCHER_WORK}/${KIBO_LAUNCHER_PROGRAM}.desktop")
configure_file("${KIBO_LAUNCHER_TEMPLATE}" "${launcher}" @ONLY)
file(INSTALL DESTINATION "${launcher_dir}" TYPE FILE FILES "${launcher}")
