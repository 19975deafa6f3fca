# Indexes Debian's freepats the way Allegro's software synthesiser reads a
# patch set: a folder with a default.cfg whose patch paths are relative to it.
# The patches themselves are linked, not copied.
#   -DCFG=<TiMidity index of freepats>  -DPATCHES=<freepats folder>  -DOUT=<folder>
file(STRINGS "${CFG}" righe)
set(indice "# Debian's freepats, for Allegro's DIGMID driver\n")
foreach(riga IN LISTS righe)
  if(riga MATCHES "^(drumset|bank)[ \t]" OR riga MATCHES "^[ \t]*[0-9]+[ \t]")
    string(APPEND indice "${riga}\n")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT}")
file(GLOB gruppi LIST_DIRECTORIES true RELATIVE "${PATCHES}" "${PATCHES}/*")
foreach(gruppo IN LISTS gruppi)
  if(IS_DIRECTORY "${PATCHES}/${gruppo}")
    file(REMOVE "${OUT}/${gruppo}")
    file(CREATE_LINK "${PATCHES}/${gruppo}" "${OUT}/${gruppo}" SYMBOLIC)
  endif()
endforeach()
file(WRITE "${OUT}/default.cfg" "${indice}")
