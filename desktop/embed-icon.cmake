# SPDX-License-Identifier: GPL-3.0-or-later
# Run by the build (cmake -P): writes a C++ source that holds the bytes of
# a program's icon as drawn for its window, so that the program needs no
# icon file at run time.
#   KIBO_ICON_PNG    the PNG
#   KIBO_ICON_CPP    the source to write
#   KIBO_ICON_NAME   where the PNG came from, for the source's comment
file(READ "${KIBO_ICON_PNG}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
file(WRITE "${KIBO_ICON_CPP}.new"
"// The window's icon, ${KIBO_ICON_NAME}, as a PNG: written by the build\n"
"// (desktop/embed-icon.cmake).\n"
"#include \"program_icon.h\"\n"
"\n"
"namespace app {\n"
"\n"
"extern const unsigned char PROGRAM_ICON_PNG[] = {\n"
"    ${bytes}\n"
"};\n"
"extern const size_t PROGRAM_ICON_PNG_BYTES = ${size};\n"
"\n"
"}  // namespace app\n")
file(RENAME "${KIBO_ICON_CPP}.new" "${KIBO_ICON_CPP}")
