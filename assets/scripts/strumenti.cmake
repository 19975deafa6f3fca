# SPDX-License-Identifier: MIT
# Indexes Debian's freepats the way Allegro's software synthesiser reads a
# patch set: a default.cfg naming each patch. The patches stay where the
# freepats package keeps them, and the index names them by their absolute
# paths, which the synthesiser opens as they are: nothing is copied or linked.
#   -DCFG=<TiMidity index of freepats>  -DPATCHES=<freepats folder>  -DOUT=<folder>
file(STRINGS "${CFG}" righe)
set(indice "# Debian's freepats, for Allegro's DIGMID driver\n")
foreach(riga IN LISTS righe)
  if(riga MATCHES "^(drumset|bank)[ \t]")
    string(APPEND indice "${riga}\n")
  elseif(riga MATCHES "^([ \t]*[0-9]+[ \t]+)([^ \t/][^ \t]*)(.*)$")
    string(APPEND indice "${CMAKE_MATCH_1}${PATCHES}/${CMAKE_MATCH_2}${CMAKE_MATCH_3}\n")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT}")
# earlier builds linked the patch folders here
file(GLOB vecchi LIST_DIRECTORIES true "${OUT}/*")
list(REMOVE_ITEM vecchi "${OUT}/default.cfg")
if(vecchi)
  file(REMOVE_RECURSE ${vecchi})
endif()
file(WRITE "${OUT}/default.cfg" "${indice}")
