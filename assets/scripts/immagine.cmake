# SPDX-License-Identifier: MIT
# Turns SVG drawings into the 24-bit BMP files the game loads (Allegro 4's load_bmp:
# BITMAPINFOHEADER, 24 bits, uncompressed) and checks the result.
#
#   cmake -DRSVG=... -DCONVERT=... -DMODE=sprite|opaco|strati -DSVG=a.svg[|b.svg...]
#         -DEDIZIONI=aerolla-edizioni -DSAGOMA=nave -DOUT=<edition>/player.bmp -DWORK=dir
#         [-DEDGE=#0c1428] -P immagine.cmake
#
# The picture's size is the game's own: SAGOMA names a size in the edition's
# table (nave, cattivo, missile, esplosione, or schermo for the screen), read
# from aerolla-edizioni for the edition named by OUT's folder.
#
# sprite : drawn on a transparent background; every pixel that is less than half
#          covered becomes exact magenta (255,0,255), Allegro's mask colour, the rest
#          becomes fully opaque (its anti-aliased edge is blended with EDGE, a dark
#          outline colour, never with magenta), so draw_sprite shows hard clean edges.
# opaco  : a full picture; must not contain a single magenta pixel.
# strati : the SVG files are layered one over the other (first at the bottom) and
#          the result is treated like 'opaco'.

foreach(v RSVG CONVERT MODE SVG EDIZIONI SAGOMA OUT WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "immagine.cmake: ${v} not given")
  endif()
endforeach()
string(REPLACE "|" ";" SVG "${SVG}")
if(NOT DEFINED EDGE)
  set(EDGE "#0c1428")
endif()

get_filename_component(nome "${OUT}" NAME_WE)
get_filename_component(cartella "${OUT}" DIRECTORY)
get_filename_component(edizione "${cartella}" NAME)

execute_process(COMMAND "${EDIZIONI}" "${edizione}" RESULT_VARIABLE rc OUTPUT_VARIABLE tabella)
if(NOT rc EQUAL 0 OR NOT tabella MATCHES "(^|\n)${SAGOMA}=([0-9]+)x([0-9]+)\n")
  message(FATAL_ERROR "immagine.cmake: the edition ${edizione} has no size called ${SAGOMA}")
endif()
set(W ${CMAKE_MATCH_2})
set(H ${CMAKE_MATCH_3})
set(base "${WORK}/${edizione}-${nome}")
file(MAKE_DIRECTORY "${WORK}")

function(esegui)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${cmd}\n${out}${err}")
  endif()
endfunction()

# Renders every SVG at the final size, keeping its alpha channel.
set(pngs "")
set(i 0)
foreach(svg IN LISTS SVG)
  set(png "${base}-${i}.png")
  esegui("${RSVG}" -w ${W} -h ${H} -o "${png}" "${svg}")
  list(APPEND pngs "${png}")
  math(EXPR i "${i} + 1")
endforeach()
list(GET pngs 0 png)

if(MODE STREQUAL "sprite")
  esegui("${CONVERT}" "${png}"
    ( +clone -background "${EDGE}" -flatten )
    ( -clone 0 -alpha extract -threshold 50% )
    -delete 0 -alpha off -compose CopyOpacity -composite
    -compose Over -background "#ff00ff" -flatten
    -alpha off -type TrueColor "BMP3:${OUT}")
elseif(MODE STREQUAL "opaco")
  esegui("${CONVERT}" "${png}" -background black -flatten
    -alpha off -type TrueColor "BMP3:${OUT}")
elseif(MODE STREQUAL "strati")
  esegui("${CONVERT}" ${pngs} -background black -flatten
    -alpha off -type TrueColor "BMP3:${OUT}")
else()
  message(FATAL_ERROR "immagine.cmake: unknown MODE '${MODE}'")
endif()

# --- checks -----------------------------------------------------------------
file(READ "${OUT}" h LIMIT 54 HEX)
string(SUBSTRING "${h}" 0 4 firma)
string(SUBSTRING "${h}" 28 8 infosize)
string(SUBSTRING "${h}" 56 4 bits)
string(SUBSTRING "${h}" 60 8 compressione)
if(NOT firma STREQUAL "424d" OR NOT infosize STREQUAL "28000000"
   OR NOT bits STREQUAL "1800" OR NOT compressione STREQUAL "00000000")
  message(FATAL_ERROR "${OUT}: not an uncompressed 24-bit BMP with a 40-byte header (${h})")
endif()
# width and height, little endian
foreach(campo IN ITEMS "36;W" "44;H")
  list(GET campo 0 pos)
  list(GET campo 1 atteso)
  set(v 0)
  foreach(k 3 2 1 0)
    math(EXPR p "${pos} + 2 * ${k}")
    string(SUBSTRING "${h}" ${p} 2 byte)
    math(EXPR v "${v} * 256 + 0x${byte}")
  endforeach()
  if(NOT v EQUAL ${${atteso}})
    message(FATAL_ERROR "${OUT}: ${atteso} is ${v}, wanted ${${atteso}}")
  endif()
endforeach()

# Counts the pixels within FUZZ of magenta (0% = exactly magenta).
function(conta_magenta fuzz risultato)
  execute_process(COMMAND "${CONVERT}" "${OUT}" -alpha off
      -fuzz ${fuzz} -fill black +opaque "#ff00ff"
      -fuzz ${fuzz} -fill white -opaque "#ff00ff"
      -colorspace Gray -format "%[fx:round(mean*w*h)]" info:
    OUTPUT_VARIABLE n RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not read back ${OUT}")
  endif()
  set(${risultato} ${n} PARENT_SCOPE)
endfunction()

conta_magenta(0% esatti)
if(MODE STREQUAL "sprite")
  conta_magenta(35% vicini)
  math(EXPR frangia "${vicini} - ${esatti}")
  math(EXPR totale "${W} * ${H}")
  if(NOT frangia EQUAL 0)
    message(FATAL_ERROR "${OUT}: ${frangia} pixels are nearly but not exactly magenta")
  endif()
  if(esatti EQUAL 0 OR esatti EQUAL totale)
    message(FATAL_ERROR "${OUT}: sprite has ${esatti} transparent pixels of ${totale}")
  endif()
else()
  if(NOT esatti EQUAL 0)
    message(FATAL_ERROR "${OUT}: opaque picture has ${esatti} magenta pixels")
  endif()
endif()
