# SPDX-License-Identifier: MIT
# The window's icon as the desktop reads it from _NET_WM_ICON: for each
# picture its width, its height, then its pixels as 0xAARRGGBB, row by row,
# written as a C++ array for volto.cpp.
#   -DCONVERT=<ImageMagick's convert> -DPNG=<a.png;b.png...> -DOUT=<icona.cpp>
set(valori "")
foreach(png IN LISTS PNG)
  set(grezzo "${OUT}.rgba")
  execute_process(COMMAND "${CONVERT}" "${png}" -format "%w %h" -write info:- -depth 8
    "rgba:${grezzo}" OUTPUT_VARIABLE misure COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE " " ", " misure "${misure}")
  file(READ "${grezzo}" pixel HEX)
  set(byte "([0-9a-f][0-9a-f])")
  string(REGEX REPLACE "${byte}${byte}${byte}${byte}" "0x\\4\\1\\2\\3u, " pixel "${pixel}")
  string(APPEND valori "   ${misure},\n   ${pixel}\n")
  file(REMOVE "${grezzo}")
endforeach()
file(WRITE "${OUT}.nuovo" "// SPDX-License-Identifier: MIT
// Drawn by the build from our ship (piattaforma/linux/iconafinestra.cmake).
#include \"volto.h\"

const unsigned int iconafinestra[] = {
${valori}};
const int numerovaloriicona = sizeof iconafinestra / sizeof iconafinestra[0];
")
file(RENAME "${OUT}.nuovo" "${OUT}")
