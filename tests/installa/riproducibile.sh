#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reproducible: the sources built twice, in two fresh build folders, and
# packed with SOURCE_DATE_EPOCH set from the last commit, give the same .deb
# byte for byte. Where they differ, the files that differ are named.
#
# From the environment (tests/installa/CMakeLists.txt sets them):
#   SORGENTI  the source tree     CPACK  cpack     VERSIONE  the game's version
source "$(dirname "$0")/comune.sh"
inizia

# The last commit's time; from a tarball without git, the changelog's date.
epoca=$(git -C "$SORGENTI" log -1 --format=%ct 2> /dev/null) ||
   epoca=$(date -d "$(sed -n 's/^ -- .*>  //p' "$SORGENTI/piattaforma/linux/pacchetto/changelog" | head -1)" +%s)
export SOURCE_DATE_EPOCH=$epoca
echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"

deb=aerolla_${VERSIONE}_$(dpkg --print-architecture).deb
for n in 1 2; do
   cartella="$LAVORO/costruzione$n"
   { cmake -S "$SORGENTI" -B "$cartella" -DCMAKE_BUILD_TYPE=Release -DAEROLLA_TESTS=OFF &&
      cmake --build "$cartella" -j2 &&
      "$CPACK" -G DEB --config "$cartella/CPackConfig.cmake" -B "$LAVORO/pacchetto$n"; } \
      > "$LAVORO/costruzione$n.log" 2>&1 || fatale "build $n: $(tail -5 "$LAVORO/costruzione$n.log")"
   ok "build $n made $deb: $(sha256sum < "$LAVORO/pacchetto$n/$deb" | cut -c1-16)"
done

if cmp -s "$LAVORO/pacchetto1/$deb" "$LAVORO/pacchetto2/$deb"; then
   ok "the two packages are the same bytes ($(stat -c %s "$LAVORO/pacchetto1/$deb") bytes)"
else
   for n in 1 2; do
      mkdir "$LAVORO/aperto$n"
      dpkg-deb -R "$LAVORO/pacchetto$n/$deb" "$LAVORO/aperto$n"
   done
   male "the two packages differ: $(diff -rq "$LAVORO/aperto1" "$LAVORO/aperto2" | head -5)"
fi
fine
