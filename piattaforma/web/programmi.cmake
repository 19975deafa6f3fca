# SPDX-License-Identifier: MIT
# The three programs for the page and the replay for Node.js, each from the
# same entry source as on Linux.
#
# A program's files travel in one package preloaded into the browser's memory
# file system, at / where the program starts: its Linux asset folder, but for
# the MIDI patches, of which only those the tune plays are taken (strumenti.mjs
# reads them off the tune file).
find_program(AEROLLA_NODE node REQUIRED)

# Link options shared by the programs: the game's loop sleeps through
# Asyncify; each program is a factory, Aerolla, that the page calls for every
# game with the wasm and data it fetched once; main starts when the page says
# (after a key, a click or a touch, when sound may start) and its end calls
# the page's onExit. The keyboard driver's tienitasto and lasciatasti are
# the page's way to hold and let go of the game's keys.
#
# Asyncify instruments every function that may be on the stack during a
# sleep. Left to itself it must count every call through a pointer, which
# is all of Allegro's drawing (the wasm was 70 % larger); instead it is told
# the few routines that reach the seam's waits through a pointer: the frame
# sequence and the main loop around it. Optimised builds inline gioca,
# fotogramma and its routines into main, and the linker warns that it did not
# find them.
set(asincroni "main" "gioca*" "fotogramma*" "doppiobuffering*" "presentazione*")
list(JOIN asincroni "," asincroni)
set(opzioni_programma
  -sASYNCIFY -sASYNCIFY_IMPORTS=[aspettaquadro,aspettatasto]
  -sASYNCIFY_IGNORE_INDIRECT "-sASYNCIFY_ADD=[${asincroni}]"
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 -sEXPORTED_RUNTIME_METHODS=[callMain]
  -sMODULARIZE -sEXPORT_NAME=Aerolla
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=[_main,_mescolaaudio,_tienitasto,_lasciatasti])

foreach(edizione IN LISTS AEROLLA_EDIZIONI)
  set(origine ${AEROLLA_OSPITE}/assets/${edizione})
  set(dati ${CMAKE_CURRENT_BINARY_DIR}/dati/${edizione})
  file(GLOB file_edizione ${origine}/*.*)
  add_custom_command(OUTPUT ${dati}/.pronto
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dati}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dati}
    COMMAND ${CMAKE_COMMAND} -E copy ${file_edizione} ${dati}
    COMMAND ${AEROLLA_NODE} ${CMAKE_CURRENT_LIST_DIR}/strumenti.mjs ${origine} ${dati}
    COMMAND ${CMAKE_COMMAND} -E touch ${dati}/.pronto
    DEPENDS ${file_edizione} ${CMAKE_CURRENT_LIST_DIR}/strumenti.mjs
    COMMENT "Gathering the files of ${edizione} for the page")
  add_custom_target(${edizione}-dati DEPENDS ${dati}/.pronto)

  add_executable(${edizione} ${PROJECT_SOURCE_DIR}/programs/programma.cpp)
  target_compile_definitions(${edizione} PRIVATE AEROLLA_EDIZIONE="${edizione}")
  target_link_libraries(${edizione} PRIVATE aerolla-game)
  target_link_options(${edizione} PRIVATE ${opzioni_programma}
    "SHELL:--preload-file ${dati}@/" "SHELL:--exclude-file ${dati}/.pronto")
  set_property(TARGET ${edizione} APPEND PROPERTY LINK_DEPENDS ${dati}/.pronto)
  add_dependencies(${edizione} ${edizione}-dati)
  set_target_properties(${edizione} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pagine)
endforeach()

# The replay under Node.js reads the Linux asset folders where they are.
add_executable(aerolla-replay
  ${PROJECT_SOURCE_DIR}/tools/replay.cpp ${AEROLLA_STRUMENTI})
target_link_libraries(aerolla-replay PRIVATE aerolla-game)
# Compiled at once: plain `node` runs it, without the fetch Node 20 would try.
target_link_options(aerolla-replay PRIVATE -sNODERAWFS -sENVIRONMENT=node -sEXIT_RUNTIME=1
  -sWASM_ASYNC_COMPILATION=0
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH)
set_target_properties(aerolla-replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The web app's icons: the desktop's icon (our ship in a climb, drawn by the
# desktops' recipe, piattaforma/scrivania/) at the sizes browsers ask for; a maskable one, the
# ship inside the middle circle of a square of the page's colour, which a
# phone may cut to any shape; and the favicon, at 16, 32 and 48 pixels. The
# site below asks for them.
find_program(AEROLLA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(AEROLLA_CONVERT convert REQUIRED)
set(icone ${CMAKE_BINARY_DIR}/pagine)
set(disegno ${CMAKE_CURRENT_BINARY_DIR}/icona.svg)
add_custom_command(OUTPUT ${disegno}
  COMMAND ${CMAKE_COMMAND} -DSVG=${PROJECT_SOURCE_DIR}/assets/aerolla/player.svg -DOUT=${disegno}
    -P ${PROJECT_SOURCE_DIR}/piattaforma/scrivania/icona.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/aerolla/player.svg
    ${PROJECT_SOURCE_DIR}/piattaforma/scrivania/icona.cmake
  VERBATIM)
set(fatte "")
foreach(lato 16 32 48 192 512)
  add_custom_command(OUTPUT ${icone}/icona-${lato}.png
    COMMAND ${AEROLLA_RSVG_CONVERT} -w ${lato} -h ${lato} -o ${icone}/icona-${lato}.png ${disegno}
    DEPENDS ${disegno} VERBATIM)
  list(APPEND fatte ${icone}/icona-${lato}.png)
endforeach()
add_custom_command(OUTPUT ${icone}/icona-maschera.png
  COMMAND ${AEROLLA_RSVG_CONVERT} -w 320 -h 320 --page-width 512 --page-height 512 --left 96 --top 96
    -b "#101820" -o ${icone}/icona-maschera.png ${disegno}
  DEPENDS ${disegno} VERBATIM)
add_custom_command(OUTPUT ${icone}/favicon.ico
  COMMAND ${AEROLLA_CONVERT} ${icone}/icona-16.png ${icone}/icona-32.png ${icone}/icona-48.png
    ${icone}/favicon.ico
  DEPENDS ${icone}/icona-16.png ${icone}/icona-32.png ${icone}/icona-48.png VERBATIM)

# The site (sito.mjs): a page per edition beside its program, an index, the
# web app's manifest, icons and service worker, and a gzip copy of every
# file, in sito/; scripts/play-web serves it.
file(GLOB pagina CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pagina/*)
set(sito ${CMAKE_BINARY_DIR}/sito)
add_custom_command(OUTPUT ${sito}/index.html
  COMMAND ${AEROLLA_NODE} ${CMAKE_CURRENT_LIST_DIR}/sito.mjs ${CMAKE_BINARY_DIR}/pagine
    ${AEROLLA_OSPITE}/tools/aerolla-edizioni ${sito}
  DEPENDS ${AEROLLA_EDIZIONI} ${pagina} ${CMAKE_CURRENT_LIST_DIR}/sito.mjs ${fatte}
    ${icone}/icona-maschera.png ${icone}/favicon.ico
  COMMENT "Writing the site into ${sito}"
  VERBATIM)
add_custom_target(aerolla-sito ALL DEPENDS ${sito}/index.html)
