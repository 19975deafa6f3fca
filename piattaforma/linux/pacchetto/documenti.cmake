# SPDX-License-Identifier: MIT
# The AppStream metadata that software centres list the game by, its
# releases read off the game's changelog (pacchetto/changelog). Included from
# pacchetto/CMakeLists.txt.
set(_documenti "${CMAKE_CURRENT_BINARY_DIR}/documenti")

# --- AppStream: one component, the game, with a launchable per edition ------------
set(AEROLLA_APPSTREAM_ID "org.example.aerolla" CACHE STRING
  "The game's AppStream id, reverse-DNS of its home page")
set(AEROLLA_SITO "https://aerolla.example.org" CACHE STRING
  "The game's home page, where docs/screenshots/ is published too")
set(AEROLLA_LANCIABILI "")
set(AEROLLA_SCHERMATE "")
set(_tipo " type=\"default\"")
foreach(programma IN LISTS AEROLLA_EDIZIONI)
  get_property(riassunto GLOBAL PROPERTY AEROLLA_MENU_${programma})
  string(APPEND AEROLLA_LANCIABILI
    "  <launchable type=\"desktop-id\">${programma}.desktop</launchable>\n")
  string(APPEND AEROLLA_SCHERMATE "    <screenshot${_tipo}>\n"
    "      <caption>${riassunto}</caption>\n"
    "      <image>${AEROLLA_SITO}/docs/screenshots/${programma}.png</image>\n"
    "    </screenshot>\n")
  set(_tipo "")
endforeach()

# Each changelog entry is a release: its version from the heading line, its
# date from the sign-off line ("Wed, 16 Dec 2026 12:00:00 +0000").
set(AEROLLA_RILASCI "")
set(_mesi Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/changelog" _righe)
foreach(riga IN LISTS _righe)
  if(riga MATCHES "^aerolla \\(([^)]+)\\)")
    set(_versione "${CMAKE_MATCH_1}")
  elseif(riga MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    list(FIND _mesi "${CMAKE_MATCH_2}" mese)
    math(EXPR mese "${mese} + 1")
    set(giorno "${CMAKE_MATCH_1}")
    foreach(n mese giorno)
      if(${n} LESS 10)
        set(${n} "0${${n}}")
      endif()
    endforeach()
    string(APPEND AEROLLA_RILASCI
      "    <release version=\"${_versione}\" date=\"${CMAKE_MATCH_3}-${mese}-${giorno}\"/>\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" AEROLLA_LANCIABILI "${AEROLLA_LANCIABILI}")
string(REGEX REPLACE "\n$" "" AEROLLA_SCHERMATE "${AEROLLA_SCHERMATE}")
string(REGEX REPLACE "\n$" "" AEROLLA_RILASCI "${AEROLLA_RILASCI}")
set(AEROLLA_METAINFO "${_documenti}/${AEROLLA_APPSTREAM_ID}.metainfo.xml")
configure_file(aerolla.metainfo.xml.in "${AEROLLA_METAINFO}" @ONLY)
install(FILES "${AEROLLA_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
