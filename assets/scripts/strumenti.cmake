# SPDX-License-Identifier: MIT
# Indexes Debian's freepats the way Allegro's software synthesiser reads a
# patch set: a default.cfg naming each patch. The patches stay where the
# freepats package keeps them, and the index names them by their absolute
# paths, which the synthesiser opens as they are: nothing is copied or linked.
#   -DCFG=<TiMidity index of freepats>  -DPATCHES=<freepats folder>  -DOUT=<folder>
#
# The two indexes number differently. TiMidity's has a "drumset 0" block of
# drum notes and a "bank 0" block of programs counted from 0. Allegro's has
# the programs counted from 1, then the drum kit as a block that starts at
# "129 begin_multipatch" and holds each drum by its note; it knows no
# "bank" or "drumset" words and would take the drums for programs.
file(STRINGS "${CFG}" righe)
set(gruppo "")
set(toni "")
set(percussioni "")
foreach(riga IN LISTS righe)
  if(riga MATCHES "^(drumset|bank)[ \t]+([0-9]+)")
    set(gruppo "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  elseif(riga MATCHES "^[ \t]*([0-9]+)[ \t]+([^ \t/][^ \t]*)(.*)$")
    set(voce "${PATCHES}/${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
    if(gruppo STREQUAL "bank0")
      math(EXPR programma "${CMAKE_MATCH_1} + 1")
      string(APPEND toni "${programma} ${voce}\n")
    elseif(gruppo STREQUAL "drumset0")
      string(APPEND percussioni "${CMAKE_MATCH_1} ${voce}\n")
    endif()
  endif()
endforeach()
set(indice "# Debian's freepats, for Allegro's DIGMID driver: programs from 1, then the drums by note\n")
string(APPEND indice "${toni}129 begin_multipatch\n${percussioni}end_multipatch\n")
file(MAKE_DIRECTORY "${OUT}")
# earlier builds linked the patch folders here
file(GLOB vecchi LIST_DIRECTORIES true "${OUT}/*")
list(REMOVE_ITEM vecchi "${OUT}/default.cfg")
if(vecchi)
  file(REMOVE_RECURSE ${vecchi})
endif()
file(WRITE "${OUT}/default.cfg" "${indice}")
