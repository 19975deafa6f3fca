# SPDX-License-Identifier: MIT
# Run by `cmake --install`: writes the launchers and the desktop
# entries for the prefix of this very installation, so that they name the
# folders where the game ends up. DESTDIR is left out of them: a staged
# install points at the final paths.
# Set beforehand: AEROLLA_MENU (one program|summary entry per edition),
# AEROLLA_STRUMENTO_EDIZIONI (aerolla-edizioni, which names each edition),
# AEROLLA_MODELLI (the templates' folder), AEROLLA_LAVORO (a
# scratch folder), AEROLLA_INSTALL_GAMESDIR, AEROLLA_INSTALL_PROGRAMSDIR,
# AEROLLA_INSTALL_DATADIR and AEROLLA_INSTALL_APPLICATIONSDIR.
function(aerolla_percorso var cartella)
  if(IS_ABSOLUTE "${cartella}")
    set(${var} "${cartella}" PARENT_SCOPE)
  else()
    set(${var} "${CMAKE_INSTALL_PREFIX}/${cartella}" PARENT_SCOPE)
  endif()
endfunction()
aerolla_percorso(comandi "${AEROLLA_INSTALL_GAMESDIR}")
aerolla_percorso(programmi "${AEROLLA_INSTALL_PROGRAMSDIR}")
aerolla_percorso(dati "${AEROLLA_INSTALL_DATADIR}")
aerolla_percorso(applicazioni "${AEROLLA_INSTALL_APPLICATIONSDIR}")

# one scratch folder per prefix, so installs to different prefixes can run at once
string(MD5 chiave "${CMAKE_INSTALL_PREFIX}")
set(lavoro "${AEROLLA_LAVORO}/${chiave}")

set(lanciatori "")
set(voci "")
foreach(riga IN LISTS AEROLLA_MENU)
  string(REPLACE "|" ";" campi "${riga}")
  list(GET campi 0 PROGRAMMA)
  list(GET campi 1 RIASSUNTO)
  # the name the window's title shows, so that menu and window agree
  execute_process(COMMAND "${AEROLLA_STRUMENTO_EDIZIONI}" ${PROGRAMMA}
    OUTPUT_VARIABLE descrizione COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "titolo=([^\n]*)" _ "${descrizione}")
  set(NOME "${CMAKE_MATCH_1}")
  set(CARTELLA "${dati}/${PROGRAMMA}")
  set(ESEGUIBILE "${programmi}/${PROGRAMMA}")
  set(COMANDO "${comandi}/${PROGRAMMA}")
  configure_file("${AEROLLA_MODELLI}/lanciatore.in" "${lavoro}/${PROGRAMMA}" @ONLY)
  configure_file("${AEROLLA_MODELLI}/gioco.desktop.in" "${lavoro}/${PROGRAMMA}.desktop" @ONLY)
  list(APPEND lanciatori "${lavoro}/${PROGRAMMA}")
  list(APPEND voci "${lavoro}/${PROGRAMMA}.desktop")
endforeach()

file(INSTALL DESTINATION "${comandi}" TYPE PROGRAM FILES ${lanciatori})
file(INSTALL DESTINATION "${applicazioni}" TYPE FILE FILES ${voci})
