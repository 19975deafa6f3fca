# SPDX-License-Identifier: MIT
# The game's icon on the desktops, drawn from our ship: the square drawing
# (icona.cmake) and pictures of it at the sizes each use asks for, for the
# Linux window and menus and for the Windows programs and installer.
find_program(AEROLLA_RSVG_CONVERT rsvg-convert REQUIRED)
set(_aerolla_nave "${PROJECT_SOURCE_DIR}/assets/aerolla/player.svg")
set(_aerolla_icona "${CMAKE_CURRENT_LIST_DIR}/icona.cmake")

# aerolla_icone(<folder> <variable> <side>...): the rules that draw
# <folder>/aerolla.svg and <folder>/<side>x<side>/aerolla.png for each side;
# <variable> gets the SVG, then the PNGs in the order of the sides.
function(aerolla_icone cartella variabile)
  set(svg "${cartella}/aerolla.svg")
  add_custom_command(
    OUTPUT "${svg}"
    COMMAND "${CMAKE_COMMAND}" "-DSVG=${_aerolla_nave}" "-DOUT=${svg}" -P "${_aerolla_icona}"
    DEPENDS "${_aerolla_nave}" "${_aerolla_icona}"
    COMMENT "Drawing the icon"
    VERBATIM)
  set(prodotti "${svg}")
  foreach(lato IN LISTS ARGN)
    set(png "${cartella}/${lato}x${lato}/aerolla.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${cartella}/${lato}x${lato}"
      COMMAND "${AEROLLA_RSVG_CONVERT}" -w ${lato} -h ${lato} -o "${png}" "${svg}"
      DEPENDS "${svg}"
      COMMENT "Drawing the ${lato}x${lato} icon"
      VERBATIM)
    list(APPEND prodotti "${png}")
  endforeach()
  set(${variabile} ${prodotti} PARENT_SCOPE)
endfunction()
