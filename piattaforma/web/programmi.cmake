# SPDX-License-Identifier: MIT
# What only the browser builds of its own: each page program's files, its
# icons and the site.
#
# A program's files travel in one package preloaded into the browser's memory
# file system, at / where the program starts: its Linux asset folder, but for
# the MIDI patches, of which only those the tune plays are taken
# (assets/scripts/strumentiscelti.mjs reads them off the tune file).
find_program(AEROLLA_NODE node REQUIRED)
set(scelta ${PROJECT_SOURCE_DIR}/assets/scripts/strumentiscelti.mjs)

foreach(edizione IN LISTS AEROLLA_EDIZIONI)
  set(origine ${AEROLLA_HOST}/assets/${edizione})
  set(dati ${CMAKE_CURRENT_BINARY_DIR}/dati/${edizione})
  file(GLOB file_edizione ${origine}/*.*)
  add_custom_command(OUTPUT ${dati}/.pronto
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dati}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dati}
    COMMAND ${CMAKE_COMMAND} -E copy ${file_edizione} ${dati}
    COMMAND ${AEROLLA_NODE} ${scelta} ${origine} ${dati}
    COMMAND ${CMAKE_COMMAND} -E touch ${dati}/.pronto
    DEPENDS ${file_edizione} ${scelta}
    COMMENT "Gathering the files of ${edizione} for the page")
  add_custom_target(${edizione}-dati DEPENDS ${dati}/.pronto)
  target_link_options(${edizione} PRIVATE
    "SHELL:--preload-file ${dati}@/" "SHELL:--exclude-file ${dati}/.pronto")
  set_property(TARGET ${edizione} APPEND PROPERTY LINK_DEPENDS ${dati}/.pronto)
  add_dependencies(${edizione} ${edizione}-dati)
  set_target_properties(${edizione} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pagine)
endforeach()

# The web app's icons: the game's icon (assets/, drawn by the host build) at
# the sizes browsers ask for; a maskable one, the ship inside the middle
# circle of a square of the page's colour, which a phone may cut to any
# shape; and the favicon, at 16, 32 and 48 pixels. The site below asks for them.
set(icone ${CMAKE_BINARY_DIR}/pagine)
set(fatte ${icone}/icona-192.png ${icone}/icona-512.png ${icone}/icona-maschera.png
  ${icone}/favicon.ico)
add_custom_command(OUTPUT ${fatte}
  COMMAND ${CMAKE_COMMAND} -E copy ${AEROLLA_ICONA_DIR}/192x192/aerolla.png ${icone}/icona-192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${AEROLLA_ICONA_DIR}/512x512/aerolla.png ${icone}/icona-512.png
  COMMAND rsvg-convert -w 320 -h 320 --page-width 512 --page-height 512 --left 96 --top 96
    -b "#101820" -o ${icone}/icona-maschera.png ${AEROLLA_ICONA_DIR}/aerolla.svg
  COMMAND convert ${AEROLLA_ICONA_DIR}/16x16/aerolla.png ${AEROLLA_ICONA_DIR}/32x32/aerolla.png
    ${AEROLLA_ICONA_DIR}/48x48/aerolla.png ${icone}/favicon.ico
  DEPENDS ${AEROLLA_ICONA_DIR}/aerolla.svg
  VERBATIM)

# The site (sito.mjs): a page per edition beside its program, an index, the
# web app's manifest, icons and service worker, and a gzip copy of every
# file, in sito/; scripts/play-web serves it.
file(GLOB pagina CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pagina/*)
set(sito ${CMAKE_BINARY_DIR}/sito)
add_custom_command(OUTPUT ${sito}/index.html
  COMMAND ${AEROLLA_NODE} ${CMAKE_CURRENT_LIST_DIR}/sito.mjs ${CMAKE_BINARY_DIR}/pagine
    ${AEROLLA_HOST}/tools/aerolla-edizioni ${sito}
  DEPENDS ${AEROLLA_EDIZIONI} ${pagina} ${CMAKE_CURRENT_LIST_DIR}/sito.mjs ${fatte}
  COMMENT "Writing the site into ${sito}"
  VERBATIM)
add_custom_target(aerolla-sito ALL DEPENDS ${sito}/index.html)
