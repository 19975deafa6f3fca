#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's sound effects, synthesised with sox.
#
#   suoni.sh NOME OUT WORK        (NOME: fuoco, gameover, vitameno or nemicomorto)
#
# Every effect is written as plain PCM WAV, 16-bit signed, mono, 22050 Hz, with a
# 16-byte 'fmt ' chunk followed directly by 'data' (what Allegro 4's load_wav
# reads), and normalised to -1 dBFS peak.
set -euo pipefail
nome=$1 uscita=$2
mkdir -p "$3"
w=$3/$nome
fmt=(-r 22050 -c 1)
finale=(-e signed-integer -b 16 -c 1 -r 22050 "$uscita")
s() { sox -R "$@"; }

case "$nome" in
  fuoco)
    # Laser "pew": a square wave diving fast from 1900 Hz to 220 Hz, a sine an octave
    # below for body, sharp attack, short decay.
    s -n "${fmt[@]}" "$w-a.wav" synth 0.20 square 1900:220 synth 0.20 sine mix 950:110 \
      lowpass 6000 fade q 0.003 0.20 0.12
    s "$w-a.wav" "${finale[@]}" gain -n -1 ;;
  gameover)
    # Big boom: low rumbling noise plus a falling tone, the crack at the start and a
    # long tail; also heard when an enemy is hit.
    s -n "${fmt[@]}" "$w-rombo.wav" synth 1.1 brownnoise lowpass 900 lowpass 900 \
      fade q 0.005 1.1 0.9 gain -n -3
    s -n "${fmt[@]}" "$w-crack.wav" synth 0.18 whitenoise highpass 900 fade q 0.001 0.18 0.16 gain -n -6
    s -n "${fmt[@]}" "$w-tono.wav" synth 1.1 square 330:40 lowpass 1400 fade q 0.01 1.1 0.8 gain -n -9
    s -m "$w-rombo.wav" "$w-crack.wav" "$w-tono.wav" "$w-mix.wav"
    s "$w-mix.wav" "${finale[@]}" overdrive 8 lowpass 3500 fade q 0 1.1 0.6 gain -n -1 ;;
  vitameno)
    # Life lost: a sad buzzy descending arpeggio (E5 C5 A4 then a sagging E4).
    note=()
    for n in 0.12/659 0.12/523 0.12/440 0.34/330:262; do
      durata=${n%/*} freq=${n#*/}
      note+=("$w-${#note[@]}.wav")
      s -n "${fmt[@]}" "${note[-1]}" synth "$durata" square "$freq" synth "$durata" sawtooth mix "$freq" \
        lowpass 2500 tremolo 18 40 fade q 0.005 "$durata" 0.04
    done
    s "${note[@]}" "$w-arp.wav"
    s "$w-arp.wav" "${finale[@]}" fade q 0 0.70 0.2 gain -n -1 ;;
  nemicomorto)
    # Enemy destroyed: a crunchy, bit-crushed burst of noise with a quick low thump.
    s -n "${fmt[@]}" "$w-rumore.wav" synth 0.5 whitenoise lowpass 2600 fade q 0.001 0.5 0.45 gain -n -3
    s -n "${fmt[@]}" "$w-colpo.wav" synth 0.25 sine 160:45 fade q 0.002 0.25 0.2 gain -n -2
    s -m "$w-rumore.wav" "$w-colpo.wav" "$w-mix.wav"
    s "$w-mix.wav" "${finale[@]}" overdrive 20 downsample 4 upsample 4 lowpass 5000 \
      fade q 0 0.5 0.35 gain -n -1 ;;
  *) echo "suoni.sh: no recipe for '$nome'" >&2; exit 1 ;;
esac

# --- checks: RIFF/WAVE, 16-byte PCM 'fmt ', mono 22050 Hz 16-bit, then 'data' --
testa=$(od -An -v -tx1 -N 44 "$uscita" | tr -d ' \n')
atteso="52494646........57415645666d742010000000010001002256000044ac00000200100064617461"
[[ "$testa" =~ ^$atteso ]] || { echo "suoni.sh: $uscita: unexpected WAV header $testa" >&2; exit 1; }
