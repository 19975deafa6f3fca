# SPDX-License-Identifier: MIT
# The instruments of the Windows edition: only the freepats patches the tune
# plays, as real files (a Windows folder cannot link to Debian's), indexed the
# way Allegro's DIGMID driver reads them, with freepats' copyright notice.
# The tune is read event by event (mftext, from abcmidi); an instrument it
# plays that freepats lacks stops the build.
#   -DMFTEXT=<mftext> -DMIDI=<tune> -DCFG=<TiMidity index of freepats>
#   -DPATCHES=<freepats folder> -DAVVISO=<freepats' copyright> -DGPL=<GPL-2 text>
#   -DOUT=<folder>
execute_process(COMMAND "${MFTEXT}" "${MIDI}" OUTPUT_VARIABLE eventi RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "cannot read the tune ${MIDI}")
endif()
string(REPLACE "\n" ";" eventi "${eventi}")

# What sounds: the program each melodic channel holds when a note starts
# (Allegro's player starts every channel at program 0), and every drum.
set(programmi "")
set(tamburi "")
foreach(evento IN LISTS eventi)
  if(evento MATCHES "Track start")
    foreach(c RANGE 1 16)
      set(programma_${c} 0)
    endforeach()
  elseif(evento MATCHES "Program, chan=([0-9]+) program=([0-9]+)")
    set(programma_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  elseif(evento MATCHES "Note on, chan=([0-9]+) pitch=([0-9]+) vol=([0-9]+)")
    if(CMAKE_MATCH_3 EQUAL 0)
      continue()
    elseif(CMAKE_MATCH_1 EQUAL 10)
      list(APPEND tamburi ${CMAKE_MATCH_2})
    else()
      list(APPEND programmi ${programma_${CMAKE_MATCH_1}})
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES programmi)
list(REMOVE_DUPLICATES tamburi)
list(SORT programmi COMPARE NATURAL)
list(SORT tamburi COMPARE NATURAL)

# freepats' index: the line of each drum (drumset 0) and program (bank 0).
file(STRINGS "${CFG}" righe)
set(sezione "")
foreach(riga IN LISTS righe)
  if(riga MATCHES "^drumset[ \t]+0")
    set(sezione tamburo)
  elseif(riga MATCHES "^bank[ \t]+0")
    set(sezione programma)
  elseif(riga MATCHES "^(drumset|bank)")
    set(sezione "")
  elseif(sezione AND riga MATCHES "^[ \t]*([0-9]+)[ \t]+([^ \t]+)(.*)$")
    set(${sezione}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
set(indice "# The freepats patches the tune plays, for Allegro's DIGMID driver\n")

# Copies each instrument of `numeri` in `sezione` (called `parola` in a
# message) and adds its line.
macro(strumenti intestazione sezione numeri parola)
  string(APPEND indice "${intestazione}\n")
  foreach(n IN LISTS ${numeri})
    if(NOT DEFINED ${sezione}_${n})
      message(FATAL_ERROR "the tune plays ${parola} ${n}, which freepats does not have")
    endif()
    list(GET ${sezione}_${n} 0 file)
    list(GET ${sezione}_${n} 1 resto)
    get_filename_component(sottocartella "${file}" DIRECTORY)
    file(COPY "${PATCHES}/${file}" DESTINATION "${OUT}/${sottocartella}" FOLLOW_SYMLINK_CHAIN)
    string(APPEND indice " ${n}\t${file}${resto}\n")
  endforeach()
endmacro()
strumenti("drumset 0" tamburo tamburi drum)
strumenti("bank 0" programma programmi program)
file(WRITE "${OUT}/default.cfg" "${indice}")
configure_file("${AVVISO}" "${OUT}/freepats-copyright.txt" COPYONLY)
configure_file("${GPL}" "${OUT}/GPL-2.txt" COPYONLY)
