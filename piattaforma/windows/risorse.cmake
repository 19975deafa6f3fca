# SPDX-License-Identifier: MIT
# Each program's resources, compiled by MinGW's windres: our ship as its icon
# at 16, 24, 32, 48 and 256 pixels, its version information, and the
# manifest (risorse.rc.in, aerolla.manifest). The installer takes the same
# icon (pacchetto/). Included at the top level, where the programs' language
# must be enabled.
enable_language(RC)
find_program(AEROLLA_ICOTOOL icotool REQUIRED)  # icoutils

# The version as Windows counts it: four numbers.
string(REPLACE "." ";" _numeri "${PROJECT_VERSION}.0.0.0")
list(SUBLIST _numeri 0 4 _numeri)
list(JOIN _numeri "," VERSIONE_VIRGOLE)
list(JOIN _numeri "." VERSIONE4)

# aerolla_titolo(<edition> <variable>): the edition's name as the menu and
# its window say it, from the game's table (the native build's tool).
function(aerolla_titolo edizione variabile)
  execute_process(COMMAND "${AEROLLA_HOST}/tools/aerolla-edizioni" ${edizione}
    OUTPUT_VARIABLE descrizione COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "titolo=([^\n]*)" _ "${descrizione}")
  set(${variabile} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The game's icon (assets/, drawn by the host build); 256 is kept as PNG
# inside the icon, as Windows does.
set(_risorse "${CMAKE_BINARY_DIR}/risorse")
set(_disegni 16 24 32 48)
list(TRANSFORM _disegni REPLACE "^(.+)$" "${AEROLLA_ICONA_DIR}/\\1x\\1/aerolla.png")
set(AEROLLA_ICONA "${_risorse}/aerolla.ico")
add_custom_command(
  OUTPUT "${AEROLLA_ICONA}"
  COMMAND "${AEROLLA_ICOTOOL}" -c -o "${AEROLLA_ICONA}" ${_disegni}
    -r "${AEROLLA_ICONA_DIR}/256x256/aerolla.png"
  DEPENDS ${_disegni} "${AEROLLA_ICONA_DIR}/256x256/aerolla.png"
  COMMENT "Making the Windows icon"
  VERBATIM)
add_custom_target(aerolla-iconawindows ALL DEPENDS "${AEROLLA_ICONA}")

foreach(PROGRAMMA IN LISTS AEROLLA_EDIZIONI)
  aerolla_titolo(${PROGRAMMA} TITOLO)
  set(ICONA "${AEROLLA_ICONA}")
  set(MANIFESTO "${_risorse}/${PROGRAMMA}.manifest")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/aerolla.manifest "${MANIFESTO}" @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/risorse.rc.in "${_risorse}/${PROGRAMMA}.rc" @ONLY)
  target_sources(${PROGRAMMA} PRIVATE "${_risorse}/${PROGRAMMA}.rc")
  set_source_files_properties("${_risorse}/${PROGRAMMA}.rc" TARGET_DIRECTORY ${PROGRAMMA}
    PROPERTIES OBJECT_DEPENDS "${AEROLLA_ICONA};${MANIFESTO}")
  add_dependencies(${PROGRAMMA} aerolla-iconawindows)
endforeach()
