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
# Asyncify; main starts when the page says (after a key or a click, when
# sound may start) and its end calls the page's onExit.
#
# Asyncify instruments every function that may be on the stack during a
# sleep. Left to itself it must count every call through a pointer, which
# is all of Allegro's drawing (the wasm was 70 % larger); instead it is told
# the few routines that reach the seam's waits through a pointer: the frame
# sequence and the main loop around it. Optimised builds inline gioca and
# fotogramma into main, and the linker warns that it did not find them.
set(asincroni "main" "gioca*" "fotogramma*" "doppiobuffering*" "presentazione*")
list(JOIN asincroni "," asincroni)
set(opzioni_programma
  -sASYNCIFY -sASYNCIFY_IMPORTS=[aspettaquadro,aspettatasto]
  -sASYNCIFY_IGNORE_INDIRECT "-sASYNCIFY_ADD=[${asincroni}]"
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 -sEXPORTED_RUNTIME_METHODS=[callMain]
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=[_main,_mescolaaudio])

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

# The site (sito.mjs): a page per edition beside its program, an index, and
# a gzip copy of every file, in sito/; scripts/play-web serves it.
file(GLOB pagina CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pagina/*)
set(sito ${CMAKE_BINARY_DIR}/sito)
add_custom_command(OUTPUT ${sito}/index.html
  COMMAND ${AEROLLA_NODE} ${CMAKE_CURRENT_LIST_DIR}/sito.mjs ${CMAKE_BINARY_DIR}/pagine
    ${AEROLLA_OSPITE}/tools/aerolla-edizioni ${sito}
  DEPENDS ${AEROLLA_EDIZIONI} ${pagina} ${CMAKE_CURRENT_LIST_DIR}/sito.mjs
  COMMENT "Writing the site into ${sito}"
  VERBATIM)
add_custom_target(aerolla-sito ALL DEPENDS ${sito}/index.html)
