# SPDX-License-Identifier: MIT
# Makes the game's icon from the player's ship: the same drawing, tilted into
# a climb and centred on a square 256x256 page.
#   -DSVG=<assets/aerolla/player.svg>  -DOUT=<aerolla.svg>
file(READ "${SVG}" disegno)
if(NOT disegno MATCHES "<svg[^>]* width=\"([0-9.]+)\"[^>]* height=\"([0-9.]+)\"")
  message(FATAL_ERROR "${SVG}: no width and height on the <svg> element")
endif()
set(w ${CMAKE_MATCH_1})
set(h ${CMAKE_MATCH_2})
# a 25 degree climb; the scale keeps the tilted ship's corners 8 px inside
foreach(lato w h)
  math(EXPR decimi "${${lato}} * 5")  # half the side, in tenths
  string(REGEX REPLACE "(.)$" ".\\1" meta_${lato} "${decimi}")
endforeach()
set(apertura "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<g transform=\"translate(128 128) scale(0.91) rotate(-25) translate(-${meta_w} -${meta_h})\">")
string(REGEX REPLACE "<svg[^>]*>" "${apertura}" disegno "${disegno}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "</g>\n</svg>\n" disegno "${disegno}")
file(WRITE "${OUT}" "${disegno}")
