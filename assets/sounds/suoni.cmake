# SPDX-License-Identifier: MIT
# The game's sound effects, synthesised with sox.
#
#   cmake -DSOX=/usr/bin/sox -DNOME=fuoco -DOUT=.../fuoco.wav -DWORK=dir -P suoni.cmake
#
# Every effect is written as plain PCM WAV, 16-bit signed, mono, 22050 Hz, with a
# 16-byte 'fmt ' chunk followed directly by 'data' (what Allegro 4's load_wav
# reads), and normalised to -1 dBFS peak.

foreach(v SOX NOME OUT WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "suoni.cmake: ${v} not given")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")

set(fmt -r 22050 -c 1)
set(uscita -e signed-integer -b 16 -c 1 -r 22050)

function(sox)
  execute_process(COMMAND "${SOX}" -R ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "sox failed (${rc}): sox ${cmd}\n${err}")
  endif()
endfunction()

set(w "${WORK}/${NOME}")

if(NOME STREQUAL "fuoco")
  # Laser "pew": a square wave diving fast from 1900 Hz to 220 Hz, a sine an octave
  # below for body, sharp attack, short decay.
  sox(-n ${fmt} "${w}-a.wav" synth 0.20 square 1900:220 synth 0.20 sine mix 950:110
      lowpass 6000 fade q 0.003 0.20 0.12)
  sox("${w}-a.wav" ${uscita} "${OUT}" gain -n -1)
elseif(NOME STREQUAL "gameover")
  # Big boom: low rumbling noise plus a falling tone, the crack at the start and a
  # long tail; also heard when an enemy is hit.
  sox(-n ${fmt} "${w}-rombo.wav" synth 1.1 brownnoise lowpass 900 lowpass 900
      fade q 0.005 1.1 0.9 gain -n -3)
  sox(-n ${fmt} "${w}-crack.wav" synth 0.18 whitenoise highpass 900 fade q 0.001 0.18 0.16 gain -n -6)
  sox(-n ${fmt} "${w}-tono.wav" synth 1.1 square 330:40 lowpass 1400
      fade q 0.01 1.1 0.8 gain -n -9)
  sox(-m "${w}-rombo.wav" "${w}-crack.wav" "${w}-tono.wav" "${w}-mix.wav")
  sox("${w}-mix.wav" ${uscita} "${OUT}" overdrive 8 lowpass 3500 fade q 0 1.1 0.6 gain -n -1)
elseif(NOME STREQUAL "vitameno")
  # Life lost: a sad buzzy descending arpeggio (E5 C5 A4 then a sagging E4).
  set(note "")
  set(i 0)
  foreach(n IN ITEMS "0.12;659" "0.12;523" "0.12;440" "0.34;330:262")
    list(GET n 0 durata)
    list(GET n 1 freq)
    sox(-n ${fmt} "${w}-${i}.wav" synth ${durata} square ${freq} synth ${durata} sawtooth mix ${freq}
        lowpass 2500 tremolo 18 40 fade q 0.005 ${durata} 0.04)
    list(APPEND note "${w}-${i}.wav")
    math(EXPR i "${i} + 1")
  endforeach()
  sox(${note} "${w}-arp.wav")
  sox("${w}-arp.wav" ${uscita} "${OUT}" fade q 0 0.70 0.2 gain -n -1)
elseif(NOME STREQUAL "nemicomorto")
  # Enemy destroyed: a crunchy, bit-crushed burst of noise with a quick low thump.
  sox(-n ${fmt} "${w}-rumore.wav" synth 0.5 whitenoise lowpass 2600 fade q 0.001 0.5 0.45 gain -n -3)
  sox(-n ${fmt} "${w}-colpo.wav" synth 0.25 sine 160:45 fade q 0.002 0.25 0.2 gain -n -2)
  sox(-m "${w}-rumore.wav" "${w}-colpo.wav" "${w}-mix.wav")
  sox("${w}-mix.wav" ${uscita} "${OUT}" overdrive 20 downsample 4 upsample 4 lowpass 5000
      fade q 0 0.5 0.35 gain -n -1)
else()
  message(FATAL_ERROR "suoni.cmake: no recipe for '${NOME}'")
endif()

# --- checks: RIFF/WAVE, 16-byte PCM 'fmt ', mono 22050 Hz 16-bit, then 'data' --
file(READ "${OUT}" h LIMIT 44 HEX)
set(atteso "52494646........57415645666d742010000000010001002256000044ac00000200100064617461")
if(NOT h MATCHES "^${atteso}")
  message(FATAL_ERROR "${OUT}: unexpected WAV header ${h}")
endif()
